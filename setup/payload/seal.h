// The seal: 64 bytes in a section of setup.exe's own (".payseal") that say
// whether the file carries a payload, where its manifest lies and what the
// manifest's SHA-256 is. A plain setup.exe has an empty seal (version 1,
// every other field 0); the one-file writer fills it in before the file is
// signed, so the signature covers it, and the program reads it from its
// own image in memory, never from a file someone could swap.
//
//   offset  size  field
//   0       4     version (1)
//   4       4     reserved (0)
//   8       8     manifest offset in the file
//   16      8     manifest length
//   24      8     payload end: the file's length before any signature
//   32      32    SHA-256 of the manifest
//
// All numbers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "setup/payload/sha256.h"

namespace PAYLOAD {

constexpr char SealSectionName[] = ".payseal";
constexpr std::size_t SealSize = 64;
constexpr std::uint32_t SealVersion = 1;

struct SEAL {
  std::uint32_t Version = SealVersion;
  std::uint32_t Reserved = 0;
  std::uint64_t ManifestOffset = 0;
  std::uint64_t ManifestLength = 0;
  std::uint64_t PayloadEnd = 0;
  DIGEST ManifestHash{};

  bool CarriesPayload() const { return ManifestOffset != 0 || ManifestLength != 0 || PayloadEnd != 0; }
};

void SealBytes(const SEAL& seal, std::uint8_t (&bytes)[SealSize]);
SEAL SealOf(const std::uint8_t (&bytes)[SealSize]);

// The running program's own seal (the product's setup.exe); an empty seal
// in the host build.
SEAL OwnSeal();

}  // namespace PAYLOAD
