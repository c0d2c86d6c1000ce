// The feedback mail's recipient, server and subject from the record.
#include <gtest/gtest.h>

#include <string>

#include "setup/uninstall/feedbackmail.h"

namespace {

// A null buffer prints as "<null>", so a missing string and an empty one differ in the
// expectations.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

TEST(FeedbackMail, AddressServerAndSubjectComeFromTheRecord) {
  // The third value carries recipient and server joined by a semicolon; the test expects the part
  // before it as recipient and the part after it as server.
  SETUP::FEEDBACKMAIL mail =
      SETUP::MakeFeedbackMail(STRING("Quillpad"), STRING("2.1"), STRING("support@quill.example;smtp.quill.example"));
  EXPECT_TRUE(mail.Send);
  EXPECT_EQ(Text(mail.Recipient), "support@quill.example");
  EXPECT_EQ(Text(mail.Server), "smtp.quill.example");
  EXPECT_EQ(Text(mail.Subject), "Quillpad V2.1 uninstall");
}

TEST(FeedbackMail, MissingValuesTakeTheirDefaults) {
  SETUP::FEEDBACKMAIL mail = SETUP::MakeFeedbackMail(STRING("Quillpad"), STRING(), STRING());
  EXPECT_TRUE(mail.Send);
  EXPECT_EQ(Text(mail.Subject), "Quillpad V0.00 uninstall");
  // Rejoining recipient and server with a semicolon must give back the default text, so the
  // default holds both parts in that order.
  EXPECT_EQ(Text(mail.Recipient) + ";" + Text(mail.Server), SETUP::FEEDBACK_DEFAULT_ADDRESS);
}

TEST(FeedbackMail, NoMailWithoutAUsableAddressAndServer) {
  // Each list lacks something the test treats as required: a server, an at sign, a dotted domain,
  // a recipient, or any text at all.
  for (const char* list : {"support@quill.example", "support@quill.example;", "support.quill.example;smtp.quill.example",
                           "support@quill;localhost", ";smtp.quill.example", ""})
    EXPECT_FALSE(SETUP::MakeFeedbackMail(STRING("Quillpad"), STRING("2.1"), STRING(list)).Send) << list;
}

}  // namespace
