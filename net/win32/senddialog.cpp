// EMAIL::SendDialog: the prepared mail in a data-bound dialog of the
// language library, sent on the dialog's thread when the user presses Send.
#include <windows.h>

#include "net/email.h"
#include "net/sendroutine.h"
#include "osys/boxes.h"
#include "ui/control.h"
#include "ui/datadialoghost.h"
#include "ui/datafield.h"

namespace {

// The send routine's view of the dialog window.
class DIALOGSENDVIEW : public SENDVIEW {
 public:
  explicit DIALOGSENDVIEW(HWND dialog) : Dialog(dialog) {}

  STRING ControlText(int id) override { return CONTROL(Dialog, id).Text(); }
  // Drawn at once: the send that follows blocks the dialog's thread.
  void SetControlText(int id, const char* text) override {
    SetDlgItemTextA(Dialog, id, text);
    UpdateWindow(GetDlgItem(Dialog, id));
  }
  void EnableControl(int id, bool enable) override { EnableWindow(GetDlgItem(Dialog, id), enable ? TRUE : FALSE); }
  void ConnectionPrompt(const char* caption, const char* text) override { OSYS::InfoBox(nullptr, caption, text); }
  void InformationBox(const char* text) override { OSYS::InfoBox(Dialog, Title().Buffer, text); }
  void ErrorBox(const char* text) override { OSYS::ErrorBox(Dialog, Title().Buffer, text); }

 private:
  STRING Title() const { return WINDOW(Dialog).Text(); }

  HWND Dialog;
};

STRING SendPressed(INT_PTR user, HWND dialog, STRING value) {
  DIALOGSENDVIEW view(dialog);
  RunSendRoutine(reinterpret_cast<EMAIL*>(user), &view);
  return value;
}

void AddStyle(HWND window, LONG bits) { SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | bits); }

// The window that owns the dialog: the top-level window of the one given,
// else the active window of this thread.
HWND OwnerWindow(void* owner) {
  HWND window = owner != nullptr ? static_cast<HWND>(owner) : GetActiveWindow();
  return window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
}

// The send dialog of this thread while it is open.
thread_local HWND OpenDialog = nullptr;

}  // namespace

int EMAIL::SendDialog(int templateId, const char* caption, void* owner) {
  // One send dialog at a time: a second call while it is open (a click
  // that reached the owner's mail button anyway) shows the open one again.
  if (OpenDialog != nullptr) {
    SetForegroundWindow(OpenDialog);
    return 0;
  }
  // The dialog edits copies; the send routine takes the controls' texts
  // into the mail itself when Send is pressed.
  STRING sender(Sender), receiver(Receiver), subject(Subject), body(Body), button("");
  // Made with its owner, the dialog is centred on it, and running it
  // disables the owner until it closes.
  DATADIALOGHOST dialog(templateId, OwnerWindow(owner), nullptr);
  HWND window = dialog.Hwnd();
  SetWindowTextA(window, caption != nullptr ? caption : "");
  dialog.AddField(new TEXTFIELD(SENDDLG_RECEIVER, &receiver, SENDDLG_TEXTLIMIT));
  dialog.AddField(new TEXTFIELD(SENDDLG_SENDER, &sender, SENDDLG_TEXTLIMIT));
  dialog.AddField(new TEXTFIELD(SENDDLG_SUBJECT, &subject, SENDDLG_TEXTLIMIT));
  dialog.AddField(new TEXTFIELD(SENDDLG_BODY, &body, SENDDLG_BODYLIMIT));
  dialog.AddField(new ACTIONFIELD(SENDDLG_SEND, &button, SendPressed, reinterpret_cast<INT_PTR>(this)));
  SendDlgItemMessageA(window, SENDDLG_RECEIVER, EM_SETREADONLY, TRUE, 0);
  AddStyle(GetDlgItem(window, SENDDLG_BODY), ES_WANTRETURN);
  SetDlgItemTextA(window, SENDDLG_CLOSE, SendCloseLabel());
  // The user starts in the text, not in the read-only receiver.
  PostMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, SENDDLG_BODY)), TRUE);
  Sent = 0;
  OpenDialog = window;
  dialog.Run();
  OpenDialog = nullptr;
  return Sent;
}
