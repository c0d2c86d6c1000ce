// SHA-256 from libgcrypt, for the host build and its tools.
#include <gcrypt.h>

#include <cstring>

#include "setup/payload/sha256.h"

namespace PAYLOAD {

// The library is initialised once per process; when that or opening the hash fails, Failed makes
// Add do nothing and Finish return false.
SHA256::SHA256() {
  static const bool ready = gcry_check_version(nullptr) != nullptr;
  gcry_md_hd_t handle = nullptr;
  Failed = !ready || gcry_md_open(&handle, GCRY_MD_SHA256, 0) != 0;
  State = handle;
}

SHA256::~SHA256() {
  if (State != nullptr) gcry_md_close(static_cast<gcry_md_hd_t>(State));
}

void SHA256::Add(const void* data, std::size_t size) {
  if (!Failed) gcry_md_write(static_cast<gcry_md_hd_t>(State), data, size);
}

bool SHA256::Finish(DIGEST* digest) {
  if (Failed) return false;
  // Copies the 32-byte SHA-256 result out of the handle, which the destructor closes.
  const unsigned char* result = gcry_md_read(static_cast<gcry_md_hd_t>(State), GCRY_MD_SHA256);
  if (result == nullptr) return false;
  std::memcpy(digest->data(), result, digest->size());
  return true;
}

}  // namespace PAYLOAD
