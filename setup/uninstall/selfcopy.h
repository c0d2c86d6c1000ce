// The first pass of the uninstaller copies itself into the temporary folder
// and starts the copy for the second pass, so that the installation folder's
// own setup.exe and libraries can be deleted:
//
//   first pass   "<UninstallPath>\Setup.exe" -remove "KEY" [switches]
//                asks (not with /SILENT), makes a new folder
//                TEMP\setup-<32 random hex digits>, copies setup.exe and
//                every setup*.dll of UninstallPath into it, starts the
//                copy, waits for its result and ends with it
//   second pass  "<TEMP>\setup-...\setup.exe" -remove "KEY" -final
//                -held "FILES" [switches] -handback CHANNEL
//                runs the wizard (or, with /SILENT, the removal alone),
//                hands its exit code back to the first pass, which waits
//                for it and ends with that code, then deletes FILES (the
//                first pass's executable and libraries, in use until it
//                ended); its own folder and the files in it are deleted
//                when the system next starts
//
// The folder's name comes from the system's random source, the folder must
// be new and only the user (with the system and the administrators) can
// reach it; an elevated first pass makes it in the Windows folder's Temp,
// where a standard user cannot rename it. The folder and each copy are held
// open from their making until the second pass has handed its result back,
// so that neither can be renamed or replaced meanwhile, and the second pass
// loads only the libraries whose identity the first pass gave it
// (-copies). When the copy cannot be made (TEMP missing,
// fewer than two libraries, no random bytes, the folder there already or
// not made, a failed copy, the copy not started) the first pass says so and
// removes the product itself.
#pragma once

#include <vector>

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "osys/file.h"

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
// system's random source, private to the user (only the system and the
// administrators besides can reach it); false when there were no random
// bytes or the folder could not be made (it already exists, say): nothing is
// then made.
bool MakeSecondPassFolder(const STRING& temp, STRING* folder);

// The second pass's own folder when programPath lies directly in a folder
// of SecondPassFolderName's form directly under temp; a null string
// otherwise (a local uninstall, or a program the first pass did not copy).
STRING SecondPassFolderOf(const char* programPath, const STRING& temp);

// Registers every file of folder, and then the folder, for deletion when
// the system next starts (OSYS::File::DeleteAtRestart), each with a
// trace line; the number registered. A link (the folder, or anything in it)
// is never registered: the deletion at the next start would follow it.
int DeleteFolderAtRestart(const char* folder);

// The folder the second pass's folder is made in: the Windows folder's
// Temp when the process runs as an administrator (no standard user can
// rename or replace what is made there, before the second pass runs or
// before the system's next start deletes it), else TEMP.
STRING SecondPassParent();

// Makes each file's copy in folder under its own name, as a new file
// (one there already is an error), each held from its making on
// (OSYS::File::HELDFILE): no one can replace, rename or change it
// while copies lives. Stops at the first failure; false then.
bool HoldCopiesInFolder(const DYNARRAY& files, const char* folder, std::vector<OSYS::File::HELDFILE>* copies);

// The -copies value: "name=identity|..." of each copy, so that the second
// pass loads only these very files (TrustOnlyTheCopies).
STRING CopiesArgument(const std::vector<OSYS::File::HELDFILE>& copies);

// In the second pass (-final with -copies): from now on only the copies the
// first pass wrote are loaded as libraries (OSYS::LoadOnlyCopies); false when
// the running program itself is not the copy the first pass wrote (it was
// put there by someone else, and must do nothing). True, and nothing
// restricted, without -copies.
bool TrustOnlyTheCopies(const char* programPath);

// The second pass's arguments: -remove "KEY" -final; -copies and its
// value when copies is not null; then, when there are any, -held and the files the first pass holds joined by "|" (its
// executable and libraries in the installation folder: the second pass
// deletes them once the first pass has ended); then each carried switch.
// Every value is quoted, so a key or a path with a blank reaches the second
// pass as one argument.
STRING SecondPassArguments(const STRING& productKey, const STRING& copies, const DYNARRAY& held, const DYNARRAY& carried);

// The first pass's switches that the second pass is given too: /SILENT,
// /REMOVEALL, the language (/LANG...) and the log switches (/LOG...), in
// the order of the argument table.
DYNARRAY CarriedSwitches();

// Of the modules a process has loaded, those inside uninstallPath: the
// files the first pass holds while it waits for the second.
DYNARRAY ModulesInside(const DYNARRAY& modules, const char* uninstallPath);

// The -held value of the second pass's arguments, split again.
DYNARRAY HeldFilesOf(const STRING& heldArgument);

}  // namespace SETUP
