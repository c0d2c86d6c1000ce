// The check of a one-file setup.exe's payload against its manifest, before
// anything of it is used: the file ends where its seal says (a download cut
// short, or lengthened, is found here), the manifest has the SHA-256 the
// seal gives, and each entry has the SHA-256 the manifest gives. The file
// is read in blocks of 1 MiB, once from start to end.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/str.h"
#include "osys/file.h"
#include "setup/payload/manifest.h"
#include "setup/payload/seal.h"

namespace PAYLOAD {

constexpr std::size_t ReadBlock = 1u << 20;

struct PAYLOADCHECK {
  STRING Container;
  MANIFEST Manifest;               // empty when the manifest could not be trusted
  std::vector<bool> EntryIntact;   // one for each entry of Manifest
  STRING Problem;                  // what is wrong, in English for the log; null when nothing is

  bool Intact() const { return Problem.Buffer == nullptr; }
  // True when the entry named name is there and its bytes are as built.
  bool EntryIsIntact(const char* name) const;
};

// Checks the payload that seal describes in the file container (the
// running setup.exe). True when everything is as built; otherwise false
// with check->Problem said, and the entries that are intact all the same
// marked (so that the refusal can still be said in the user's language).
bool CheckPayload(const char* container, const SEAL& seal, PAYLOADCHECK* check);

// The SHA-256 of length bytes at offset of an open file; false when they
// cannot all be read.
bool HashRange(OSYS::File::Handle file, std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& buffer,
               DIGEST* digest);

}  // namespace PAYLOAD
