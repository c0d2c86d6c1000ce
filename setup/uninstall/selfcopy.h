// The first pass of the uninstaller copies itself into the temporary folder
// and starts the copy for the second pass, so that the installation folder's
// own setup.exe and language libraries are not in use while they are
// deleted:
//
//   first pass   "<UninstallPath>\Setup.exe" -remove "KEY"
//                asks, makes a new folder TEMP\setup-<32 random hex
//                digits>, copies setup.exe and every setup*.dll of
//                UninstallPath into it, starts the copy, ends
//   second pass  "<TEMP>\setup-...\setup.exe" -remove "KEY" -final
//                runs the wizard; its folder and the files in it are
//                deleted when the system next starts
//
// The folder's name comes from the system's random source and the folder
// must be new, so nothing planted in TEMP beforehand can be in it when the
// elevated second pass starts. When the copy cannot be made (TEMP missing,
// fewer than two libraries, no random bytes, the folder there already or
// not made, a failed copy) the first pass says so and runs the wizard
// itself.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace SETUP {

// The files to copy into temp, the running program first, then every
// setup*.dll of uninstallPath. False (and the list as far as it got) when
// the copy cannot be made: no program path, temp null or not an existing
// folder, or fewer than two libraries.
bool ListSelfCopy(const char* programPath, const char* uninstallPath, const STRING& temp, DYNARRAY* files);

// The name of the second pass's folder: "setup-" and the bytes in hex.
constexpr int SecondPassRandomBytes = 16;
STRING SecondPassFolderName(const unsigned char (&bytes)[SecondPassRandomBytes]);

// Makes the second pass's new folder under temp with a name from the
// system's random source; false when there were no random bytes or the
// folder could not be made (it already exists, say): nothing is then made.
bool MakeSecondPassFolder(const STRING& temp, STRING* folder);

// The second pass's own folder when programPath lies directly in a folder
// of SecondPassFolderName's form directly under temp; a null string
// otherwise (a local uninstall, or a program the first pass did not copy).
STRING SecondPassFolderOf(const char* programPath, const STRING& temp);

// Registers every file of folder, and then the folder, for deletion when
// the system next starts (OSYS::FileSystem::DeleteAtRestart), each with a
// trace line; the number registered.
int DeleteFolderAtRestart(const char* folder);

// Copies every file into folder under its own name, overwriting; all are
// tried. False when any copy failed.
bool CopyIntoFolder(const DYNARRAY& files, const char* folder);

// The second pass's arguments: -remove "KEY" -final. The key is quoted, so a
// key with a blank reaches the second pass as one argument.
STRING SecondPassArguments(const STRING& productKey);

}  // namespace SETUP
