// The file-system calls of the path and tree functions (osys/paths.h,
// osys/tree.h), behind a test seam. Each returns false on failure and leaves
// the Win32 error number in the calling thread's last error
// (OSYS::GetLastError), in both builds.
#pragma once

#include <cstdint>

#include "foundation/str.h"

namespace OSYS::FileSystem {

// The names keep clear of the Win32 macros of the same calls.
bool MakeDirectory(const char* name);         // CreateDirectoryA; the parent must exist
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
bool RemoveEmptyDirectory(const char* name);  // RemoveDirectoryA
bool RemoveFile(const char* name);            // DeleteFileA
bool SetAttributes(const char* name, std::uint32_t attributes);  // SetFileAttributesA
// CopyFileA: with failIfExists an existing target is an error.
bool CopyFileTo(const char* from, const char* to, bool failIfExists);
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

// Test seam: the nth call from now (1 = the next) of the calls above or of
// a directory search (FINDFILE) fails with the error number code; n = 0
// switches the seam off.
void FailNthCall(int n, unsigned code);

// Test seam: every call above and every directory search is reported to the
// watcher before it is made, with the name of the Win32 call ("CopyFileA",
// "FindFirstFileA" ...) and the path it is made on (for CopyFileA the
// source). Null switches it off; the previous watcher is returned.
using WATCHER = void (*)(const char* call, const char* path);
WATCHER WatchCalls(WATCHER watcher);

// For the platform halves: counts a call for the seam and the watcher; true
// when it is to fail (the last error is set then).
bool CallFails(const char* call, const char* path);

}  // namespace OSYS::FileSystem
