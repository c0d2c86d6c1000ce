// SHA-256 from the system's CNG provider. The provider is opened once for the
// process; each hash has its object buffer of the size the provider asks for
// (Windows 7 wants one).
#include <windows.h>
#include <bcrypt.h>

#include <new>
#include <vector>

#include "setup/payload/sha256.h"

namespace PAYLOAD {

namespace {

struct HASHSTATE {
  BCRYPT_HASH_HANDLE Hash = nullptr;
  std::vector<UCHAR> Object;
};

BCRYPT_ALG_HANDLE Provider() {
  static BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return BCRYPT_ALG_HANDLE{};
    return opened;
  }();
  return provider;
}

}  // namespace

SHA256::SHA256() {
  BCRYPT_ALG_HANDLE provider = Provider();
  auto* state = new (std::nothrow) HASHSTATE;
  DWORD size = 0;
  ULONG got = 0;
  Failed = provider == nullptr || state == nullptr ||
           !BCRYPT_SUCCESS(::BCryptGetProperty(provider, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&size),
                                               sizeof size, &got, 0));
  if (!Failed) {
    state->Object.resize(size);
    Failed = !BCRYPT_SUCCESS(::BCryptCreateHash(provider, &state->Hash, state->Object.data(), size, nullptr, 0, 0));
  }
  State = state;
}

SHA256::~SHA256() {
  auto* state = static_cast<HASHSTATE*>(State);
  if (state != nullptr && state->Hash != nullptr) ::BCryptDestroyHash(state->Hash);
  delete state;
}

void SHA256::Add(const void* data, std::size_t size) {
  auto* state = static_cast<HASHSTATE*>(State);
  const auto* bytes = static_cast<const UCHAR*>(data);
  // BCryptHashData takes a 32-bit length.
  while (!Failed && size > 0) {
    ULONG piece = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
    Failed = !BCRYPT_SUCCESS(::BCryptHashData(state->Hash, const_cast<PUCHAR>(bytes), piece, 0));
    bytes += piece;
    size -= piece;
  }
}

bool SHA256::Finish(DIGEST* digest) {
  auto* state = static_cast<HASHSTATE*>(State);
  if (Failed) return false;
  Failed = !BCRYPT_SUCCESS(::BCryptFinishHash(state->Hash, digest->data(), static_cast<ULONG>(digest->size()), 0));
  return !Failed;
}

}  // namespace PAYLOAD
