// The send routine and the message sets of the send dialog.
#include "net/sendroutine.h"

#include "foundation/globals.h"
#include "net/email.h"
#include "net/mailfields.h"

namespace {

constexpr int GermanLanguage = 7;
constexpr int ShortestBody = 4;

// Parts are separated by "|" and counted from 0 in the order of SENDTEXT. Both sets must keep the
// same order and count.
const char EnglishTexts[] =
    "Internet Connection|"
    "Please press OK when an Internet connection is available|"
    "Sending mail ...|"
    "Your mail has been sent. Thank you!|"
    "Error: |"
    "An error occurred ($error)!  Please try the send button again or use fax/mail or your own email program to "
    "send the text.|"
    "Done";

const char GermanTexts[] =
    "Internet Verbindung|"
    "Bitte klicken Sie auf OK, wenn Sie eine Internetverbindung hergestellt haben.|"
    "Sende eMail ...|"
    "Die eMail wurde verschickt. Vielen Dank!|"
    "Fehler: |"
    "Es ist ein Fehler aufgetreten ($error). Bitte versuchen Sie es noch einmal oder schicken Sie den Text per "
    "Post, Fax oder mit Ihrem eigenen eMail Programm.|"
    "Fertig";

bool German() { return LanguageNumber == GermanLanguage; }

}  // namespace

STRING SendText(int part) { return STRING(German() ? GermanTexts : EnglishTexts).Token(part, "|", TOKEN_NONULL); }

const char* SendCloseLabel() { return German() ? "Abbruch" : "Cancel"; }

namespace {

// The closing button, disabled while sending, closes the finished dialog.
void EndSending(SENDVIEW* view) {
  view->EnableControl(SENDDLG_CLOSE, true);
  view->SetControlText(SENDDLG_CLOSE, SendText(SENDTEXT_DONE).Buffer);
}

}  // namespace

void RunSendRoutine(EMAIL* mail, SENDVIEW* view) {
  // The receiver is taken from its control too, although the user cannot edit it.
  mail->Receiver = view->ControlText(SENDDLG_RECEIVER);
  mail->Sender = SenderOrAnonymous(view->ControlText(SENDDLG_SENDER));
  mail->Subject = view->ControlText(SENDDLG_SUBJECT);
  mail->Body = view->ControlText(SENDDLG_BODY);
  // Sized EMAIL_REPLYSIZE because Send copies up to that many bytes into it. It stays empty when
  // nothing failed.
  char error[EMAIL_REPLYSIZE] = {};
  // Both buttons are disabled first, so neither a second Send nor a close can happen while the
  // mail goes out.
  view->EnableControl(SENDDLG_SEND, false);
  view->EnableControl(SENDDLG_CLOSE, false);
  // Too short a text is not sent, and Send stays disabled.
  if (mail->Body.StrLen < ShortestBody) {
    EndSending(view);
    return;
  }
  // Nothing is sent until the user confirms the connection prompt.
  view->ConnectionPrompt(SendText(SENDTEXT_PROMPTCAPTION).Buffer, SendText(SENDTEXT_PROMPT).Buffer);
  view->SetControlText(SENDDLG_STATUS, SendText(SENDTEXT_SENDING).Buffer);
  // The dialog is in its final state before the box says how it went, so
  // that whoever closes the box finds it so.
  if (mail->Send(error)) {
    STRING sent = SendText(SENDTEXT_SENT);
    view->SetControlText(SENDDLG_STATUS, sent.Buffer);
    mail->Sent = 1;
    EndSending(view);
    view->InformationBox(sent.Buffer);
  } else {
    // The status line shows the prefix and the bare error, while the box shows the full message
    // with $error replaced.
    view->SetControlText(SENDDLG_STATUS, (SendText(SENDTEXT_ERRORPREFIX) || error).Buffer);
    // Send is enabled again so the user can retry.
    view->EnableControl(SENDDLG_SEND, true);
    EndSending(view);
    view->ErrorBox(SendText(SENDTEXT_ERROR).Replace("$error", error).Buffer);
  }
}
