// The feedback mail of the uninstaller: the user says why the product goes,
// on the feedback page (the text typed there) or on the options page (an
// empty text). The record's UninstallEmail names the vendor's mailbox and
// its server as "address;server"; a product without it mails the maker.
#pragma once

#include "foundation/str.h"

namespace SETUP {

// The maker's mailbox and server, for records without UninstallEmail.
constexpr const char* FEEDBACK_DEFAULT_ADDRESS = "feedback@korvex.example;mail.korvex.example";

struct FEEDBACKMAIL {
  bool Send;  // false: nothing is sent and nothing is shown
  STRING Recipient;
  STRING Server;
  STRING Subject;
};

// The mail for the product appName, its recorded version (null: "0.00") and
// address list (null: FEEDBACK_DEFAULT_ADDRESS). Sent only when the
// recipient holds "@" and the server holds "."; the subject is
// appName " V" version " uninstall".
FEEDBACKMAIL MakeFeedbackMail(const STRING& appName, const STRING& version, const STRING& addressList);

}  // namespace SETUP
