// The file layer: the platform halves behind one test seam and one watcher
// that every disk call passes.
#include "osys/file.h"

#include <atomic>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "osys/faultseam.h"
#include "osys/file_native.h"
#include "osys/platform.h"

namespace OSYS::File {

namespace {

// One seam counts, and may fail, every call that reaches CallFails. Calls refused by BadName or
// BadHandle never reach it, so they are neither counted nor failed.
FAULTSEAM Seam;
// Swapped and read atomically, so a watcher can be set while other threads make calls; null means
// nobody watches.
std::atomic<WATCHER> Watcher{nullptr};

// Refuses a null name (and an empty one, which would name the current
// folder) before the call is counted.
bool BadName(const char* name) {
  // The error code is set only on refusal; a valid name leaves the last error as it was.
  if (name != nullptr && *name != 0) return false;
  Platform::SetLastErrorCode(ErrorInvalidName);
  return true;
}

// Only a null handle is refused; any other pointer is taken to be an open OBJECT.
bool BadHandle(Handle file) {
  if (file != nullptr) return false;
  Platform::SetLastErrorCode(ErrorInvalidHandle);
  return true;
}

// A name call: refused, failed by the seam, or made.
template <typename CALL>
bool NameCall(const char* call, const char* name, CALL made) {
  // Evaluated left to right: a refused name skips the watcher and the seam, and a seam failure
  // skips the native call, leaving the seam's code as the last error.
  return !BadName(name) && !CallFails(call, name) && made();
}

template <typename CALL>
bool HandleCall(const char* call, Handle file, CALL made) {
  return !BadHandle(file) && !CallFails(call, file->Name.Buffer) && made();
}

}  // namespace

void FailNthCall(int n, unsigned code) { Seam.FailNthCall(n, code); }

// Returns the previous watcher, so a caller can put it back; passing null stops watching.
WATCHER WatchCalls(WATCHER watcher) { return Watcher.exchange(watcher); }

// The watcher hears of every checked call, failing or not, before the seam counts it; a null path
// reaches it as empty text.
bool CallFails(const char* call, const char* path) {
  if (WATCHER watcher = Watcher.load()) watcher(call, path != nullptr ? path : "");
  unsigned code = 0;
  if (!Seam.Fails(&code)) return false;
  Platform::SetLastErrorCode(code);
  return true;
}

// The seam is asked before the native open, so a seam failure leaves no native handle behind. On
// success the OBJECT owns the native handle and a copy of name, which later calls pass to the
// watcher and seam.
Handle Open(const char* name, Access access, Share share, unsigned flags) {
  if (BadName(name) || CallFails("CreateFileA", name)) return nullptr;
  std::intptr_t native = 0;
  if (!FileNative::Open(name, access, share, flags, &native)) return nullptr;
  auto* file = new (std::nothrow) OBJECT{native, STRING(name)};
  // If the object or its name copy could not be allocated, the native handle is closed through a
  // temporary object so it is not left open, and the failure is reported as out of memory.
  if (file == nullptr || file->Name.Buffer == nullptr) {
    OBJECT orphan{native, STRING()};
    FileNative::Close(&orphan);
    delete file;
    Platform::SetLastErrorCode(ErrorNotEnoughMemory);
    return nullptr;
  }
  return file;
}

// Returns the native count, or -1 on a null handle, a negative count or a seam failure. The count
// is checked before the seam, so a bad count is not counted.
int Read(Handle file, void* buffer, int count) {
  if (BadHandle(file)) return -1;
  if (count < 0) {
    Platform::SetLastErrorCode(ErrorInvalidParameter);
    return -1;
  }
  if (CallFails("ReadFile", file->Name.Buffer)) return -1;
  return FileNative::Read(file, buffer, count);
}

bool Write(Handle file, const void* buffer, int count) {
  if (BadHandle(file)) return false;
  if (count < 0) {
    Platform::SetLastErrorCode(ErrorInvalidParameter);
    return false;
  }
  if (CallFails("WriteFile", file->Name.Buffer)) return false;
  // A zero-byte write still passes the seam, so it is counted and can be made to fail, but it
  // never reaches the native layer.
  return count == 0 || FileNative::Write(file, buffer, count);
}

bool Flush(Handle file) {
  return HandleCall("FlushFileBuffers", file, [&] { return FileNative::Flush(file); });
}

// Seek, Tell and Size pass neither the watcher nor the seam, so tests can neither count them nor
// make them fail.
std::int64_t Seek(Handle file, std::int64_t offset, Origin origin) {
  return BadHandle(file) ? -1 : FileNative::Seek(file, offset, origin);
}

std::int64_t Tell(Handle file) { return Seek(file, 0, Origin::Current); }

std::int64_t Size(Handle file) { return BadHandle(file) ? -1 : FileNative::Size(file); }

// Null is a successful no-op. The OBJECT is freed whatever the native close returns, so the handle
// must not be used after either outcome; closing is not counted.
bool Close(Handle file) {
  if (file == nullptr) return true;
  bool closed = FileNative::Close(file);
  delete file;
  return closed;
}

bool MakeDirectory(const char* name) {
  return NameCall("CreateDirectoryA", name, [&] { return FileNative::MakeDirectory(name); });
}

bool MakePrivateDirectory(const char* name) {
  return NameCall("CreateDirectoryA", name, [&] { return FileNative::MakePrivateDirectory(name); });
}

bool MakeProgramDirectory(const char* name) {
  return NameCall("CreateDirectoryA", name, [&] { return FileNative::MakeProgramDirectory(name); });
}

// An empty STRING is the failure result, whether the name was refused or the seam or the native
// call failed.
STRING AccessRulesOf(const char* name) {
  if (BadName(name) || CallFails("GetNamedSecurityInfoA", name)) return STRING();
  return FileNative::AccessRulesOf(name);
}

bool SetAccessRules(const char* name, const STRING& rules) {
  // A null rules text is refused before the name check and the seam, so it is not counted.
  if (rules.Buffer == nullptr) {
    Platform::SetLastErrorCode(ErrorInvalidParameter);
    return false;
  }
  return NameCall("SetNamedSecurityInfoA", name, [&] { return FileNative::SetAccessRules(name, rules); });
}

bool RemoveEmptyDirectory(const char* name) {
  return NameCall("RemoveDirectoryA", name, [&] { return FileNative::RemoveEmptyDirectory(name); });
}

bool RemoveFile(const char* name) {
  return NameCall("DeleteFileA", name, [&] { return FileNative::RemoveFile(name); });
}

std::uint32_t GetAttributes(const char* name) {
  if (BadName(name) || CallFails("GetFileAttributesA", name)) return AttrInvalid;
  return FileNative::GetAttributes(name);
}

bool SetAttributes(const char* name, std::uint32_t attributes) {
  return NameCall("SetFileAttributesA", name, [&] { return FileNative::SetAttributes(name, attributes); });
}

bool SetAttributes(Handle file, std::uint32_t attributes) {
  return HandleCall("SetFileInformationByHandle", file, [&] { return FileNative::SetAttributes(file, attributes); });
}

bool SetModificationTime(const char* name, const LOCALTIME& time) {
  return NameCall("SetFileTime", name, [&] { return FileNative::SetModificationTime(name, time); });
}

bool SetModificationTime(Handle file, const LOCALTIME& time) {
  return HandleCall("SetFileTime", file, [&] { return FileNative::SetModificationTime(file, time); });
}

bool SetTimeAndAttributes(Handle file, const LOCALTIME& time, std::uint32_t attributes) {
  return HandleCall("SetFileInformationByHandle", file,
                    [&] { return FileNative::SetTimeAndAttributes(file, time, attributes); });
}

// Each call costs one counted GetFileAttributesA, and any failure, one made by the seam included,
// reads as absent.
bool Exists(const char* name) { return GetAttributes(name) != AttrInvalid; }

bool IsDirectory(const char* name) {
  std::uint32_t attributes = GetAttributes(name);
  return attributes != AttrInvalid && (attributes & AttrDirectory) != 0;
}

bool Status(const char* name, STATUS* status) {
  if (status == nullptr) {
    Platform::SetLastErrorCode(ErrorInvalidParameter);
    return false;
  }
  return NameCall("GetFileAttributesExA", name, [&] { return FileNative::Status(name, status); });
}

bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  // The destination name is checked first, but only the source name goes to the watcher and the
  // seam, so the call counts once, under the source.
  return !BadName(to) && NameCall("CopyFileA", from, [&] { return FileNative::CopyFileTo(from, to, failIfExists); });
}

bool Move(const char* from, const char* to) {
  return !BadName(to) && NameCall("MoveFileExA", from, [&] { return FileNative::Move(from, to); });
}

bool MoveReplacing(const char* from, const char* to) {
  return !BadName(to) && NameCall("MoveFileExA", from, [&] { return FileNative::MoveReplacing(from, to); });
}

bool DeleteAtRestart(const char* name) {
  return NameCall("MoveFileExA", name, [&] { return FileNative::DeleteAtRestart(name); });
}

bool ReplaceAtRestart(const char* from, const char* to) {
  return !BadName(to) && NameCall("MoveFileExA", from, [&] { return FileNative::ReplaceAtRestart(from, to); });
}

bool OpensForWriting(const char* name) {
  return NameCall("CreateFileA", name, [&] { return FileNative::OpensForWriting(name); });
}

// Goes straight to the native layer, past the watcher and the seam.
STRING AdministratorsTempFolder() { return FileNative::AdministratorsTempFolder(); }

// Volume as 8 hex digits, a dot, then the index as 16, always 25 characters: volume 0x1A with
// index 0x2B gives 0000001a.000000000000002b.
STRING FileIdText(const FILEID& id) {
  STRING text;
  text.Format("%08" PRIx32 ".%016" PRIx64, id.Volume, id.Index);
  return text;
}

bool ParseFileId(const char* text, FILEID* id) {
  // Only the exact form FileIdText writes is accepted: 25 characters, a dot at index 8, and a hex
  // digit (either case) everywhere else. The sscanf widths then split the text, and id is written
  // only when both fields parse.
  if (text == nullptr || std::strlen(text) != 25 || text[8] != '.') return false;
  for (int i = 0; i < 25; ++i)
    if (i != 8 && std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  FILEID parsed;
  if (std::sscanf(text, "%8" SCNx32 ".%16" SCNx64, &parsed.Volume, &parsed.Index) != 2) return false;
  *id = parsed;
  return true;
}

HELDFILE::~HELDFILE() { Close(); }

// The source's handle is taken and set to null, so only one object releases it; the identity and
// name are copied.
HELDFILE::HELDFILE(HELDFILE&& other) noexcept
    : Handle(std::exchange(other.Handle, nullptr)), Identity(other.Identity), Name(other.Name) {}

// This object's own handle is released first; self-assignment changes nothing.
HELDFILE& HELDFILE::operator=(HELDFILE&& other) noexcept {
  if (this != &other) {
    Close();
    Handle = std::exchange(other.Handle, nullptr);
    Identity = other.Identity;
    Name = other.Name;
  }
  return *this;
}

// Any handle already held is released first, even when the new open then fails; Name changes only
// on success.
bool HELDFILE::Open(const char* path, bool forDeletion) {
  Close();
  if (BadName(path) || CallFails("CreateFileA", path)) return false;
  if (!FileNative::HoldFile(path, forDeletion, &Handle, &Identity)) return false;
  Name = STRING(path);
  return true;
}

// Both names are checked, but the watcher and the seam see only the destination path.
bool HELDFILE::CreateCopyOf(const char* from, const char* path) {
  Close();
  if (BadName(from) || BadName(path) || CallFails("CreateFileA", path)) return false;
  if (!FileNative::HoldNewCopy(from, path, &Handle, &Identity)) return false;
  Name = STRING(path);
  return true;
}

// The native delete's error is saved before Close, whose release could change the last error, and
// restored afterwards. The handle is released only when the deletion succeeded, so a failed delete
// keeps the file held.
bool HELDFILE::Delete() {
  if (Handle == nullptr) {
    Platform::SetLastErrorCode(ErrorInvalidHandle);
    return false;
  }
  if (CallFails("SetFileInformationByHandle", Name.Buffer)) return false;
  bool deleted = FileNative::DeleteHeld(Handle, Name.Buffer);
  unsigned error = Platform::LastError();
  if (deleted) Close();
  Platform::SetLastErrorCode(error);
  return deleted;
}

// Once Handle is null, further calls do nothing; the release is not counted by the seam.
void HELDFILE::Close() {
  if (Handle != nullptr) FileNative::ReleaseHeld(Handle);
  Handle = nullptr;
}

}  // namespace OSYS::File
