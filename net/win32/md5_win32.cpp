// MD5 through the system's CryptoAPI (advapi32): a verify-only context of
// the base provider, which every Windows has.
#include <windows.h>
#include <wincrypt.h>

#include "foundation/log.h"
#include "net/md5.h"

// Returns false when any CryptoAPI step fails or the hash comes back shorter or longer than
// MD5_DIGESTSIZE; the verify-only context needs no key container, so nothing is left behind on
// disk.
bool PlatformMD5(const char* bytes, int length, unsigned char digest[MD5_DIGESTSIZE]) {
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
    LogPrintf("PlatformMD5: CryptAcquireContext failed (%lu)\n", GetLastError());
    return false;
  }
  HCRYPTHASH hash = 0;
  DWORD size = MD5_DIGESTSIZE;
  // The && chain stops at the first failing call, so GetLastError below reports that call; size
  // starts as the digest's capacity and CryptGetHashParam replaces it with the bytes it wrote.
  bool done = CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) &&
              CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes), static_cast<DWORD>(length), 0) &&
              CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) && size == MD5_DIGESTSIZE;
  if (!done) LogPrintf("PlatformMD5: the system's MD5 failed (%lu)\n", GetLastError());
  // The hash exists only if CryptCreateHash succeeded; the context is released on every path after
  // it was acquired.
  if (hash != 0) CryptDestroyHash(hash);
  CryptReleaseContext(provider, 0);
  return done;
}
