// The mail sealed to a certificate: a CMS (S/MIME) enveloped message,
// AES-256 in CBC mode under a fresh key that travels encrypted to the
// recipient certificate's RSA key (PKCS #1 v1.5), so that only the holder of
// that certificate's private key opens it - any S/MIME mail program, or
//
//   openssl cms -decrypt -text -inkey distributor.key -in order.eml
//
// The platform-free half assembles the message; the system's cryptography
// (sealcms_win32.cpp) reads the certificate and does the encryption.
#pragma once

#include "foundation/str.h"

namespace CMS {

// What the platform's half gives for one recipient.
struct ENVELOPE {
  STRING Issuer;        // the certificate's issuer, its DER Name as it stands
  STRING Serial;        // the serial number's DER INTEGER contents
  STRING EncryptedKey;  // the content key encrypted to the recipient, big-endian
  STRING Iv;            // the 16-byte initialisation vector
  STRING Ciphertext;    // the content, padded (PKCS #7) and encrypted
};

// The DER bytes of a certificate file: DER as it is, or the first
// "-----BEGIN CERTIFICATE-----" block of a PEM file decoded. Null when a PEM
// file holds no complete certificate block.
STRING CertificateBytes(const STRING& file);

// The DER ContentInfo of an EnvelopedData for one key-transport recipient.
STRING EnvelopedData(const ENVELOPE& envelope);

// The MIME entity that is sealed: a text/plain part in charset holding the
// document as it is.
STRING InnerEntity(const STRING& document, const char* charset);

// The header lines (each ended by CR LF) of a mail whose text is the
// Base64 of an enveloped message.
extern const char SmimeHeaders[];

// Platform: encrypts content under a new AES-256 key and that key to the
// certificate (DER); false, with a trace line, when it cannot.
bool SealForCertificate(const STRING& certificate, const STRING& content, ENVELOPE* envelope);

}  // namespace CMS
