// A distribution as setupbuild makes it: the files that go beside each
// other in the folder a product is shipped in, by name, and the writer of
// that folder.
//
// The folder holds setup.exe, its language libraries (setupenglish.dll ...),
// setup.cfg, setup.fil and custom.fil (packed here or taken ready), the
// licence texts, the advertising file, SETUPHOOK.DLL and whatever else the
// source folder holds at its top (order.cfg, distributor files, ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace SETUPBUILD {

struct DISTFILE {
  std::string Name;                // in the distribution folder
  std::filesystem::path From;      // copied from here, when Data is not used
  bool InMemory = false;           // Data holds the content (packed archives)
  std::vector<uint8_t> Data;
};

struct DISTRIBUTION {
  std::vector<DISTFILE> Files;  // setup.exe first, then in name order

  const DISTFILE* Find(const std::string& name) const;  // by name, without regard to case
};

// Writes source into the folder output, which must not exist or be empty.
// The files are written into a new folder beside it that takes output's
// name only when every file is complete, so an interrupted run leaves no
// half distribution under that name. False, with *error saying why, when
// output holds anything or a file cannot be read or written; nothing is
// left under output then.
bool WriteDistributionFolder(const DISTRIBUTION& source, const std::filesystem::path& output, std::string* error);

}  // namespace SETUPBUILD
