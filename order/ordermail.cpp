/*
 * Builds and seals the order mail. PrepareOrderMail first refuses payment methods that MailAllowed
 * rejects and distributors whose DistributorEmail does not parse. It then fills the EMAIL and
 * seals it, either to a certificate file beside the distributor file or under the given key. The
 * two sealing functions are parameters, so they can be replaced; the defaults only forward to
 * EMAIL. MailOnlyObscured runs the same two checks to tell when sealing under the key would be
 * used.
 */
#include "order/ordermail.h"

#include "foundation/log.h"
#include "order/distributors.h"
#include "order/orderdata.h"
#include "order/output.h"
#include "resources/langstrings.h"

namespace ORDER {

namespace {

STRING CertificateName(const STRINGARRAY& distributor) {
  STRING name = Text(distributor, "DistributorCertificate");
  // Blanks and tabs are stripped, so a value made of blanks alone counts as no certificate.
  name.Strip('B', " \t");
  return name;
}

// The folder part of a path, with its last separator; empty for a bare name.
STRING FolderOf(const STRING& path) {
  // The scan runs from the end to find the last separator. "C:\dist\a.cfg" gives "C:\dist\", while
  // "a.cfg" gives an empty folder, so the path is then the bare certificate name.
  for (int i = path.StrLen - 1; i >= 0; --i)
    if (path.Buffer[i] == '\\' || path.Buffer[i] == '/' || path.Buffer[i] == ':') return path.Left(i + 1);
  return STRING("");
}

}  // namespace

int SealWithEmail(EMAIL& mail, const char* key, const char* attachmentName) {
  return mail.Seal(key, attachmentName);
}

int SealToCertificateWithEmail(EMAIL& mail, const char* certificateFile) {
  return mail.SealToCertificate(certificateFile);
}

bool HasDistributorCertificate(const STRINGARRAY& distributor) { return CertificateName(distributor).StrLen > 0; }

bool MailOnlyObscured(const STRINGARRAY& order, const STRINGARRAY& distributor) {
  STRING address, server;
  return MailAllowed(Number(order, "UserPayMethod")) &&
         ParseDistributorEmail(Lookup(distributor, "DistributorEmail"), &address, &server) &&
         !HasDistributorCertificate(distributor);
}

bool DistributorCertificatePath(const STRINGARRAY& order, const STRINGARRAY& distributor, STRING* path) {
  STRING name = CertificateName(distributor);
  // Rejecting separators, drive colons and the dot names keeps the certificate in the distributor
  // file's own folder.
  if (name.StrLen == 0 || name.Pos("\\") >= 0 || name.Pos("/") >= 0 || name.Pos(":") >= 0 || name == "." ||
      name == "..") {
    LogPrintf("DistributorCertificate is not a file name beside the distributor file: %s\n", name.Buffer);
    return false;
  }
  *path = FolderOf(Text(order, "DefaultDistributor")) || name;
  return true;
}

int PrepareOrderMail(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& document,
                     TEXTSOURCE texts, const char* key, EMAIL* mail, SEALFUNCTION seal,
                     CERTIFICATESEALFUNCTION sealToCertificate) {
  // The checks run in order, and the first one that fails decides which refusal text is returned.
  if (!MailAllowed(Number(order, "UserPayMethod"))) return LANGSTR::MailRefused;
  STRING address, server;
  if (!ParseDistributorEmail(Lookup(distributor, "DistributorEmail"), &address, &server))
    return LANGSTR::MailNoDistributorAddress;
  *mail = EMAIL(Text(order, "UserEmail").Buffer, address.Buffer, OrderMailSubject(order, texts).Buffer,
                document.Buffer != nullptr ? document.Buffer : "", server.Buffer);
  // The body is filled before sealing, with a null document passed as empty text. Once a
  // certificate is named, a bad name or a failed seal ends here.
  if (HasDistributorCertificate(distributor)) {
    STRING certificate;
    if (!DistributorCertificatePath(order, distributor, &certificate) ||
        sealToCertificate(*mail, certificate.Buffer) != 1)
      return LANGSTR::MailNotSealed;
    return 0;
  }
  if (seal(*mail, key, SealedAttachmentName) != 1) return LANGSTR::MailNotSealed;
  return 0;
}

}  // namespace ORDER
