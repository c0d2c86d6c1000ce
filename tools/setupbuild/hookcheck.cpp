#include "tools/setupbuild/hookcheck.h"

#include <algorithm>

#include "tools/setupbuild/pefile.h"

namespace SETUPBUILD {

void CheckHookLibrary(const std::filesystem::path& path, const std::string& shown, DIAGNOSTICS* diagnostics) {
  PEFACTS facts;
  std::string why;
  if (!ReadPeFile(path, &facts, &why)) {
    diagnostics->Error(shown, 0, "", why + "; setup cannot load it");
    return;
  }
  if (!facts.IsLibrary) {
    diagnostics->Error(shown, 0, "", "a program, not a library; setup cannot load it");
    return;
  }
  if (facts.Machine != kMachineAmd64) {
    diagnostics->Error(shown, 0, "", "not a 64-bit x86 library; the 64-bit setup.exe cannot load it");
    return;
  }
  auto exported = [&](const char* name) { return std::find(facts.Exports.begin(), facts.Exports.end(), name) != facts.Exports.end(); };
  const bool setupHook = exported("SetupHook"), newSetupHook = exported("NewSetupHook");
  // With only SetupHook exported the warning reads "exports no 'NewSetupHook'; setup calls only
  // 'SetupHook'".
  if (!setupHook && !newSetupHook)
    diagnostics->Error(shown, 0, "", "exports neither 'SetupHook' nor 'NewSetupHook'; setup would call nothing of it");
  else if (!setupHook || !newSetupHook)
    diagnostics->Warning(shown, 0, "", std::string("exports no '") + (setupHook ? "NewSetupHook" : "SetupHook") +
                                           "'; setup calls only '" + (setupHook ? "SetupHook" : "NewSetupHook") + "'");
}

}  // namespace SETUPBUILD
