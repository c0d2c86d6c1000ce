/*
 * Decides which paths are too long for the ANSI file calls and sends those to the wide call in the
 * "\\?\" form. IsLongPath picks the call, and LONGPATH builds the wide text. That text lives only
 * as long as the LONGPATH temporary, so each wrapper passes Wide() inside the same call
 * expression.
 */
#include "osys/win32/longpath_win32.h"

#include <cstring>
#include <new>

namespace OSYS::Win32 {

namespace {

// This is 248, the folder limit, used for files too so that one test serves both.
constexpr std::size_t kAnsiLimit = MAX_PATH - 12;

bool IsFull(const char* name) {
  bool drive = ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') && name[1] == ':' &&
               (name[2] == '\\' || name[2] == '/');
  bool unc = (name[0] == '\\' || name[0] == '/') && (name[1] == '\\' || name[1] == '/');
  return drive || unc;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

}  // namespace

bool IsLongPath(const char* name) {
  if (name == nullptr) return false;
  std::size_t length = std::strlen(name);
  if (length >= kAnsiLimit) return true;
  if (IsFull(name)) return false;
  // A relative name is joined to the current directory, and the call with no buffer gives that
  // directory's length plus its null: a 100-character name under a 150-character directory gives
  // 100 + 151 = 251, so it is long.
  return length + ::GetCurrentDirectoryA(0, nullptr) >= kAnsiLimit;
}

LONGPATH::LONGPATH(const char* name) {
  try {
    int wide = ::MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (wide <= 0) return;
    std::wstring given(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, name, -1, given.data(), wide);
    DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0) return;
    std::wstring full(size, L'\0');
    DWORD n = ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
    // n not below size means the path grew between the two calls; Path then stays empty, as it
    // does on each early return.
    if (n == 0 || n >= size) return;
    full.resize(n);
    if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\"))
      Path = full;
    else if (StartsWith(full, L"\\\\"))
      Path = L"\\\\?\\UNC\\" + full.substr(2);
    else
      Path = L"\\\\?\\" + full;
  } catch (const std::bad_alloc&) {
    Path.clear();
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
}

HANDLE CreateByName(const char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  if (IsLongPath(name)) return ::CreateFileW(LONGPATH(name).Wide(), access, share, nullptr, disposition, flags, nullptr);
  return ::CreateFileA(name, access, share, nullptr, disposition, flags, nullptr);
}

DWORD AttributesByName(const char* name) {
  if (IsLongPath(name)) return ::GetFileAttributesW(LONGPATH(name).Wide());
  return ::GetFileAttributesA(name);
}

bool DeleteByName(const char* name) {
  if (IsLongPath(name)) return ::DeleteFileW(LONGPATH(name).Wide()) != 0;
  return ::DeleteFileA(name) != 0;
}

}  // namespace OSYS::Win32
