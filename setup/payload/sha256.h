// SHA-256 of bytes given in pieces: the system's (CryptoAPI, advapi32) in the
// product, libgcrypt's in the host build. No operation throws; a hash the
// system could not give reports false from Finish.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace PAYLOAD {

constexpr std::size_t DigestSize = 32;
using DIGEST = std::array<std::uint8_t, DigestSize>;

class SHA256 {
 public:
  SHA256();
  ~SHA256();
  SHA256(const SHA256&) = delete;
  SHA256& operator=(const SHA256&) = delete;

  void Add(const void* data, std::size_t size);
  // The digest of everything added; false when the system gave none.
  bool Finish(DIGEST* digest);

 private:
  void* State = nullptr;
  bool Failed = false;
};

// The digest as 64 lower-case hex digits, and back (false for anything else).
void DigestText(const DIGEST& digest, char (&text)[2 * DigestSize + 1]);
bool ParseDigest(const char* text, DIGEST* digest);

}  // namespace PAYLOAD
