/*
 * Converts a SEAL to and from the 64-byte little-endian layout in the header's table; the digest
 * fills bytes 32 to 63, so SealOf(SealBytes(s)) gives s back.
 */
#include "setup/payload/seal.h"

#include <cstring>

#include "setup/payload/bytes.h"

namespace PAYLOAD {

void SealBytes(const SEAL& seal, std::uint8_t (&bytes)[SealSize]) {
  // Zeroed first, so no stale byte remains in the output.
  std::memset(bytes, 0, sizeof bytes);
  Put32(bytes + 0, seal.Version);
  Put32(bytes + 4, seal.Reserved);
  Put64(bytes + 8, seal.ManifestOffset);
  Put64(bytes + 16, seal.ManifestLength);
  Put64(bytes + 24, seal.PayloadEnd);
  std::memcpy(bytes + 32, seal.ManifestHash.data(), DigestSize);
}

SEAL SealOf(const std::uint8_t (&bytes)[SealSize]) {
  SEAL seal;
  seal.Version = Get32(bytes + 0);
  seal.Reserved = Get32(bytes + 4);
  seal.ManifestOffset = Get64(bytes + 8);
  seal.ManifestLength = Get64(bytes + 16);
  seal.PayloadEnd = Get64(bytes + 24);
  std::memcpy(seal.ManifestHash.data(), bytes + 32, DigestSize);
  return seal;
}

}  // namespace PAYLOAD
