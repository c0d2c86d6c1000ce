// The facts setupbuild needs of a Windows program or library file (PE):
// whether it is a library, for which processor, the names it exports and
// the ids of its icons. Every field is read inside the file's bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace SETUPBUILD {

constexpr unsigned kMachineAmd64 = 0x8664;

struct PEFACTS {
  bool IsLibrary = false;            // marked as a DLL
  unsigned Machine = 0;              // 0x8664 x86-64, 0x14c x86 ...
  std::vector<std::string> Exports;  // exported names
  std::vector<unsigned> IconIds;     // ids of the icon resources (icon groups) with a number
};

// The facts of a file's bytes; false, with *why, when they are not those of
// a Windows program or library.
bool ReadPeFacts(const std::vector<unsigned char>& bytes, PEFACTS* facts, std::string* why);

// The same of a file; false, with *why, also when it cannot be read.
bool ReadPeFile(const std::filesystem::path& path, PEFACTS* facts, std::string* why);

}  // namespace SETUPBUILD
