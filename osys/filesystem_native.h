// The platform halves of the file-system calls (osys/filesystem.h) that the
// file layer does not already offer, and of the directory search (FINDFILE).
// osys/filesystem.cpp puts the test seam in front of them.
#pragma once

#include <cstdint>

#include "foundation/str.h"
#include "osys/filesystem.h"

namespace OSYS::FileSystemNative {

bool MakePrivateDirectory(const char* name);
bool MakeProgramDirectory(const char* name);
bool RemoveEmptyDirectory(const char* name);
bool CopyFileTo(const char* from, const char* to, bool failIfExists);
bool MoveReplacing(const char* from, const char* to);
bool DeleteAtRestart(const char* name);
bool ReplaceAtRestart(const char* from, const char* to);
bool OpensForWriting(const char* name);
STRING AdministratorsTempFolder();
// The halves of HELDFILE: handle is the platform's handle (a HANDLE, or a
// file descriptor in the host build), null when none.
bool HoldFile(const char* path, bool forDeletion, void** handle, FileSystem::FILEID* id);
bool HoldNewCopy(const char* from, const char* path, void** handle, FileSystem::FILEID* id);
bool DeleteHeld(void* handle, const char* path);
void ReleaseHeld(void* handle);
// The current directory; a null string when it cannot be had.
STRING CurrentDirectory();
bool ChangeDirectory(const char* path);

}  // namespace OSYS::FileSystemNative
