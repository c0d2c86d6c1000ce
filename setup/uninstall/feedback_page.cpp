// Step 1, the feedback page: the user may write why the product goes and
// mail it (setup/uninstall/feedbacksend.h); Send stays disabled while the
// text is empty.
#include <windows.h>

#include "foundation/globals.h"
#include "setup/uninstall/feedbacksend.h"
#include "setup/uninstall/uninstall_ids.h"
#include "setup/uninstall/uninstallpages.h"

namespace SETUP {

namespace {

constexpr int FEEDBACK_MAXLENGTH = 1024;
constexpr int UNINSTALL_HEADER_ICON = 2;

// Bound to the page's controls; they outlive every page.
STRING Feedback("");
STRING SendButton("");

void ShowUninstallIcon(SETUPDIALOG* frame) {
  HICON icon = LoadIconA(static_cast<HINSTANCE>(ProgramInstance), MAKEINTRESOURCEA(UNINSTALL_HEADER_ICON));
  if (icon != nullptr) SendDlgItemMessageA(frame->Hwnd(), IDC_SETUP_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

}  // namespace

int FeedbackPage(SETUPDIALOG* frame, DATADIALOG* page) {
  ShowUninstallIcon(frame);
  Feedback = "";
  page->AddField(new TEXTFIELD(IDC_FEEDBACK_TEXT, &Feedback, FEEDBACK_MAXLENGTH));
  page->AddField(new ACTIONFIELD(IDC_FEEDBACK_SEND, &SendButton, FeedbackMailHandler, IDC_FEEDBACK_TEXT));
  page->AddRule(IDC_FEEDBACK_SEND, IDC_FEEDBACK_TEXT, 1, nullptr);
  // The text starts empty; putting an empty text into the empty edit sends
  // no change, so the rule would not be asked before the first keystroke.
  EnableWindow(GetDlgItem(page->Hwnd(), IDC_FEEDBACK_SEND), FALSE);
  SetFocus(GetDlgItem(page->Hwnd(), IDC_FEEDBACK_TEXT));
  return frame->Run();
}

}  // namespace SETUP
