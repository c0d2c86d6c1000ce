// SETUPHOOK.DLL of a source folder, read as a Windows library file: setup
// (64-bit) loads it from its own folder and takes the exports "SetupHook"
// and "NewSetupHook"; a library it cannot load, or one with neither export,
// does nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupbuild/diagnostics.h"

namespace SETUPBUILD {

struct LIBRARYFACTS {
  bool IsLibrary = false;        // a PE file marked as a DLL
  unsigned Machine = 0;          // 0x8664 x86-64, 0x14c x86 ...
  std::vector<std::string> Exports;  // exported names
};

// The facts of a library file's bytes; false, with *why, when they are not
// those of a Windows library.
bool ReadLibraryFacts(const std::vector<unsigned char>& bytes, LIBRARYFACTS* facts, std::string* why);

// Checks the hook library at path; findings under shown.
void CheckHookLibrary(const std::filesystem::path& path, const std::string& shown, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
