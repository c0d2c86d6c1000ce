// The file-system calls of the path and tree functions: the test seam and
// watcher in front of the file layer and the platform halves.
#include "osys/filesystem.h"

#include <atomic>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

#include "osys/faultseam.h"
#include "osys/file.h"
#include "osys/filesystem_native.h"
#include "osys/osys.h"
#include "osys/platform.h"

namespace OSYS::FileSystem {

namespace {

// One counter for every call that passes CallFails, here and in the directory search alike, so
// FailNthCall(3, code) fails the third such call, whichever function makes it.
FAULTSEAM Seam;
// Atomic, so WatchCalls can swap it while other threads load it in CallFails.
std::atomic<WATCHER> Watcher{nullptr};

}  // namespace

void FailNthCall(int n, unsigned code) { Seam.FailNthCall(n, code); }

WATCHER WatchCalls(WATCHER watcher) { return Watcher.exchange(watcher); }

// The watcher hears of a call before the seam decides, so a call made to fail is still reported,
// and a null path is reported as an empty one. When the seam fires, its code becomes the thread's
// last error, as if the system call had failed.
bool CallFails(const char* call, const char* path) {
  if (WATCHER watcher = Watcher.load()) watcher(call, path != nullptr ? path : "");
  unsigned code = 0;
  if (!Seam.Fails(&code)) return false;
  Platform::SetLastErrorCode(code);
  return true;
}

// The seam comes first in each &&, so a call it fails never reaches the disk. Functions that test
// their names for null before CallFails neither count nor report a null name; this one and
// RemoveFile count and report it.
bool MakeDirectory(const char* name) {
  return !CallFails("CreateDirectoryA", name) && File::MakeDirectory(name);
}

bool MakePrivateDirectory(const char* name) {
  return name != nullptr && !CallFails("CreateDirectoryA", name) && FileSystemNative::MakePrivateDirectory(name);
}

bool MakeProgramDirectory(const char* name) {
  return name != nullptr && !CallFails("CreateDirectoryA", name) && FileSystemNative::MakeProgramDirectory(name);
}

bool RemoveEmptyDirectory(const char* name) {
  return name != nullptr && !CallFails("RemoveDirectoryA", name) && FileSystemNative::RemoveEmptyDirectory(name);
}

bool RemoveFile(const char* name) { return !CallFails("DeleteFileA", name) && File::Remove(name); }

bool SetAttributes(const char* name, std::uint32_t attributes) {
  return !CallFails("SetFileAttributesA", name) && File::SetAttributes(name, attributes);
}

bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  return from != nullptr && to != nullptr && !CallFails("CopyFileA", from) &&
         FileSystemNative::CopyFileTo(from, to, failIfExists);
}

bool MoveReplacing(const char* from, const char* to) {
  return from != nullptr && to != nullptr && !CallFails("MoveFileExA", from) &&
         FileSystemNative::MoveReplacing(from, to);
}

bool DeleteAtRestart(const char* name) {
  return name != nullptr && *name != 0 && !CallFails("MoveFileExA", name) && FileSystemNative::DeleteAtRestart(name);
}

bool ReplaceAtRestart(const char* from, const char* to) {
  return from != nullptr && to != nullptr && !CallFails("MoveFileExA", from) &&
         FileSystemNative::ReplaceAtRestart(from, to);
}

bool OpensForWriting(const char* name) {
  return name != nullptr && *name != 0 && !CallFails("CreateFileA", name) && FileSystemNative::OpensForWriting(name);
}

// Neither counted by the seam nor reported to the watcher.
STRING AdministratorsTempFolder() { return FileSystemNative::AdministratorsTempFolder(); }

// Eight hex digits, a dot and sixteen hex digits: Volume 0x1A and Index 0x2B give
// "0000001a.000000000000002b", 25 characters.
STRING FileIdText(const FILEID& id) {
  STRING text;
  text.Format("%08" PRIx32 ".%016" PRIx64, id.Volume, id.Index);
  return text;
}

// The length, the dot and every digit are checked before sscanf, whose %x would also take a sign,
// a "0x" prefix or fewer digits. Only the exact 25-character form parses, with hex digits in
// either case, and *id is written only on success.
bool ParseFileId(const char* text, FILEID* id) {
  if (text == nullptr || std::strlen(text) != 25 || text[8] != '.') return false;
  for (int i = 0; i < 25; ++i)
    if (i != 8 && std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  FILEID parsed;
  if (std::sscanf(text, "%8" SCNx32 ".%16" SCNx64, &parsed.Volume, &parsed.Index) != 2) return false;
  *id = parsed;
  return true;
}

HELDFILE::~HELDFILE() { Close(); }

// Only the handle moves; other keeps copies of the identity and name but is no longer held.
HELDFILE::HELDFILE(HELDFILE&& other) noexcept
    : Handle(std::exchange(other.Handle, nullptr)), Identity(other.Identity), Name(other.Name) {}

// Without this guard, Close would release the handle before it could be taken over.
HELDFILE& HELDFILE::operator=(HELDFILE&& other) noexcept {
  if (this != &other) {
    Close();
    Handle = std::exchange(other.Handle, nullptr);
    Identity = other.Identity;
    Name = other.Name;
  }
  return *this;
}

bool HELDFILE::Open(const char* path, bool forDeletion) {
  // Closed first, so a failed Open leaves nothing held; Name changes only on success.
  Close();
  if (path == nullptr || CallFails("CreateFileA", path)) return false;
  if (!FileSystemNative::HoldFile(path, forDeletion, &Handle, &Identity)) return false;
  Name = STRING(path);
  return true;
}

bool HELDFILE::CreateCopyOf(const char* from, const char* path) {
  Close();
  if (from == nullptr || path == nullptr || CallFails("CreateFileA", path)) return false;
  if (!FileSystemNative::HoldNewCopy(from, path, &Handle, &Identity)) return false;
  Name = STRING(path);
  return true;
}

bool HELDFILE::Delete() {
  // With nothing held the result is ErrorInvalidHandle, and the seam does not count the call.
  if (Handle == nullptr) {
    Platform::SetLastErrorCode(ErrorInvalidHandle);
    return false;
  }
  if (CallFails("SetFileInformationByHandle", Name.Buffer)) return false;
  bool deleted = FileSystemNative::DeleteHeld(Handle, Name.Buffer);
  // The error of DeleteHeld is kept across Close, which could change it; on failure the file stays
  // held.
  unsigned error = Platform::LastError();
  if (deleted) Close();
  Platform::SetLastErrorCode(error);
  return deleted;
}

void HELDFILE::Close() {
  if (Handle != nullptr) FileSystemNative::ReleaseHeld(Handle);
  Handle = nullptr;
}

}  // namespace OSYS::FileSystem
