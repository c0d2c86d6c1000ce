// SETUPHOOK.DLL of a source folder, read as a Windows library file: setup
// (64-bit) loads it from its own folder and takes the exports "SetupHook"
// and "NewSetupHook"; a library it cannot load, or one with neither export,
// does nothing.
#pragma once

#include <filesystem>
#include <string>

#include "tools/setupbuild/diagnostics.h"

namespace SETUPBUILD {

// Checks the hook library at path; findings under shown.
void CheckHookLibrary(const std::filesystem::path& path, const std::string& shown, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
