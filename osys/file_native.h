// The platform halves of the file layer (osys/file.h): osys/win32/ over the
// Win32 API, osys/posix/ in the host build. osys/file.cpp puts the test
// seam and the watcher in front of them; nothing else calls them.
#pragma once

#include <cstdint>

#include "foundation/str.h"
#include "osys/file.h"

namespace OSYS::File {

// An open file: the platform's handle (a HANDLE, or a descriptor in the host
// build) and the name it was opened with, for the watcher.
struct OBJECT {
  std::intptr_t Native;
  STRING Name;
};

}  // namespace OSYS::File

namespace OSYS::FileNative {

// Opens name into *native; false on failure.
bool Open(const char* name, File::Access access, File::Share share, unsigned flags, std::intptr_t* native);
int Read(File::Handle file, void* buffer, int count);
bool Write(File::Handle file, const void* buffer, int count);
bool Flush(File::Handle file);
std::int64_t Seek(File::Handle file, std::int64_t offset, File::Origin origin);
std::int64_t Size(File::Handle file);
bool Close(File::Handle file);

bool MakeDirectory(const char* name);
bool MakePrivateDirectory(const char* name);
bool MakeProgramDirectory(const char* name);
STRING AccessRulesOf(const char* name);
bool SetAccessRules(const char* name, const STRING& rules);
bool RemoveEmptyDirectory(const char* name);
bool RemoveFile(const char* name);
std::uint32_t GetAttributes(const char* name);
bool SetAttributes(const char* name, std::uint32_t attributes);
bool SetAttributes(File::Handle file, std::uint32_t attributes);
bool SetModificationTime(const char* name, const LOCALTIME& time);
bool SetModificationTime(File::Handle file, const LOCALTIME& time);
bool SetTimeAndAttributes(File::Handle file, const LOCALTIME& time, std::uint32_t attributes);
bool Status(const char* name, File::STATUS* status);
bool CopyFileTo(const char* from, const char* to, bool failIfExists);
bool Move(const char* from, const char* to);
bool MoveReplacing(const char* from, const char* to);
bool DeleteAtRestart(const char* name);
bool ReplaceAtRestart(const char* from, const char* to);
bool OpensForWriting(const char* name);
STRING AdministratorsTempFolder();

// The halves of HELDFILE: handle is the platform's handle (a HANDLE, or a
// file descriptor in the host build), null when none.
bool HoldFile(const char* path, bool forDeletion, void** handle, File::FILEID* id);
bool HoldNewCopy(const char* from, const char* path, void** handle, File::FILEID* id);
bool DeleteHeld(void* handle, const char* path);
void ReleaseHeld(void* handle);

// The current directory; a null string when it cannot be had.
STRING CurrentDirectory();
bool ChangeDirectory(const char* path);

}  // namespace OSYS::FileNative
