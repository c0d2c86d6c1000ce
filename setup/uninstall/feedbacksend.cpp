/*
 * Sends the feedback mail: the text of a page control, the mail built from the product's uninstall
 * record, the send dialog owned by the wizard, and, once it is shown, FeedbackSent.
 */
#include "setup/uninstall/feedbacksend.h"

#include <vector>

#include "foundation/language.h"
#include "foundation/log.h"
#include "net/email.h"
#include "osys/registry.h"
#include "resources/langstrings.h"
#include "setup/uninstall/feedbackmail.h"
#include "setup/uninstall/uninstallstate.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

// The window text of control id of dialog; empty when there is none.
STRING ControlText(HWND dialog, int id) {
  HWND control = dialog != nullptr && id != 0 ? GetDlgItem(dialog, id) : nullptr;
  int length = control != nullptr ? GetWindowTextLengthA(control) : 0;
  // A null dialog, a zero id or an empty control all give an empty text without reading it.
  if (length <= 0) return STRING("");
  // One more char for the terminating zero, which the length leaves out.
  std::vector<char> text(static_cast<size_t>(length) + 1, 0);
  GetWindowTextA(control, text.data(), length + 1);
  return STRING(text.data());
}

}  // namespace

STRING FeedbackMailHandler(INT_PTR user, HWND dialog, STRING) {
  STRING text = ControlText(dialog, static_cast<int>(user));
  FEEDBACKMAIL feedback;
  {
    REGISTRY record(ProductKey.Buffer, UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine);
    // The record is opened only for these two reads and is closed at the end of the block.
    feedback = MakeFeedbackMail(AppName, record.ReadString("Version"), record.ReadString("UninstallEmail"));
  }
  LogPrintf("SETUP::FeedbackMail to %s over %s: %s\n", feedback.Recipient.Buffer, feedback.Server.Buffer,
            feedback.Send ? "shown" : "not usable, nothing sent");
  if (!feedback.Send) return STRING("");
  EMAIL mail("", feedback.Recipient.Buffer, feedback.Subject.Buffer, text.Buffer, feedback.Server.Buffer);
  // The owner is the page's root window, which is the wizard frame.
  HWND wizard = dialog != nullptr ? GetAncestor(dialog, GA_ROOT) : nullptr;
  mail.SendDialog(2090, LanguageString(LANGSTR::SendDialogTitles).Token(0, "|", TOKEN_NONULL).Buffer, wizard);
  FeedbackSent = "1";
  return STRING("");
}

}  // namespace SETUP
