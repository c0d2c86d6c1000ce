// A program for the robot-driven tests of the send dialog: it shows a mail
// in EMAIL::SendDialog and writes what came of it into the file OUT.
//
//   net_senddialog_probe OUT LIBRARY LANGUAGE SMTPHOST RECEIVER BODY
//
// LIBRARY is the language library that supplies template 2090, LANGUAGE the
// LanguageNumber of the run. OUT gets "sent=" and the dialog's result, then
// the mail's sender, subject and body as the dialog left them. Before them,
// as they happen, the texts the status line is given: "status=TEXT", then
// "at=WxH+X+Y width=N", the line's place on the screen and the text's width.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/globals.h"
#include "net/email.h"
#include "net/senddialog_ids.h"

namespace {

std::FILE* Out;

bool IsStatusLine(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return GetDlgCtrlID(window) == SENDDLG_STATUS && lstrcmpiA(name, "Static") == 0;
}

LRESULT CALLBACK WatchStatusLine(int code, WPARAM wparam, LPARAM lparam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && IsStatusLine(call->hwnd)) {
    if (call->message == WM_SETTEXT && call->lParam != 0) {
      const char* text = reinterpret_cast<const char*>(call->lParam);
      std::fprintf(Out, "status=%s\n", text);
      RECT box{};
      GetWindowRect(call->hwnd, &box);
      SIZE extent{};
      HDC dc = GetDC(call->hwnd);
      HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(call->hwnd, WM_GETFONT, 0, 0)));
      GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
      SelectObject(dc, font);
      ReleaseDC(call->hwnd, dc);
      std::fprintf(Out, "at=%ldx%ld+%ld+%ld width=%ld\n", box.right - box.left, box.bottom - box.top, box.left, box.top,
                   extent.cx);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 7) return 3;
  std::FILE* out = std::fopen(__argv[1], "wb");
  if (out == nullptr) return 4;
  Out = out;
  SetWindowsHookExA(WH_CALLWNDPROC, WatchStatusLine, nullptr, GetCurrentThreadId());
  ResourceModule = LoadLibraryA(__argv[2]);
  if (ResourceModule == nullptr) return 5;
  LanguageNumber = std::atoi(__argv[3]);
  EMAIL mail("customer@example.com", __argv[5], "Feedback", __argv[6], __argv[4]);
  int sent = mail.SendDialog(2090, "Send feedback");
  std::fprintf(out, "sent=%d\nsender=%s\nsubject=%s\nbody=%s\n", sent, mail.Sender.Buffer, mail.Subject.Buffer,
               mail.Body.Buffer);
  std::fclose(out);
  return 0;
}
