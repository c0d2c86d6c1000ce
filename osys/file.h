// The file layer: the one door to files and folders. Open, read, write,
// flush, seek and close files; make and remove folders; read and set
// attributes and times; copy, move and find. Every call that reaches the
// disk passes one test seam (FailNthCall, and OSYS::StopAtNthCall of
// osys/faultseam.h) and one watcher (WatchCalls), so a test can fail or end
// the process at any of them. Nothing throws: failures give a null handle,
// false or -1, and leave the Win32 error number in the calling thread's
// last error (OSYS::GetLastError, OSYS::ErrorText), in both builds. Bytes
// go through unchanged; text-mode translation is the caller's.
//
// The names keep clear of the Win32 macros of the same calls
// (CopyFileTo, RemoveFile, RemoveEmptyDirectory), so the <windows.h> of a
// platform half cannot rename them.
#pragma once

#include <cstdint>

#include "foundation/str.h"
#include "osys/faultseam.h"
#include "osys/osys.h"

namespace OSYS::File {

struct OBJECT;
using Handle = OBJECT*;

enum class Access {
  Read,    // an existing file, for reading
  Write,   // created, or truncated when it exists, for writing
  Append,  // opened or created, positioned at its end, for writing
};

// What others may do with the file while it is open. The host build has no
// sharing modes and ignores it.
enum class Share {
  None,       // deny read and write
  Read,       // others may read (deny write)
  ReadWrite,  // others may read and write
};

// Flags of Open.
constexpr unsigned WriteThrough = 1;  // every write goes straight to disk

enum class Origin { Begin, Current, End };

// Attribute bits, with the values of the Win32 attributes. On the host only
// ReadOnly (no write permission) and Directory are kept.
constexpr std::uint32_t AttrReadOnly = 0x01;
constexpr std::uint32_t AttrHidden = 0x02;
constexpr std::uint32_t AttrSystem = 0x04;
constexpr std::uint32_t AttrDirectory = 0x10;
constexpr std::uint32_t AttrArchive = 0x20;
constexpr std::uint32_t AttrNormal = 0x80;
constexpr std::uint32_t AttrInvalid = 0xFFFFFFFFu;

// What GetFileAttributesExA tells of a name. The times are also given whole,
// as file times (100-nanosecond ticks since 1601, UTC), so that they can be
// compared exactly.
struct STATUS {
  std::int64_t Size;
  std::int64_t Modified;  // seconds since 1970 (UTC)
  std::uint32_t Attributes;
  std::uint64_t CreationTicks;
  std::uint64_t WriteTicks;
};

// --- Files -----------------------------------------------------------------

// CreateFileA; null on failure.
Handle Open(const char* name, Access access, Share share = Share::Read, unsigned flags = 0);
// Bytes read (0 at the end of the file), or -1 on failure.
int Read(Handle file, void* buffer, int count);
// True when all count bytes were written.
bool Write(Handle file, const void* buffer, int count);
// FlushFileBuffers (fsync on the host): what was written is on the disk.
bool Flush(Handle file);
// The new position, or -1 on failure.
std::int64_t Seek(Handle file, std::int64_t offset, Origin origin);
std::int64_t Tell(Handle file);
std::int64_t Size(Handle file);
// Closes and frees the handle (a null handle is ignored).
bool Close(Handle file);

// --- Names -----------------------------------------------------------------

// CreateDirectoryA: one folder; its parent must exist.
bool MakeDirectory(const char* name);
// CreateDirectoryA with a protected access list that gives the system and
// the administrators full access and no one else any (when the process does
// not run as an administrator, the user it runs as too): a program of the
// same user that is not elevated cannot reach in. What is made in it
// inherits that. The host build makes it with mode 0700.
bool MakePrivateDirectory(const char* name);
// CreateDirectoryA with a protected access list like Program Files': full
// access for the system and the administrators, reading and running for
// the users, nothing inherited from the parent (whose entries may let users
// write): a standard user cannot put a file in it. What is made in it
// inherits that. The host build makes it with mode 0755.
bool MakeProgramDirectory(const char* name);
// Who may reach a file or folder, as text that SetAccessRules gives to
// another: its access list and whether it inherits from its parent (SDDL
// of GetNamedSecurityInfoA; the mode bits in the host build). A null string
// (and the last error) when it cannot be read.
STRING AccessRulesOf(const char* name);
// SetNamedSecurityInfoA with those rules. What they hold as inherited comes
// from the name's own parent instead: a folder made in the place of one
// moved aside lets in whom the old one let in.
bool SetAccessRules(const char* name, const STRING& rules);
bool RemoveEmptyDirectory(const char* name);  // RemoveDirectoryA
bool RemoveFile(const char* name);            // DeleteFileA

// GetFileAttributesA; AttrInvalid when the name leads nowhere.
std::uint32_t GetAttributes(const char* name);
bool SetAttributes(const char* name, std::uint32_t attributes);  // SetFileAttributesA
// The same for a file open for writing.
bool SetAttributes(Handle file, std::uint32_t attributes);
// The modification time of a file, as a local date and time.
bool SetModificationTime(const char* name, const LOCALTIME& time);
// The same for a file open for writing (no second opening of the file).
bool SetModificationTime(Handle file, const LOCALTIME& time);
// Both for a file open for writing, in one call to the system where it has
// one (a file is written by the thousand, and each call costs).
bool SetTimeAndAttributes(Handle file, const LOCALTIME& time, std::uint32_t attributes);
// The file or folder exists (through GetAttributes).
bool Exists(const char* name);
bool IsDirectory(const char* name);
// GetFileAttributesExA: size, times and attributes by name.
bool Status(const char* name, STATUS* status);

// CopyFileA: with failIfExists an existing target is an error.
bool CopyFileTo(const char* from, const char* to, bool failIfExists);
// MoveFileExA with MOVEFILE_WRITE_THROUGH and no replacing: the file or
// folder from takes the name to, which must not exist (ErrorAlreadyExists
// or ErrorFileExists when it does, and nothing moves). On one volume this is
// a rename: nothing is copied.
bool Move(const char* from, const char* to);
// MoveFileExA with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: the
// file from takes the place of to in one step, whether to exists or not; to
// is never seen half written, and a failure leaves both as they were. Both
// names must be on one volume (a file written beside to).
bool MoveReplacing(const char* from, const char* to);
// MoveFileExA with MOVEFILE_DELAY_UNTIL_REBOOT and no new name: the file is
// deleted when the system next starts (it may be in use until then). Needs
// the rights to write HKEY_LOCAL_MACHINE; the host build has no restart and
// fails with ErrorNotSupported.
bool DeleteAtRestart(const char* name);
// MoveFileExA with MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING:
// from takes the place of to when the system next starts (to may be in use
// until then). from must lie on to's volume. The host build fails with
// ErrorNotSupported.
bool ReplaceAtRestart(const char* from, const char* to);
// True when the existing file can be opened for writing now (CreateFileA,
// OPEN_EXISTING, sharing everything): false for a file a running program
// holds, and for one that is not there. Nothing is changed.
bool OpensForWriting(const char* name);

// The Windows folder's Temp (GetSystemWindowsDirectoryA) when the process
// runs as an administrator: a folder in which a standard user may make
// things but can neither list, rename nor delete what others made, and
// which is not named by the user's environment. A null string otherwise,
// and in the host build.
STRING AdministratorsTempFolder();

// --- Identity and held files -----------------------------------------------

// The identity of a file or folder: its volume's serial number and its
// number on that volume (GetFileInformationByHandle). Two names with one
// identity are one file, however they are spelled or reached; a file put in
// the place of another has another identity.
struct FILEID {
  std::uint32_t Volume = 0;
  std::uint64_t Index = 0;
  bool operator==(const FILEID&) const = default;
};
// "vvvvvvvv.iiiiiiiiiiiiiiii" in hex, and back; false for anything else.
STRING FileIdText(const FILEID& id);
bool ParseFileId(const char* text, FILEID* id);

// A file or folder held open, so that while it is held no one can rename,
// delete or write it (a handle that shares reading only; a folder shares
// writing too, so that files can be made in it). It is opened without
// following a link: a link (junction, symbolic link, any reparse point) is
// refused, never held. What a holder deletes it deletes through its handle,
// so it is always the very file it opened, whatever its name now leads to.
class HELDFILE {
 public:
  HELDFILE() = default;
  ~HELDFILE();
  HELDFILE(const HELDFILE&) = delete;
  HELDFILE& operator=(const HELDFILE&) = delete;
  HELDFILE(HELDFILE&& other) noexcept;
  HELDFILE& operator=(HELDFILE&& other) noexcept;

  // CreateFileA of an existing file or folder (FILE_FLAG_OPEN_REPARSE_POINT);
  // with forDeletion also the right to delete it (Delete). False (and the
  // error: ErrorAccessDenied for a link) when it cannot be held.
  bool Open(const char* path, bool forDeletion);
  // Makes the new file path (it must not exist: CREATE_NEW) with the content
  // of the file from, written through the handle that then holds it.
  bool CreateCopyOf(const char* from, const char* path);
  // Deletes the held file (SetFileInformationByHandle, FileDispositionInfo;
  // a folder only when it is empty) and lets it go: the name goes when the
  // last handle on it closes. Needs Open with forDeletion.
  bool Delete();
  void Close();

  bool IsHeld() const { return Handle != nullptr; }
  FILEID Id() const { return Identity; }
  const STRING& Path() const { return Name; }

 private:
  void* Handle = nullptr;
  FILEID Identity;
  STRING Name;
};

// --- Test seam and watcher -------------------------------------------------

// The nth disk call from now (1 = the next) fails with the error number
// code; n = 0 switches the seam off. It counts every call above that
// reaches the disk (not Seek, Tell, Size or Close), every directory search
// (FINDFILE) and every deletion of OSYS::RemoveEntry.
void FailNthCall(int n, unsigned code);

// Every disk call is reported to the watcher before it is made, with the
// name of the Win32 call ("CreateFileA", "ReadFile", "WriteFile",
// "FlushFileBuffers", "CreateDirectoryA", "DeleteFileA", "GetFileAttributesA",
// "CopyFileA", "MoveFileExA", "FindFirstFileA" ...) and the path it is made
// on (for a handle the name it was opened with; for a copy or a move the
// source). Null switches it off; the previous watcher is returned.
using WATCHER = void (*)(const char* call, const char* path);
WATCHER WatchCalls(WATCHER watcher);

// For the platform halves: counts a call for the seam and the watcher; true
// when it is to fail (the last error is set then).
bool CallFails(const char* call, const char* path);

// Closes the handle when the scope ends.
class CLOSER {
 public:
  explicit CLOSER(Handle file) : File(file) {}
  ~CLOSER() { Close(File); }
  CLOSER(const CLOSER&) = delete;
  CLOSER& operator=(const CLOSER&) = delete;

 private:
  Handle File;
};

}  // namespace OSYS::File
