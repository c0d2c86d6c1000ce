/*
 * Builds the feedback mail from the record's strings, splitting the address list at ';' into
 * recipient and server.
 */
#include "setup/uninstall/feedbackmail.h"

namespace SETUP {

FEEDBACKMAIL MakeFeedbackMail(const STRING& appName, const STRING& version, const STRING& addressList) {
  FEEDBACKMAIL mail;
  // A null list falls back to the default; token 0 is the recipient, token 1 the server.
  STRING addresses = addressList.Buffer != nullptr ? addressList : STRING(FEEDBACK_DEFAULT_ADDRESS);
  mail.Recipient = addresses.Token(0, ";", TOKEN_NONULL);
  mail.Server = addresses.Token(1, ";", TOKEN_NONULL);
  mail.Send = mail.Recipient.Find("@") && mail.Server.Find(".");
  mail.Subject = appName || " V" || (version.Buffer != nullptr ? version : STRING("0.00")) || " uninstall";
  return mail;
}

}  // namespace SETUP
