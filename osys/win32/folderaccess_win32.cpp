// Folders with an access list of their own, access lists read and given,
// and the administrators' Temp folder, over the Win32 API.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "osys/file_native.h"
#include "osys/win32/longpath_win32.h"

namespace OSYS::FileNative {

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

namespace {

// CreateDirectoryA with the access list of the security descriptor sddl.
bool MakeDirectoryWith(const char* name, const STRING& sddl) {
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

// MakeDirectoryWith for the access list sddl; a process that is no
// administrator adds full access for the user it runs as, or it could not
// use the folder it made.
bool MakeDirectoryWithOwnAccess(const char* name, STRING sddl) {
  if (!RunsAsAdministrator()) {
    STRING user = CurrentUserSid();
    if (user.Buffer == nullptr) return false;
    sddl = sddl || "(A;OICI;FA;;;" || user || ")";
  }
  return MakeDirectoryWith(name, sddl);
}

}  // namespace

bool MakePrivateDirectory(const char* name) {
  // Protected (P): nothing is inherited from the parent; each entry passes
  // on to subfolders and files (OICI); FA is full access.
  return MakeDirectoryWithOwnAccess(name, STRING("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)"));
}

bool MakeProgramDirectory(const char* name) {
  // As MakePrivateDirectory, and the users (BU) may read and run (FR, FX).
  return MakeDirectoryWithOwnAccess(name, STRING("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;BU)"));
}

STRING AccessRulesOf(const char* name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = IsLongPath(name) ? ::GetNamedSecurityInfoW(LONGPATH(name).Wide(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                                          nullptr, nullptr, nullptr, nullptr, &descriptor)
                                 : ::GetNamedSecurityInfoA(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                                          nullptr, nullptr, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) {
    ::SetLastError(error);
    return STRING();
  }
  char* text = nullptr;
  bool converted = ::ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1,
                                                                          DACL_SECURITY_INFORMATION, &text, nullptr) != 0;
  error = ::GetLastError();
  ::LocalFree(descriptor);
  STRING rules;
  if (converted) {
    rules = STRING(text);
    ::LocalFree(text);
  }
  ::SetLastError(error);
  return rules;
}

bool SetAccessRules(const char* name, const STRING& rules) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(rules.Buffer, SDDL_REVISION_1, &descriptor, nullptr))
    return false;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL list = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  DWORD error = ERROR_SUCCESS;
  if (!::GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) ||
      !::GetSecurityDescriptorControl(descriptor, &control, &revision)) {
    error = ::GetLastError();
  } else {
    // Unprotected, the system drops the entries marked inherited and takes
    // those of the parent in their place.
    SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                                                  ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                  : UNPROTECTED_DACL_SECURITY_INFORMATION);
    PACL dacl = present ? list : nullptr;
    error = IsLongPath(name) ? ::SetNamedSecurityInfoW(const_cast<wchar_t*>(LONGPATH(name).Wide()), SE_FILE_OBJECT, what,
                                                       nullptr, nullptr, dacl, nullptr)
                             : ::SetNamedSecurityInfoA(const_cast<char*>(name), SE_FILE_OBJECT, what, nullptr, nullptr,
                                                       dacl, nullptr);
  }
  ::LocalFree(descriptor);
  ::SetLastError(error);
  return error == ERROR_SUCCESS;
}

STRING AdministratorsTempFolder() {
  if (!RunsAsAdministrator()) return STRING();
  char windows[MAX_PATH];
  UINT n = ::GetSystemWindowsDirectoryA(windows, sizeof windows);
  if (n == 0 || n >= sizeof windows) return STRING();
  STRING folder(windows);
  folder = folder || (folder.StrLen > 0 && folder.Buffer[folder.StrLen - 1] == '\\' ? "Temp" : "\\Temp");
  // Spelled as the disk has it: a system that matches names by case (Wine
  // on Linux) must otherwise search the folder for every name under it,
  // and a run's backups are thousands of names.
  char stored[MAX_PATH];
  DWORD length = ::GetLongPathNameA(folder.Buffer, stored, sizeof stored);
  return length > 0 && length < sizeof stored ? STRING(stored) : folder;
}

}  // namespace OSYS::FileNative
