// The manifest of a one-file setup.exe's payload: one line for each file it
// carries, with where its bytes lie in setup.exe, how many there are and
// their SHA-256, in plain ASCII text with CR LF line ends:
//
//   Korvex setup payload 1
//   F 0000000000000000 0000000000000000 <64 hex digits> setup.cfg
//   A 0000000000000000 0000000000000000 <64 hex digits> setup.fil
//
// Kind F is a file that setup writes into its private folder before it is
// used; kind A an archive the engine reads in place from setup.exe. Offset
// and length are 16 hex digits each. Names are plain file names (no folder,
// no drive, no device), each used once, without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/str.h"
#include "setup/payload/sha256.h"

namespace PAYLOAD {

enum class ENTRYKIND { File, Archive };

struct ENTRY {
  ENTRYKIND Kind = ENTRYKIND::File;
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;
  DIGEST Hash{};
  STRING Name;
};

using MANIFEST = std::vector<ENTRY>;

// The largest manifest setup reads, and the most entries it takes.
constexpr std::uint64_t ManifestLimit = 1u << 20;
constexpr std::size_t EntryLimit = 4096;

STRING ComposeManifest(const MANIFEST& manifest);

// Reads a manifest; every entry must lie in [0, end). False, with the
// reason in problem, for anything else: a damaged line, a name that is not
// plain or is there twice, an entry outside, too many entries.
bool ParseManifest(const char* text, std::size_t size, std::uint64_t end, MANIFEST* manifest, STRING* problem);

// A name setup may write into its own folder as it stands: 1 to 100
// printable ASCII characters, none of \ / : * ? " < > |, not "." or "..",
// no blank or dot at the end, and no device name (CON, NUL, COM1 ...).
bool IsPlainEntryName(const char* name);

// The index of the entry named name (without regard to case), or -1.
int FindEntry(const MANIFEST& manifest, const char* name);

}  // namespace PAYLOAD
