// The installation folder, made before the first file is extracted into it.
#pragma once

#include "foundation/str.h"

namespace SETUP {

// Makes folder when it is not there yet: its parents as any folder is made
// (OSYS::MakePath), the folder itself plainly inside Program Files (it then
// inherits Program Files' access list), anywhere else with an access list
// like it (OSYS::File::MakeProgramDirectory): users may read and run
// what is installed, not write, so no standard user can put a Setup.exe, a
// SETUPHOOK.DLL or a language library in it for the elevated uninstaller to
// run. A folder that is there already keeps its access list. False (traced)
// when it could not be made.
bool MakeInstallFolder(const STRING& folder);

// Whether folder lies in Program Files (the folder the system's record
// names, not an environment variable the user may set).
bool IsInProgramFiles(const STRING& folder, const STRING& programFiles);

}  // namespace SETUP
