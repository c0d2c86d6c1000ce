// A folder of the source packed into an archive with our packer, as zippack
// packs it: each file deflated, or stored when deflating does not make it
// smaller; times, read-only bits and empty folders kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/setupbuild/source.h"

namespace SETUPBUILD {

// The archive of archive.Entries into *bytes; false, with *error, when a
// file cannot be read or the whole needs ZIP64.
bool PackFolder(const ARCHIVESOURCE& archive, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace SETUPBUILD
