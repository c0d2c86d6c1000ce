// A program for the robot test of the send dialog's owner: a window titled
// "Mail owner" with a mail button (id 100) and a Next button (id 10781), as
// a wizard page has them. The mail button shows a mail in
// EMAIL::SendDialog with this window as owner.
//
//   net_senddialog_owner OUT LIBRARY LANGUAGE SMTPHOST RECEIVER
//
// OUT gets one line per event: "next" for every press of Next that reached
// the window, "sent=N" when a send dialog closed, and, once while the
// dialog is open, what the window saw of it: "owned=1|0" (the dialog's
// owner is this window), "owner=enabled|disabled",
// "centred=1|0" and, after a second press of the mail button went to the
// window, "dialogs=N" (the send dialogs then shown).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/globals.h"
#include "net/email.h"

namespace {

constexpr int MailButton = 100;
constexpr int NextButton = 10781;
constexpr UINT_PTR LookTimer = 1;

std::FILE* Out = nullptr;
const char* SmtpHost = "";
const char* Receiver = "";
bool Looked = false;

void Record(const char* line) {
  std::fprintf(Out, "%s\n", line);
  std::fflush(Out);
}

POINT Centre(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct SENDDIALOGS {
  int Count = 0;
  HWND Last = nullptr;
};

BOOL CALLBACK FindSendDialog(HWND window, LPARAM found) {
  char title[64];
  if (IsWindowVisible(window) && GetWindowTextA(window, title, sizeof title) > 0 &&
      lstrcmpA(title, "Send feedback") == 0) {
    auto* dialogs = reinterpret_cast<SENDDIALOGS*>(found);
    ++dialogs->Count;
    dialogs->Last = window;
  }
  return TRUE;
}

// The send dialogs this thread shows.
SENDDIALOGS SendDialogs() {
  SENDDIALOGS dialogs;
  EnumThreadWindows(GetCurrentThreadId(), FindSendDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

// Once the send dialog is up: how it sits on the owner, then a second press
// of the mail button delivered to the owner as if a click got through.
void LookAtSendDialog(HWND owner) {
  if (Looked) {
    KillTimer(owner, LookTimer);
    return;
  }
  HWND dialog = SendDialogs().Last;
  if (dialog == nullptr) return;
  Looked = true;
  Record(GetWindow(dialog, GW_OWNER) == owner ? "owned=1" : "owned=0");
  Record(IsWindowEnabled(owner) ? "owner=enabled" : "owner=disabled");
  POINT a = Centre(owner), b = Centre(dialog);
  Record(std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 ? "centred=1" : "centred=0");
  SendMessageA(owner, WM_COMMAND, MAKEWPARAM(MailButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(owner, MailButton)));
  char line[32];
  std::snprintf(line, sizeof line, "dialogs=%d", SendDialogs().Count);
  Record(line);
}

void SendFeedback(HWND owner) {
  SetTimer(owner, LookTimer, 100, nullptr);
  EMAIL mail("customer@example.com", Receiver, "Feedback", "Some text", SmtpHost);
  int sent = mail.SendDialog(2090, "Send feedback", owner);
  char line[32];
  std::snprintf(line, sizeof line, "sent=%d", sent);
  Record(line);
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == MailButton) SendFeedback(window);
      if (LOWORD(wParam) == NextButton) Record("next");
      return 0;
    case WM_TIMER:
      LookAtSendDialog(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 6) return 3;
  Out = std::fopen(__argv[1], "wb");
  if (Out == nullptr) return 4;
  ResourceModule = LoadLibraryA(__argv[2]);
  if (ResourceModule == nullptr) return 5;
  LanguageNumber = std::atoi(__argv[3]);
  SmtpHost = __argv[4];
  Receiver = __argv[5];

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "HalvixMailOwner";
  RegisterClassA(&windowClass);
  HWND owner = CreateWindowA("HalvixMailOwner", "Mail owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 640, 480,
                             nullptr, nullptr, instance, nullptr);
  CreateWindowA("BUTTON", "Send feedback...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 20, 20, 160, 28,
                owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(MailButton)), instance, nullptr);
  CreateWindowA("BUTTON", "&Next >", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 500, 400, 100, 28, owner,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextButton)), instance, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(Out);
  return 0;
}
