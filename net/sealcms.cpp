// EMAIL::SealToCertificate and the DER of a CMS enveloped message.
#include "net/sealcms.h"

#include <cstring>
#include <initializer_list>

#include "foundation/log.h"
#include "net/email.h"
#include "net/mailfields.h"

namespace CMS {

namespace {

// DER identifier bytes. TagExplicit0 is the constructed context tag [0] that wraps the
// EnvelopedData in its ContentInfo, and TagImplicit0 is the primitive context tag [0] that
// replaces the OCTET STRING tag of the ciphertext.
constexpr unsigned char TagInteger = 0x02;
constexpr unsigned char TagOctetString = 0x04;
constexpr unsigned char TagNull = 0x05;
constexpr unsigned char TagOid = 0x06;
constexpr unsigned char TagSequence = 0x30;
constexpr unsigned char TagSet = 0x31;
constexpr unsigned char TagExplicit0 = 0xA0;
constexpr unsigned char TagImplicit0 = 0x80;

// Object identifiers, as their DER contents.
constexpr char OidEnvelopedData[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x03";  // 1.2.840.113549.1.7.3
constexpr char OidData[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x01";           // 1.2.840.113549.1.7.1
constexpr char OidRsaEncryption[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x01\x01";  // 1.2.840.113549.1.1.1
constexpr char OidAes256Cbc[] = "\x60\x86\x48\x01\x65\x03\x04\x01\x2A";      // 2.16.840.1.101.3.4.1.42

constexpr char PemBegin[] = "-----BEGIN CERTIFICATE-----";
constexpr char PemEnd[] = "-----END CERTIFICATE-----";

// Built from an explicit length rather than as C text, so the contents may hold zero bytes, as DER
// lengths, integers and ciphertext do.
STRING Bytes(const char* bytes, int length) {
  STRING s;
  s.Make(length, bytes);
  return s;
}

// One DER element: tag, definite length, contents.
STRING Element(unsigned char tag, const STRING& contents) {
  // The tag becomes the first byte of the element, taken from a one-byte buffer.
  STRING out = Bytes(reinterpret_cast<const char*>(&tag), 1);
  int n = contents.StrLen;
  char length[5];
  int size = 0;
  // Lengths below 128 take the short form, one byte. Longer ones take 0x80 plus the count of
  // length bytes, then the length big-endian: 300 (0x12C) gives 0x82 0x01 0x2C. Five bytes cover
  // the count byte and up to four length bytes.
  if (n < 0x80) {
    length[size++] = static_cast<char>(n);
  } else {
    int digits = n > 0xFFFFFF ? 4 : n > 0xFFFF ? 3 : n > 0xFF ? 2 : 1;
    length[size++] = static_cast<char>(0x80 | digits);
    for (int i = digits - 1; i >= 0; --i) length[size++] = static_cast<char>((n >> (8 * i)) & 0xFF);
  }
  out.Append(length, size);
  out.Append(contents);
  return out;
}

// The parts one after the other, byte for byte (|| stops at a zero byte).
STRING Join(std::initializer_list<STRING> parts) {
  STRING out = Bytes("", 0);
  for (const STRING& part : parts) out.Append(part);
  return out;
}

// strlen is enough here because none of the object identifier contents above holds a zero byte.
STRING Oid(const char* contents) { return Element(TagOid, Bytes(contents, static_cast<int>(std::strlen(contents)))); }

// The value has one content byte, so only small versions such as 0 fit.
STRING SmallInteger(char value) { return Element(TagInteger, Bytes(&value, 1)); }

// A KeyTransRecipientInfo: version 0 with the recipient named by issuer and serial. The issuer is
// already a DER Name, so it is joined unchanged, while the serial's contents get their INTEGER tag
// here. Then come rsaEncryption with NULL parameters and the encrypted key as an OCTET STRING.
STRING KeyTransportRecipient(const ENVELOPE& e) {
  STRING issuerAndSerial = Join({e.Issuer, Element(TagInteger, e.Serial)});
  STRING algorithm = Join({Oid(OidRsaEncryption), Element(TagNull, Bytes("", 0))});
  return Element(TagSequence, Join({SmallInteger(0), Element(TagSequence, issuerAndSerial),
                                    Element(TagSequence, algorithm), Element(TagOctetString, e.EncryptedKey)}));
}

// Content type data, and AES-256-CBC whose parameter is the IV as an OCTET STRING. The ciphertext
// follows under the implicit [0] tag.
STRING EncryptedContentInfo(const ENVELOPE& e) {
  STRING algorithm = Element(TagSequence, Join({Oid(OidAes256Cbc), Element(TagOctetString, e.Iv)}));
  return Element(TagSequence, Join({Oid(OidData), algorithm, Element(TagImplicit0, e.Ciphertext)}));
}

}  // namespace

STRING CertificateBytes(const STRING& file) {
  // A DER file holds zero bytes early on, where the text search ends.
  int begin = file.Pos(PemBegin);
  // No PEM marker means the file is taken as DER and returned whole.
  if (begin < 0) return file;
  begin += static_cast<int>(std::strlen(PemBegin));
  int end = file.Pos(PemEnd, begin);
  // A begin marker without an end marker gives an empty STRING, which the caller rejects as no
  // certificate.
  if (end < 0) return STRING();
  return file.Mid(begin, end - begin).FromBase64();
}

STRING EnvelopedData(const ENVELOPE& envelope) {
  // EnvelopedData version 0 with a SET holding exactly one recipient. It is then wrapped as a
  // ContentInfo whose content sits under the explicit [0] tag.
  STRING enveloped = Element(TagSequence, Join({SmallInteger(0), Element(TagSet, KeyTransportRecipient(envelope)),
                                                EncryptedContentInfo(envelope)}));
  return Element(TagSequence, Join({Oid(OidEnvelopedData), Element(TagExplicit0, enveloped)}));
}

STRING InnerEntity(const STRING& document, const char* charset) {
  // One byte above 127 anywhere in the document is enough for the 8bit transfer encoding;
  // otherwise the part is declared 7bit.
  bool eightBit = false;
  for (int i = 0; i < document.StrLen; ++i)
    if (static_cast<unsigned char>(document.Buffer[i]) > 127) eightBit = true;
  STRING entity = "Content-Type: text/plain; charset=" || STRING(charset) || "\r\nContent-Transfer-Encoding: " ||
                  STRING(eightBit ? "8bit" : "7bit") || "\r\n\r\n";
  entity.Append(document);
  return entity;
}

const char SmimeHeaders[] =
    "Content-Type: application/pkcs7-mime; smime-type=enveloped-data; name=\"smime.p7m\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename=\"smime.p7m\"\r\n";

}  // namespace CMS

int EMAIL::SealToCertificate(const char* certificateFile) {
  STRING file;
  if (certificateFile == nullptr || !file.Load(certificateFile, "rb")) {
    LogPrintf("EMAIL::SealToCertificate: cannot read %s\n", certificateFile != nullptr ? certificateFile : "<NULL>");
    return 0;
  }
  STRING certificate = CMS::CertificateBytes(file);
  // Catches both an empty file and a PEM file without a complete certificate block.
  if (certificate.StrLen <= 0) {
    LogPrintf("EMAIL::SealToCertificate: no certificate in %s\n", certificateFile);
    return 0;
  }
  CMS::ENVELOPE envelope;
  // Body is replaced only after sealing succeeds, so every failure leaves the mail as it was.
  if (!CMS::SealForCertificate(certificate, CMS::InnerEntity(Body, MailCharset()), &envelope)) return 0;
  Body = CMS::EnvelopedData(envelope).ToBase64(true);
  // The old body headers are overwritten, and the S/MIME headers describe the Base64 body.
  BodyHeaders = CMS::SmimeHeaders;
  return 1;
}
