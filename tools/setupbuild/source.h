// What a source folder holds, as setupbuild takes it:
//
//   setup.cfg                 the product's description (required)
//   setup/  or setup.fil      the product's files: a folder packed into
//                             setup.fil, or an archive taken as it is (required)
//   custom/ or custom.fil     the customer's files, likewise (optional)
//   every other file at the top: shipped as it is (licence texts, the
//                             advertising file, SETUPHOOK.DLL, order.cfg ...)
//
// setup.exe and the language libraries come from the build, never from the
// source folder; other folders are not shipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupbuild/diagnostics.h"
#include "tools/zippack/packtree.h"

namespace SETUPBUILD {

// One of the two archives: packed from a folder, taken ready, or absent.
struct ARCHIVESOURCE {
  enum KIND { kAbsent, kFolder, kReady } Kind = kAbsent;
  std::string FileName;                    // "setup.fil", "custom.fil"
  std::filesystem::path Path;              // the folder or the archive
  std::vector<ZIPPACK::TREEENTRY> Entries; // of a folder, in name order
  std::vector<std::string> Members;        // member names, "/" between levels
};

struct SOURCEFOLDER {
  std::filesystem::path Folder;
  std::filesystem::path Cfg;               // setup.cfg, empty when missing
  ARCHIVESOURCE Setup;
  ARCHIVESOURCE Custom;
  std::vector<std::filesystem::path> Files;  // the files shipped as they are, setup.cfg among them

  // The name of a file of the source folder as findings name it: SOURCE as
  // the command line gave it, joined with name.
  std::string Shown(const std::string& name) const;
  // The shipped file of that name, case ignored; empty when there is none.
  std::filesystem::path FindFile(const std::string& name) const;
};

// Looks at the source folder and lists its members; what is missing,
// doubled or unreadable goes into diagnostics. False when the folder
// itself cannot be read.
bool ReadSourceFolder(const std::filesystem::path& folder, SOURCEFOLDER* source, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
