// MD5 through libgcrypt (host build).
#include <gcrypt.h>

#include "net/gcryptinit.h"
#include "net/md5.h"

bool PlatformMD5(const char* bytes, int length, unsigned char digest[MD5_DIGESTSIZE]) {
  EnsureGcrypt();
  gcry_md_hash_buffer(GCRY_MD_MD5, digest, bytes, static_cast<std::size_t>(length));
  // Success is always reported, because gcry_md_hash_buffer returns no status.
  return true;
}
