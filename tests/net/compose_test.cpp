// EMAIL construction, attachments, the boundary and the composed message.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "foundation/globals.h"
#include "net/email.h"
#include "tests/foundation/support.h"

namespace {

// 9 December 2026, 16:16:30 UTC.
constexpr std::int64_t December9 = 1796832990;

const std::regex MessageIdLine("Message-ID: <1796832990\\.[0-9a-f]{16}@korvex\\.com>\r\n");

// The message dated December9, its random Message-ID checked and replaced
// by "<id>".
std::string Composed(EMAIL& mail) {
  std::string message = mail.Compose(December9).Buffer;
  std::smatch found;
  EXPECT_TRUE(std::regex_search(message, found, MessageIdLine)) << message;
  if (!found.empty()) message.replace(found.position(0), found.length(0), "Message-ID: <id>\r\n");
  return message;
}

// Where the message's text begins.
std::size_t TextStart(const std::string& message) { return message.find("\r\n\r\n") + 4; }

TEST(MailDate, Rfc5322DateInUtc) {
  struct CASE {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {December9, "Wed, 09 Dec 2026 16:16:30 +0000"},
      {0, "Thu, 01 Jan 1970 00:00:00 +0000"},
      {951782400 - 1, "Mon, 28 Feb 2000 23:59:59 +0000"},
      {951782400, "Tue, 29 Feb 2000 00:00:00 +0000"},
      {4102444800, "Fri, 01 Jan 2100 00:00:00 +0000"},
      {-1, "Wed, 31 Dec 1969 23:59:59 +0000"},
  };
  for (const CASE& c : cases) EXPECT_STREQ(MailDate(c.seconds).Buffer, c.text) << c.seconds;
}

TEST(Email, EveryMessageGetsAnIdentifierOfItsOwn) {
  EMAIL mail("me", "you", "s", "b", "host");
  std::string first = mail.Compose(December9).Buffer, second = mail.Compose(December9).Buffer;
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(first, a, MessageIdLine)) << first;
  ASSERT_TRUE(std::regex_search(second, b, MessageIdLine)) << second;
  EXPECT_NE(a.str(0), b.str(0));
}

TEST(Email, ConstructionTrimsAddressesAndNamesAnAnonymousSender) {
  EMAIL mail("   ", "  shop@example.com ", " Order ", nullptr, " mail.example.com:2525 ");
  EXPECT_STREQ(mail.Sender.Buffer, "anonymous");
  EXPECT_STREQ(mail.Receiver.Buffer, "shop@example.com");
  EXPECT_STREQ(mail.Subject.Buffer, " Order ") << "the subject keeps its blanks";
  EXPECT_STREQ(mail.SmtpHost.Buffer, "mail.example.com:2525");
  EXPECT_STREQ(mail.Body.Buffer, "");
  EXPECT_STREQ(mail.AuthUser.Buffer, "");
  EXPECT_EQ(mail.Sent, 0);
  EXPECT_NE(Composed(mail).find("From: anonymous\r\n"), std::string::npos);
}

TEST(Email, AnAsciiMailIsItsHeadersAnEmptyLineTheBodyAndAnEmptyLine) {
  EMAIL mail("me@example.com", "you@example.com", "Feedback", "first\nsecond", "host");
  EXPECT_EQ(Composed(mail),
            "From: me@example.com\r\n"
            "To: you@example.com\r\n"
            "Date: Wed, 09 Dec 2026 16:16:30 +0000\r\n"
            "Subject: Feedback\r\n"
            "Message-ID: <id>\r\n"
            "MIME-Version: 1.0\r\n"
            "\r\n"
            "first\r\n"
            "second\r\n"
            "\r\n");
}

TEST(Email, BodyLinesAreCleanedOneByOne) {
  struct CASE {
    const char* body;
    const char* lines;
  } cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n\r\n"},
      {"a\nb\n", "a\r\nb\r\n\r\n"},
      {"", "\r\n"},
      {"\n\n", "\r\n\r\n\r\n"},
      {"trailing  \t\nx", "trailing\r\nx\r\n"},
      {"in\rside", "in side\r\n"},
      {".", ". \r\n"},
      {"a\n.\nb", "a\r\n. \r\nb\r\n"},
      {"..", "..\r\n"},
  };
  for (const CASE& c : cases) {
    EMAIL mail("me", "you", "s", c.body, "host");
    std::string message = Composed(mail);
    EXPECT_EQ(message.substr(TextStart(message)), std::string(c.lines) + "\r\n") << c.body;
  }
}

TEST(Email, HeaderFieldsCannotStartALineOfTheirOwn) {
  EMAIL mail("me", "you", "Hello\r\nBcc: victim@example.com", "text", "host");
  std::string message = Composed(mail);
  EXPECT_NE(message.find("Subject: Hello  Bcc: victim@example.com\r\n"), std::string::npos);
  EXPECT_EQ(message.find("\nBcc"), std::string::npos);
}

TEST(Email, AttachmentPartAndMultipartMessage) {
  EMAIL mail("me", "you", "Order", "see attachment", "host");
  mail.AddAttachment(nullptr, "order.skf", STRING("hello"));
  mail.AddAttachment("text/plain", "note.txt", STRING(std::string(60, 'x').c_str()));
  ASSERT_EQ(mail.Attachments.Count(), 2);
  EXPECT_STREQ(mail.Attachments.ItemAt(0)->Buffer,
               "Content-Type: application/octet-stream; name=\"order.skf\"\r\n"
               "Content-Transfer-Encoding: base64\r\n"
               "Content-Disposition: attachment; filename=\"order.skf\"\r\n"
               "\r\n"
               "aGVsbG8=\r\n");
  std::string b = "----=_Korvex_Mime_Part_08154711";
  std::string second = mail.Attachments.ItemAt(1)->Buffer;
  std::string group;
  for (int i = 0; i < 19; ++i) group += "eHh4";
  EXPECT_EQ(second.substr(second.find("\r\n\r\n") + 4), group + "\r\neHh4\r\n") << "Base64 in lines of 76";
  EXPECT_EQ(Composed(mail),
            "From: me\r\nTo: you\r\nDate: Wed, 09 Dec 2026 16:16:30 +0000\r\nSubject: Order\r\n"
            "Message-ID: <id>\r\nMIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n"
            "\r\n"
            "--" + b + "\r\n"
            "Content-Type: text/plain\r\n"
            "\r\n"
            "see attachment\r\n"
            "\r\n"
            "--" + b + "\r\n" + mail.Attachments.ItemAt(0)->Buffer + "\r\n"
            "--" + b + "\r\n" + second + "\r\n"
            "--" + b + "--\r\n\r\n");
}

TEST(Email, TheBoundaryAvoidsEveryAttachment) {
  std::string initial = "----=_Korvex_Mime_Part_08154711";
  EMAIL mail("me", "you", "s", ("body " + initial).c_str(), "host");
  EXPECT_STREQ(mail.MakeBoundary().Buffer, initial.c_str()) << "the body is not searched";
  mail.AddAttachment(nullptr, (initial + ".txt").c_str(), STRING("x"));
  EXPECT_EQ(std::string(mail.MakeBoundary().Buffer), initial + "$");
  mail.AddAttachment(nullptr, (initial + "$$.txt").c_str(), STRING("y"));
  EXPECT_EQ(std::string(mail.MakeBoundary().Buffer), initial + "$$$");

  testsupport::ReportCapture reports;
  EMAIL crowded("me", "you", "s", "b", "host");
  crowded.AddAttachment(nullptr, (initial + std::string(40, '$')).c_str(), STRING("z"));
  EXPECT_EQ(std::string(crowded.MakeBoundary().Buffer), initial + std::string(41, '$'));
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"boundary.Length()<64"});
}

// Texts with bytes above 127 or lines too long for a message: labelled and
// quoted-printable; the words of headers that need it encoded (RFC 2047).
class EightBitMail : public ::testing::Test {
 protected:
  void TearDown() override { LanguageNumber = 9; }
};

TEST_F(EightBitMail, AGermanTextIsQuotedPrintableInWindows1252) {
  LanguageNumber = 7;
  EMAIL mail("J\xfcrgen M\xfcller <jm@example.com>", "you", "R\xfc" "ckmeldung zu Tessel", "Gr\xfc\xdf" "e = Hallo \nEnde", "host");
  std::string message = Composed(mail);
  EXPECT_EQ(message.find("From: =?windows-1252?Q?J=FCrgen_M=FCller?= <jm@example.com>\r\n"), 0u)
      << message;
  EXPECT_NE(message.find("\r\nSubject: =?windows-1252?Q?R=FCckmeldung?= zu Tessel\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
                         "Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
            std::string::npos)
      << message;
  EXPECT_EQ(message.substr(TextStart(message)), "Gr=FC=DFe =3D Hallo\r\nEnde\r\n\r\n");
}

TEST_F(EightBitMail, HungarianUsesWindows1250) {
  LanguageNumber = 14;
  EMAIL mail("me", "you", "Megrendel\xe9s", "\xf5r", "host");
  std::string message = Composed(mail);
  EXPECT_NE(message.find("Subject: =?windows-1250?Q?Megrendel=E9s?=\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("charset=windows-1250\r\n"), std::string::npos) << message;
}

TEST_F(EightBitMail, ALongEncodedSubjectIsFoldedIntoWordsOf75) {
  std::string subject;
  for (int i = 0; i < 40; ++i) subject += "\xe4";
  EMAIL mail("me", "you", subject.c_str(), "b", "host");
  std::string message = Composed(mail);
  std::size_t at = message.find("Subject: ") + 9;
  std::string header = message.substr(at, message.find("\r\nMessage-ID") - at);
  std::string expected = "=?windows-1252?Q?";
  for (int i = 0; i < 18; ++i) expected += "=E4";
  EXPECT_EQ(header, expected + "?=\r\n " + expected + "?=\r\n =?windows-1252?Q?=E4=E4=E4=E4?=");
  EXPECT_EQ(expected.size() + 2, 73u) << "within 75";
}

TEST_F(EightBitMail, ALineBeyond998CharactersIsSoftBrokenNotCut) {
  std::string line(5000, 'w');
  EMAIL mail("me", "you", "Feedback", ("start\n" + line).c_str(), "host");
  std::string message = Composed(mail);
  EXPECT_NE(message.find("Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: quoted-printable\r\n"),
            std::string::npos);
  std::string text = message.substr(TextStart(message));
  std::string decoded;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    std::string encoded = text.substr(start, end - start);
    EXPECT_LE(encoded.size(), 76u);
    if (!encoded.empty() && encoded.back() == '=') {
      decoded += encoded.substr(0, encoded.size() - 1);
    } else {
      decoded += encoded + "\n";
    }
    start = end + 2;
  }
  EXPECT_EQ(decoded, "start\n" + line + "\n\n");
}

TEST_F(EightBitMail, AShortAsciiTextAndTheSealedEnvelopeStayAsTheyAre) {
  EMAIL mail("me", "you", "Order", "3 x Tessel", "host");
  mail.Seal("KorvexOrderKey16", "order.skf");
  std::string envelope = mail.Body.Buffer;
  std::string message = Composed(mail);
  EXPECT_NE(message.find("\r\nContent-Type: text/plain\r\n\r\n" + envelope + "\r\n\r\n--"), std::string::npos)
      << message;
  EXPECT_EQ(message.find("quoted-printable"), std::string::npos);
  EXPECT_EQ(message.find("charset"), std::string::npos);
}

}  // namespace
