// Paths longer than the ANSI file calls take (MAX_PATH, and 248 for a
// folder: room for an 8.3 name). Such a path goes to the wide call of the
// same name in its "\\?\" form, which reaches 32,767 characters whatever
// the system's long-path setting; a shorter path keeps the ANSI call.
#pragma once

#include <windows.h>

#include <string>

namespace OSYS::Win32 {

// True when `name` (as the current directory makes it full) is too long
// for the ANSI calls.
bool IsLongPath(const char* name);

// The "\\?\" form of an ANSI path, for the wide calls: the path made full
// as the system makes it (GetFullPathNameW: "/" as "\", "." and ".."
// levels resolved, a final dot or blank dropped), "\\server\share" as
// "\\?\UNC\server\share". A device path ("\\.\") stays as it is. Holds
// the empty text, and the last error is set, when it cannot be made.
class LONGPATH {
 public:
  explicit LONGPATH(const char* name);
  const wchar_t* Wide() const { return Path.c_str(); }

 private:
  std::wstring Path;
};

// CreateFileA, or CreateFileW in the "\\?\" form for a long path.
HANDLE CreateByName(const char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags);

// GetFileAttributesA and DeleteFileA, likewise.
DWORD AttributesByName(const char* name);
bool DeleteByName(const char* name);

}  // namespace OSYS::Win32
