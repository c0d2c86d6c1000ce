// EMAIL construction, attachments, the boundary and the composed message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>

#include "foundation/globals.h"
#include "net/email.h"
#include "net/mailfields.h"
#include "tests/foundation/support.h"

namespace {

// 9 December 2026, 16:16:30 UTC.
constexpr std::int64_t December9 = 1796832990;

// Matches the Message-ID line: the composition time in seconds, a dot, 16 lowercase hex digits and
// a fixed host.
const std::regex MessageIdLine("Message-ID: <1796832990\\.[0-9a-f]{16}@korvex\\.com>\r\n");

// The message dated December9, its random Message-ID checked and replaced
// by "<id>".
std::string Composed(EMAIL& mail) {
  std::string message = mail.Compose(December9).Buffer;
  std::smatch found;
  EXPECT_TRUE(std::regex_search(message, found, MessageIdLine)) << message;
  // Swapping out the random part lets whole messages be compared as literals. If the line is
  // missing, the failure is already recorded and the text stays as composed.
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
  // The cases cover zero, the seconds on either side of a leap day, a century year, and a negative
  // count that must fall on the day before zero. Each comes out with offset +0000.
  for (const CASE& c : cases) EXPECT_STREQ(MailDate(c.seconds).Buffer, c.text) << c.seconds;
}

TEST(Email, EveryMessageGetsAnIdentifierOfItsOwn) {
  EMAIL mail("me", "you", "s", "b", "host");
  // The same mail is composed twice at the same time, so differing ids cannot come from the mail
  // and the time alone.
  std::string first = mail.Compose(December9).Buffer, second = mail.Compose(December9).Buffer;
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(first, a, MessageIdLine)) << first;
  ASSERT_TRUE(std::regex_search(second, b, MessageIdLine)) << second;
  EXPECT_NE(a.str(0), b.str(0));
}

TEST(Email, ConstructionTrimsAddressesAndNamesAnAnonymousSender) {
  // A sender of only blanks becomes anonymous, while the addresses and the host lose their outer
  // blanks. A null body becomes empty.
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
  // A pure ASCII body gets no Content-Type or transfer-encoding header. Each LF becomes CR LF, and
  // one more empty line closes the message.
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
  // Each body is split at its line ends and every piece is written with CR LF. The expected text
  // adds the message's closing empty line; for example "a\nb\n" splits into a, b and an empty last
  // piece. Trailing blanks and tabs go and a lone CR becomes a blank. A line of one dot gets a
  // blank after it, so it cannot read as the SMTP end of data, while ".." stays.
  for (const CASE& c : cases) {
    EMAIL mail("me", "you", "s", c.body, "host");
    std::string message = Composed(mail);
    EXPECT_EQ(message.substr(TextStart(message)), std::string(c.lines) + "\r\n") << c.body;
  }
}

TEST(Email, HeaderFieldsCannotStartALineOfTheirOwn) {
  EMAIL mail("me", "you", "Hello\r\nBcc: victim@example.com", "text", "host");
  std::string message = Composed(mail);
  // The CR LF inside the subject becomes two blanks, so the Bcc text stays inside the Subject line
  // and adds no header of its own.
  EXPECT_NE(message.find("Subject: Hello  Bcc: victim@example.com\r\n"), std::string::npos);
  EXPECT_EQ(message.find("\nBcc"), std::string::npos);
}

TEST(Email, AttachmentPartAndMultipartMessage) {
  EMAIL mail("me", "you", "Order", "see attachment", "host");
  // A null type becomes application/octet-stream, and the name appears in both the type and the
  // disposition. "hello" encodes to "aGVsbG8=".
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
  // The 60 bytes give 80 Base64 characters. Nineteen groups of four fill the first line of 76, and
  // the last group goes on a line of its own.
  for (int i = 0; i < 19; ++i) group += "eHh4";
  EXPECT_EQ(second.substr(second.find("\r\n\r\n") + 4), group + "\r\neHh4\r\n") << "Base64 in lines of 76";
  // Layout: the headers with multipart/mixed and the boundary, then a text/plain part for the
  // body, then one part per attachment in order. Each part follows a "--" boundary line, and the
  // boundary with a trailing "--" and a final empty line closes the message.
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
  // The initial boundary is kept although the body holds it, since only the attachments are
  // searched.
  EXPECT_STREQ(mail.MakeBoundary().Buffer, initial.c_str()) << "the body is not searched";
  mail.AddAttachment(nullptr, (initial + ".txt").c_str(), STRING("x"));
  // An attachment that holds the boundary makes it grow by one '$'.
  EXPECT_EQ(std::string(mail.MakeBoundary().Buffer), initial + "$");
  mail.AddAttachment(nullptr, (initial + "$$.txt").c_str(), STRING("y"));
  // A name holding the initial text plus "$$" pushes the boundary to three '$', longer than any
  // run found.
  EXPECT_EQ(std::string(mail.MakeBoundary().Buffer), initial + "$$$");

  testsupport::ReportCapture reports;
  EMAIL crowded("me", "you", "s", "b", "host");
  crowded.AddAttachment(nullptr, (initial + std::string(40, '$')).c_str(), STRING("z"));
  // Forty '$' push the boundary to 41 of them, giving 31 + 41 = 72 characters. The length check is
  // reported, but the long boundary is still returned.
  EXPECT_EQ(std::string(crowded.MakeBoundary().Buffer), initial + std::string(41, '$'));
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"boundary.Length()<64"});
}

// Texts with bytes above 127 or lines too long for a message: labelled and
// quoted-printable; the words of headers that need it encoded (RFC 2047).
// The charset is that of the system's ANSI code page, set here as the
// system would.
class EightBitMail : public ::testing::Test {
 protected:
  // Every test in this fixture starts from code page 1252.
  void SetUp() override { SetMailCodePage(1252); }
  // The code page and LanguageNumber are globals that outlive the test, so both are set back here;
  // the tests may change LanguageNumber freely.
  void TearDown() override {
    SetMailCodePage(0);
    LanguageNumber = 9;
  }
};

// The header block of a message, its folds undone, and its longest line.
std::string Headers(const std::string& message) { return message.substr(0, message.find("\r\n\r\n") + 2); }
// Only lines that end in CR LF are measured; a last line without one is not counted.
std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    longest = std::max(longest, end - start);
  return longest;
}
std::string Unfolded(std::string text) {
  // Deletes the CR LF before each blank that starts a folded line and keeps the blank, so each
  // field reads as one line.
  for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 2);
  return text;
}

TEST_F(EightBitMail, AGermanTextIsQuotedPrintableInWindows1252) {
  LanguageNumber = 7;
  EMAIL mail("J\xfcrgen M\xfcller <jm@example.com>", "you", "R\xfc" "ckmeldung zu Tessel", "Gr\xfc\xdf" "e = Hallo \nEnde", "host");
  std::string message = Composed(mail);
  // The display name becomes one Q-encoded word with underscores for blanks. The address in angle
  // brackets stays plain, and the line opens the message.
  EXPECT_EQ(message.find("From: =?windows-1252?Q?J=FCrgen_M=FCller?= <jm@example.com>\r\n"), 0u)
      << message;
  // Only the word holding a byte above 127 is encoded; the plain words after it stay as written.
  EXPECT_NE(message.find("\r\nSubject: =?windows-1252?Q?R=FCckmeldung?= zu Tessel\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
                         "Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
            std::string::npos)
      << message;
  // '=' is escaped as =3D and 8-bit bytes as their hex codes. The blank before the line break is
  // dropped.
  EXPECT_EQ(message.substr(TextStart(message)), "Gr=FC=DFe =3D Hallo\r\nEnde\r\n\r\n");
}

// The texts are in the code page of the system the program runs on, not in
// that of the language library: a Hungarian library on a Western system
// gives Western texts, and the other way round.
TEST_F(EightBitMail, TheCharsetFollowsTheSystemsCodePage) {
  const struct {
    int Language;
    unsigned CodePage;
    const char* Charset;
  } cases[] = {{14, 1250, "windows-1250"}, {14, 1252, "windows-1252"}, {9, 1250, "windows-1250"},
               {7, 1251, "windows-1251"},  {9, 932, "shift_jis"},     {9, 65001, "utf-8"}};
  for (const auto& c : cases) {
    // LanguageNumber changes from case to case, but the charset follows only the code page given
    // to SetMailCodePage.
    LanguageNumber = c.Language;
    SetMailCodePage(c.CodePage);
    EMAIL mail("me", "you", "Megrendel\xe9s", "\xf5r", "host");
    std::string message = Composed(mail);
    EXPECT_NE(message.find(std::string("Subject: =?") + c.Charset + "?Q?Megrendel=E9s?=\r\n"), std::string::npos)
        << message;
    EXPECT_NE(message.find(std::string("charset=") + c.Charset + "\r\n"), std::string::npos) << message;
  }
  // A code page with no known label falls back to windows-1252.
  EXPECT_STREQ(MailCharsetOf(4711), "windows-1252") << "a code page without a label";
}

// Every header line holding an encoded word is at most 76 characters, also
// the first one after the field's name, and each encoded word at most 75.
TEST_F(EightBitMail, ALongEncodedSubjectIsFoldedWithin76Characters) {
  std::string subject;
  for (int i = 0; i < 40; ++i) subject += "\xe4";
  EMAIL mail("me", "you", subject.c_str(), "b", "host");
  std::string message = Composed(mail);
  std::size_t at = message.find("Subject:");
  std::string header = message.substr(at, message.find("\r\nMessage-ID") + 2 - at);
  std::string opening = "=?windows-1252?Q?";
  auto encoded = [&](int n) {
    std::string word = opening;
    for (int i = 0; i < n; ++i) word += "=E4";
    return word + "?=";
  };
  // "Subject: " is 9 characters, the opening 17, each byte 3 and the closing 2, so 16 bytes make
  // 9+17+48+2 = 76. Continuation lines start with a blank. Eighteen bytes give a word of 17+54+2 =
  // 73, because 19 would give 76, over the word limit of 75. The last 6 are what is left of 40.
  EXPECT_EQ(header, "Subject: " + encoded(16) + "\r\n " + encoded(18) + "\r\n " + encoded(6) + "\r\n");
  EXPECT_LE(LongestLine(header), 76u);
}

// An encoded word never ends inside a character of a multi-byte charset.
TEST_F(EightBitMail, EncodedWordsKeepMultiByteCharactersWhole) {
  const struct {
    unsigned CodePage;
    std::string Character;
  } cases[] = {{65001, "\xc3\xa4"}, {65001, "\xe2\x82\xac"}, {932, "\x82\xa0"}, {936, "\xc4\xe3"}, {1252, "\xe4"}};
  for (const auto& c : cases) {
    SetMailCodePage(c.CodePage);
    std::string subject = "x";  // one byte ahead, so that a word of bytes would split the characters
    for (int i = 0; i < 40; ++i) subject += c.Character;
    EMAIL mail("me", "you", subject.c_str(), "b", "host");
    std::string message = Composed(mail);
    std::size_t at = message.find("Subject:");
    std::string header = message.substr(at, message.find("\r\nMessage-ID") + 2 - at);
    EXPECT_LE(LongestLine(header), 76u) << header;
    std::string encoded;
    for (unsigned char byte : c.Character) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "=%02X", byte);
      encoded += hex;
    }
    // Every encoded word holds whole characters: after "?Q?x" or "?Q?", only
    // whole encodings of the character up to "?=".
    for (std::size_t word = header.find("?Q?"); word != std::string::npos; word = header.find("?Q?", word + 3)) {
      // The x sits only at the start of the first word, so it is skipped before counting.
      std::size_t begin = word + 3 + (header[word + 3] == 'x' ? 1 : 0);
      std::size_t end = header.find("?=", begin);
      // The stretch up to "?=" must be a whole number of the character's encodings; for a two-byte
      // character that means a multiple of 6.
      EXPECT_EQ((end - begin) % encoded.size(), 0u) << c.CodePage << " " << header;
    }
  }
}

// Long fields are folded at their blanks, and unfolding gives them back;
// plain words beside encoded ones stay as they are.
TEST_F(EightBitMail, LongHeaderFieldsAreFoldedAtBlanks) {
  const std::string sender = "Customer with a rather long name indeed, of the Example Company <buyer@example.com>";
  const std::string subjects[] = {
      "Tessel 3.1 Order form Order placed by a customer who writes a very long subject line indeed, longer than any",
      "Bestellung f\xfcr Tessel 3.1 \x96 " + std::string(30, 'x') + " und noch ein paar W\xf6rter am Ende der Zeile",
      std::string(100, 'y') + " short",
  };
  for (const std::string& subject : subjects) {
    EMAIL mail(sender.c_str(), "orders@korvex.example", subject.c_str(), "b", "host");
    std::string headers = Headers(Composed(mail));
    std::string unfolded = Unfolded(headers);
    EXPECT_NE(unfolded.find("From: " + sender + "\r\n"), std::string::npos) << headers;
    if (subject.find('\xfc') == std::string::npos) {
      // Pure ASCII subjects must come back word for word after unfolding.
      EXPECT_NE(unfolded.find("Subject: " + subject + "\r\n"), std::string::npos) << headers;
    } else {
      // In the mixed subject, the encoded run starts at the first word with an 8-bit byte. It
      // takes in the ASCII words between such words, with dots as =2E and blanks as underscores.
      EXPECT_NE(unfolded.find("Subject: Bestellung =?windows-1252?Q?f=FCr_Tessel_3=2E1_=96_xxx"), std::string::npos)
          << headers;
      EXPECT_NE(unfolded.find("?= am Ende der Zeile\r\n"), std::string::npos) << "the plain words after" << headers;
    }
    std::size_t longest = LongestLine(headers);
    // The third subject's 100-character word has no blank to fold at, so only the 998 limit holds
    // for it.
    if (subject[0] != 'y') {
      EXPECT_LE(longest, 76u) << headers;
    }
    EXPECT_LE(longest, 998u);
  }
}

TEST_F(EightBitMail, ALineBeyond998CharactersIsSoftBrokenNotCut) {
  std::string line(5000, 'w');
  EMAIL mail("me", "you", "Feedback", ("start\n" + line).c_str(), "host");
  std::string message = Composed(mail);
  // The long line alone switches the body to quoted-printable, labelled us-ascii because every
  // byte is below 128.
  EXPECT_NE(message.find("Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: quoted-printable\r\n"),
            std::string::npos);
  std::string text = message.substr(TextStart(message));
  std::string decoded;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    std::string encoded = text.substr(start, end - start);
    EXPECT_LE(encoded.size(), 76u);
    // A line ending in '=' is a soft break: the '=' is dropped and the next line joins on. Any
    // other line ends a decoded line.
    if (!encoded.empty() && encoded.back() == '=') {
      decoded += encoded.substr(0, encoded.size() - 1);
    } else {
      decoded += encoded + "\n";
    }
    start = end + 2;
  }
  // The last "\n" comes from the message's closing empty line.
  EXPECT_EQ(decoded, "start\n" + line + "\n\n");
}

TEST_F(EightBitMail, AShortAsciiTextAndTheSealedEnvelopeStayAsTheyAre) {
  EMAIL mail("me", "you", "Order", "3 x Tessel", "host");
  // Seal replaces the body with the hex envelope and adds that envelope as an attachment named
  // order.skf.
  mail.Seal("KorvexOrderKey16", "order.skf");
  std::string envelope = mail.Body.Buffer;
  std::string message = Composed(mail);
  // The envelope is short ASCII, so its part gets a bare text/plain type with no charset or
  // transfer encoding, and it comes before the attachment's boundary.
  EXPECT_NE(message.find("\r\nContent-Type: text/plain\r\n\r\n" + envelope + "\r\n\r\n--"), std::string::npos)
      << message;
  EXPECT_EQ(message.find("quoted-printable"), std::string::npos);
  EXPECT_EQ(message.find("charset"), std::string::npos);
}

}  // namespace
