// SHA-256 from the system's CryptoAPI (advapi32, a library the system
// always loads from its own folder: bcrypt.dll would be searched for beside
// the program first, where a download folder may hold anyone's). The
// provider is acquired once for the process.
#include <windows.h>
#include <wincrypt.h>

#include "setup/payload/sha256.h"

namespace PAYLOAD {

namespace {

HCRYPTPROV Provider() {
  static HCRYPTPROV provider = [] {
    HCRYPTPROV acquired = 0;
    if (!::CryptAcquireContextA(&acquired, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
      return HCRYPTPROV{};
    return acquired;
  }();
  return provider;
}

}  // namespace

SHA256::SHA256() {
  HCRYPTPROV provider = Provider();
  HCRYPTHASH hash = 0;
  Failed = provider == 0 || !::CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash);
  State = reinterpret_cast<void*>(hash);
}

SHA256::~SHA256() {
  if (State != nullptr) ::CryptDestroyHash(reinterpret_cast<HCRYPTHASH>(State));
}

void SHA256::Add(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  // CryptHashData takes a 32-bit length.
  while (!Failed && size > 0) {
    DWORD piece = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    Failed = !::CryptHashData(reinterpret_cast<HCRYPTHASH>(State), bytes, piece, 0);
    bytes += piece;
    size -= piece;
  }
}

bool SHA256::Finish(DIGEST* digest) {
  if (Failed) return false;
  DWORD size = static_cast<DWORD>(digest->size());
  Failed = !::CryptGetHashParam(reinterpret_cast<HCRYPTHASH>(State), HP_HASHVAL, digest->data(), &size, 0) ||
           size != digest->size();
  return !Failed;
}

}  // namespace PAYLOAD
