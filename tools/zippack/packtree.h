// A folder as the members of an archive: every file and every empty folder
// under it, in name order, each planned with its time, read-only bit and
// data as zippack and setupbuild pack them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/zippack/zipwriter.h"

namespace ZIPPACK {

struct TREEENTRY {
  std::string Name;            // relative, "/" between levels, "/" at the end of a folder
  std::filesystem::path Path;  // on this machine
};

// The entries under root in name order; false when root cannot be walked
// or holds a link to a folder (which would not be walked into).
bool CollectTree(const std::filesystem::path& root, std::vector<TREEENTRY>* entries, std::string* error);

// The plan of one entry with method and host: its data (a file's bytes), its
// modification time as MS-DOS local time and its attributes (folder, or
// archive with read-only when the owner may not write). False, with *error,
// when the file cannot be read or is too large for an archive without ZIP64.
bool PlanEntry(const TREEENTRY& entry, METHOD method, unsigned implode_flags, int host, MEMBERPLAN* plan,
               std::string* error);

}  // namespace ZIPPACK
