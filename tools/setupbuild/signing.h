// Authenticode signatures through osslsigncode (a separate program, looked
// for on PATH): setupbuild --sign CERT KEY [--timestamp URL].
//
// CERT is a PKCS#12 file (.p12, .pfx) and KEY the file holding its
// password, or CERT a PEM (or DER) certificate chain and KEY its private
// key. The digest is SHA-256; with a timestamp server the signature carries
// an RFC 3161 timestamp, so it stays valid after the certificate expires.
#pragma once

#include <filesystem>
#include <string>

namespace SETUPBUILD {

struct SIGNING {
  std::string Certificate;
  std::string Key;
  std::string TimestampUrl;  // empty: no timestamp
};

// Signs the program or library in into the new file out. False, with
// *error saying why (osslsigncode missing or failing), and out removed.
bool SignFile(const SIGNING& signing, const std::filesystem::path& in, const std::filesystem::path& out,
              std::string* error);

}  // namespace SETUPBUILD
