// Seals texts to certificates for net_sealcms_wine (sealcms_wine.sh). Each
// line of the case list (argument 1) is "certificate|text|output", Windows
// paths: the text sealed to the certificate is composed as a mail
// (EMAIL::Compose) into output, or, when SealToCertificate refuses, output
// says whether the mail was left exactly as it was.
#include <cstdio>
#include <cstring>

#include "foundation/str.h"
#include "net/email.h"

namespace {

bool SameBytes(const STRING& a, const STRING& b) {
  return a.StrLen == b.StrLen && (a.StrLen == 0 || std::memcmp(a.Buffer, b.Buffer, static_cast<std::size_t>(a.StrLen)) == 0);
}

STRING SealCase(const STRING& certificate, const STRING& textFile) {
  STRING text;
  if (!text.Load(textFile.Buffer, "rb")) return STRING("cannot read the text");
  EMAIL mail("ann@example.org", "orders@korvex.test", "Order", text.Buffer, "127.0.0.1");
  STRING before = mail.Body;
  if (mail.SealToCertificate(certificate.Buffer) == 1) return mail.Compose(0);
  bool unchanged = SameBytes(mail.Body, before) && mail.BodyHeaders.Buffer == nullptr && mail.Attachments.Count() == 0;
  return STRING(unchanged ? "refused, unchanged" : "refused, but the mail changed");
}

}  // namespace

int main(int argc, char** argv) {
  STRING list;
  if (argc < 2 || !list.Load(argv[1], "rb")) {
    std::fprintf(stderr, "usage: net_sealcms_probe CASELIST\n");
    return 2;
  }
  int failures = 0;
  for (int i = 0;; ++i) {
    STRING line = list.Line(i);
    if (line.Buffer == nullptr) break;
    line.Strip('B', "\r\n ");
    if (line.StrLen == 0) continue;
    STRING certificate = line.Token(0, "|"), text = line.Token(1, "|"), output = line.Token(2, "|");
    if (output.Buffer == nullptr || !SealCase(certificate, text).Save(output.Buffer, "wb")) {
      std::fprintf(stderr, "case %d: cannot write its output\n", i);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
