// The order mail: refused for payments that must not travel by mail and
// for a distributor without a mail address; otherwise sealed, and never
// offered unsealed.
#include <gtest/gtest.h>

#include <string>

#include "net/crypto.h"
#include "order/ordermail.h"
#include "resources/langstrings.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::List;
using ordertest::Str;

// PrepareOrderMail seals with this key and Open decrypts with it; the test only needs the two to
// match.
constexpr const char* Key = "Kv7#Rq2x!Lm9Tz4w";
const std::string Order = "AppName=Tool\nAppVersion=2.0\nUserEmail=ann@example.org\n";
// DistributorEmail holds the receiver and the SMTP host separated by '|'. The refusal cases show
// that a missing side on either part counts as having no address.
const std::string Shop = "DistributorEmail=orders@korvex.example|mail.korvex.example\n";

// Each mail carries the fixed text "The order\r\n" and the test texts. The real seals are the
// default, so only tests that record seals pass their own. The result is 0 on success or a LANGSTR
// id naming the refusal.
int Prepare(const std::string& order, const std::string& distributor, EMAIL* mail,
            ORDER::SEALFUNCTION seal = ORDER::SealWithEmail,
            ORDER::CERTIFICATESEALFUNCTION sealToCertificate = ORDER::SealToCertificateWithEmail) {
  return ORDER::PrepareOrderMail(List(order.c_str()), List(distributor.c_str()), STRING("The order\r\n"),
                                 ordertest::Texts, Key, mail, seal, sealToCertificate);
}

// What the seals of a test were asked to do.
std::string CertificateAskedFor;
// These recorders are shared by all cases, so each case resets them before calling Prepare.
bool KeySealAsked = false;
// The certificate seal returns this value; 1 is the sealed outcome.
int CertificateResult = 1;

// Only notes that it was called; in the certificate test, any call fails the check.
int RecordingKeySeal(EMAIL&, const char*, const char*) {
  KeySealAsked = true;
  return 1;
}

// Records the path it was given. When it reports success, it replaces the body so the test can see
// that its result became the mail.
int RecordingCertificateSeal(EMAIL& mail, const char* certificateFile) {
  CertificateAskedFor = certificateFile;
  if (CertificateResult == 1) mail.Body = "sealed to the certificate";
  return CertificateResult;
}

// The plaintext of a sealed envelope.
std::string Open(const std::string& envelope) {
  // Takes the hex text between "BEGIN\r\n" (7 characters skipped) and the END marker and drops the
  // line breaks. It turns each pair of hex digits into a byte, ignoring a trailing odd digit, and
  // decrypts the bytes in place with Key. Both markers must be present.
  std::string hex;
  size_t begin = envelope.find("BEGIN\r\n") + 7, end = envelope.find("KORVEX ENCRYPTED EMAIL -- END");
  for (char c : envelope.substr(begin, end - begin))
    if (c != '\r' && c != '\n') hex += c;
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  CRYPTO crypto(Key, -1);
  crypto.Decrypt(bytes.data(), bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

// Methods 3, 4 and 5 are refused even when an address is given. Methods 0, 1 and 2 are refused
// when there is no distributor entry, no host after '|', or an empty receiver. In every case the
// body stays empty.
TEST(OrderMail, IsRefusedForPaymentsThatMustNotTravelByMailAndWithoutAnAddress) {
  const struct {
    std::string Order;
    std::string Distributor;
    int Refusal;
  } cases[] = {
      {"UserPayMethod=3\n", Shop, LANGSTR::MailRefused},
      {"UserPayMethod=4\n", Shop, LANGSTR::MailRefused},
      {"UserPayMethod=5\n", Shop, LANGSTR::MailRefused},
      {"UserPayMethod=1\n", "", LANGSTR::MailNoDistributorAddress},
      {"UserPayMethod=2\n", "DistributorEmail=orders@korvex.example\n", LANGSTR::MailNoDistributorAddress},
      {"UserPayMethod=0\n", "DistributorEmail=|mail.korvex.example\n", LANGSTR::MailNoDistributorAddress},
  };
  for (const auto& c : cases) {
    EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Prepare(Order + c.Order, c.Distributor, &mail), c.Refusal) << c.Order << c.Distributor;
    EXPECT_EQ(Str(mail.Body), "") << "nothing of the order is in a refused mail";
  }
}

// The sender comes from UserEmail, and the receiver and host are split from DistributorEmail. The
// subject joins AppName, AppVersion and the second word of MailSubjectWords. The attachment name
// comes from OrderFileWord.
TEST(OrderMail, IsSealedAndAddressedToTheDistributor) {
  EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(Prepare(Order + "UserPayMethod=2\n", Shop, &mail), 0);
  EXPECT_EQ(Str(mail.Sender), "ann@example.org");
  EXPECT_EQ(Str(mail.Receiver), "orders@korvex.example");
  EXPECT_EQ(Str(mail.SmtpHost), "mail.korvex.example");
  EXPECT_EQ(Str(mail.Subject), "Tool 2.0 Order");
  std::string body = Str(mail.Body);
  EXPECT_EQ(body.rfind("\r\nKORVEX ENCRYPTED EMAIL -- BEGIN\r\n", 0), 0u) << body;
  EXPECT_EQ(body.find("The order"), std::string::npos);
  EXPECT_EQ(Open(body), "The order\r\n@@@@@");
  ASSERT_EQ(mail.Attachments.Count(), 1);
  EXPECT_NE(Str(*mail.Attachments.ItemAt(0)).find("filename=\"order.skf\""), std::string::npos);
}

// The lambda captures nothing, so it converts to SEALFUNCTION. A seal returning 0 yields
// MailNotSealed.
TEST(OrderMail, ThatCouldNotBeSealedIsNotOffered) {
  EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
  auto failing = [](EMAIL&, const char*, const char*) { return 0; };
  EXPECT_EQ(Prepare(Order + "UserPayMethod=0\n", Shop, &mail, failing), LANGSTR::MailNotSealed);
}

// The order text escapes the path, so the distributor file is dealers\korvexsecure.dis and the
// certificate is looked for in the same folder, with surrounding spaces trimmed. Names with a
// parent step, a drive prefix, a forward slash, or just ".." never reach the seal and give
// MailNotSealed. In no case is the key seal called.
TEST(OrderMail, GoesToTheCertificateBesideTheDistributorFileAndNeverFallsBackToTheKey) {
  // The key=value files escape a backslash as "\\".
  const std::string order = Order + "UserPayMethod=0\nDefaultDistributor=dealers\\\\korvexsecure.dis\n";
  const struct {
    const char* Certificate;
    int Sealed;  // what the certificate seal gives
    int Result;
    const char* Path;  // the file the seal was asked for; "" when none
  } cases[] = {
      {"korvex.cer", 1, 0, "dealers\\korvex.cer"},
      {"  korvex.cer ", 1, 0, "dealers\\korvex.cer"},
      {"korvex.cer", 0, LANGSTR::MailNotSealed, "dealers\\korvex.cer"},
      {"..\\\\other\\\\korvex.cer", 1, LANGSTR::MailNotSealed, ""},
      {"C:korvex.cer", 1, LANGSTR::MailNotSealed, ""},
      {"keys/korvex.cer", 1, LANGSTR::MailNotSealed, ""},
      {"..", 1, LANGSTR::MailNotSealed, ""},
  };
  for (const auto& c : cases) {
    CertificateAskedFor.clear();
    KeySealAsked = false;
    CertificateResult = c.Sealed;
    EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Prepare(order, Shop + "DistributorCertificate=" + c.Certificate + "\n", &mail, RecordingKeySeal,
                      RecordingCertificateSeal),
              c.Result)
        << c.Certificate;
    EXPECT_EQ(CertificateAskedFor, c.Path) << c.Certificate;
    EXPECT_FALSE(KeySealAsked) << "a distributor with a certificate never gets the key's seal: " << c.Certificate;
  }

  // A distributor file in the current directory: the certificate beside it.
  CertificateAskedFor.clear();
  // When the distributor path has no folder, the certificate name is passed unchanged, and the
  // certificate seal's body becomes the mail.
  CertificateResult = 1;
  EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Prepare(Order + "DefaultDistributor=korvexsecure.dis\n", Shop + "DistributorCertificate=k.cer\n", &mail,
                    RecordingKeySeal, RecordingCertificateSeal),
            0);
  EXPECT_EQ(CertificateAskedFor, "k.cer");
  EXPECT_EQ(Str(mail.Body), "sealed to the certificate");
}

// Obscured means the mail can go, because the method is allowed and an address is set, and names
// no certificate. An empty DistributorCertificate counts as none.
TEST(OrderMail, IsOnlyObscuredWhereItCanGoAndNoCertificateIsNamed) {
  const struct {
    std::string Order;
    std::string Distributor;
    bool Obscured;
  } cases[] = {
      {"UserPayMethod=0\n", Shop, true},
      {"UserPayMethod=2\n", Shop + "DistributorCertificate=\n", true},
      {"UserPayMethod=0\n", Shop + "DistributorCertificate=korvex.cer\n", false},
      {"UserPayMethod=4\n", Shop, false},  // not mailed at all
      {"UserPayMethod=0\n", "", false},    // no address: not mailed at all
  };
  for (const auto& c : cases)
    EXPECT_EQ(ORDER::MailOnlyObscured(List((Order + c.Order).c_str()), List(c.Distributor.c_str())), c.Obscured)
        << c.Order << c.Distributor;
}

}  // namespace
