// The file-system calls of the path and tree functions over the Win32 API.
#include <windows.h>
#include <sddl.h>

#include <memory>
#include <new>
#include <vector>

#include "osys/filesystem_native.h"
#include "osys/win32/longpath_win32.h"

namespace OSYS::FileSystemNative {

namespace {

using Win32::IsLongPath;
using Win32::LONGPATH;

// The security identifier of the user the process runs as, in its text
// form ("S-1-5-21-..."); a null string (and the failing call's last error)
// when it cannot be had.
STRING CurrentUserSid() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return STRING();
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size > 0 ? size : 1);
  char* text = nullptr;
  bool known = size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
               ::ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text);
  DWORD error = ::GetLastError();
  ::CloseHandle(token);
  STRING sid;
  if (known) {
    sid = STRING(text);
    ::LocalFree(text);
  }
  ::SetLastError(error);
  return sid;
}

// The process's token has the administrators' group enabled: elevated, or
// running as the system.
bool RunsAsAdministrator() {
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  BOOL member = FALSE;
  if (::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                 &administrators)) {
    if (!::CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    ::FreeSid(administrators);
  }
  return member != FALSE;
}

}  // namespace

bool MakePrivateDirectory(const char* name) {
  // Protected (P): nothing is inherited from the parent; each entry passes
  // on to subfolders and files (OICI); FA is full access.
  STRING sddl("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)");
  if (!RunsAsAdministrator()) {
    STRING user = CurrentUserSid();
    if (user.Buffer == nullptr) return false;
    sddl = sddl || "(A;OICI;FA;;;" || user || ")";
  }
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.Buffer, SDDL_REVISION_1, &attributes.lpSecurityDescriptor,
                                                              nullptr))
    return false;
  bool made = IsLongPath(name) ? ::CreateDirectoryW(LONGPATH(name).Wide(), &attributes) != 0
                               : ::CreateDirectoryA(name, &attributes) != 0;
  DWORD error = ::GetLastError();
  ::LocalFree(attributes.lpSecurityDescriptor);
  ::SetLastError(error);
  return made;
}

bool RemoveEmptyDirectory(const char* name) {
  if (IsLongPath(name)) return ::RemoveDirectoryW(LONGPATH(name).Wide()) != 0;
  return ::RemoveDirectoryA(name) != 0;
}

// The two-path calls take the wide form when either path is long.
bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  if (IsLongPath(from) || IsLongPath(to))
    return ::CopyFileW(LONGPATH(from).Wide(), LONGPATH(to).Wide(), failIfExists ? TRUE : FALSE) != 0;
  return ::CopyFileA(from, to, failIfExists ? TRUE : FALSE) != 0;
}

bool MoveReplacing(const char* from, const char* to) {
  constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (IsLongPath(from) || IsLongPath(to)) return ::MoveFileExW(LONGPATH(from).Wide(), LONGPATH(to).Wide(), kFlags) != 0;
  return ::MoveFileExA(from, to, kFlags) != 0;
}

bool DeleteAtRestart(const char* name) {
  if (IsLongPath(name)) return ::MoveFileExW(LONGPATH(name).Wide(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
  return ::MoveFileExA(name, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

STRING CurrentDirectory() {
  char buffer[256];
  DWORD n = ::GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n == 0) return STRING();
  if (n < sizeof buffer) return STRING(buffer);
  // A longer directory than the usual buffer holds: ask again with room
  // for it rather than give a cut path.
  std::unique_ptr<char[]> longer(new (std::nothrow) char[n]);
  if (longer == nullptr) return STRING();
  DWORD m = ::GetCurrentDirectoryA(n, longer.get());
  return m > 0 && m < n ? STRING(longer.get()) : STRING();
}

bool ChangeDirectory(const char* path) { return ::SetCurrentDirectoryA(path) != 0; }

}  // namespace OSYS::FileSystemNative
