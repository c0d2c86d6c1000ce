// The first pass of the uninstaller copies itself into the temporary folder
// and starts the copy for the second pass, so that the installation folder's
// own setup.exe and language libraries are not in use while they are
// deleted:
//
//   first pass   "<UninstallPath>\Setup.exe" -remove "KEY"
//                asks, copies setup.exe and every setup*.dll of
//                UninstallPath to TEMP, starts the copy, ends
//   second pass  "<TEMP>\setup.exe" -remove "KEY" -final
//                runs the wizard; its copies are deleted when the system
//                next starts
//
// When the copy cannot be made (TEMP missing, fewer than two libraries, a
// failed copy) the first pass says so and runs the wizard itself.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace SETUP {

// The files to copy into temp, the running program first, then every
// setup*.dll of uninstallPath. False (and the list as far as it got) when
// the copy cannot be made: no program path, temp null or not an existing
// folder, or fewer than two libraries.
bool ListSelfCopy(const char* programPath, const char* uninstallPath, const STRING& temp, DYNARRAY* files);

// Copies every file into folder under its own name, overwriting; all are
// tried. False when any copy failed.
bool CopyIntoFolder(const DYNARRAY& files, const char* folder);

// The second pass's arguments: -remove "KEY" -final. The key is quoted, so a
// key with a blank reaches the second pass as one argument.
STRING SecondPassArguments(const STRING& productKey);

}  // namespace SETUP
