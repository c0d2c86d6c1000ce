// Owners and access lists over the Win32 security API.
#include <windows.h>
#include <aclapi.h>

#include <string>

#include "osys/access.h"

namespace OSYS {

namespace {

// The system, the administrators and the installer service.
bool IsTrusted(PSID sid) {
  // A SID of either of these well-known kinds is trusted at once; otherwise the service SID is
  // built and compared below.
  static const WELL_KNOWN_SID_TYPE Kinds[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid};
  for (WELL_KNOWN_SID_TYPE kind : Kinds)
    if (::IsWellKnownSid(sid, kind)) return true;
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID service = nullptr;
  bool trusted = false;
  // NT SERVICE\TrustedInstaller: S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464.
  if (::AllocateAndInitializeSid(&nt, 6, 80, 956008885u, 3418522649u, 1831038044u, 1853292631u, 2271478464u, 0, 0,
                                 &service)) {
    // If the service SID cannot be allocated, trusted stays false and the SID counts as untrusted.
    trusted = ::EqualSid(sid, service) != FALSE;
    ::FreeSid(service);
  }
  return trusted;
}

constexpr ACCESS_MASK FileChanges =
    FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// In a folder: add or delete a file (so replace one), or take the folder.
constexpr ACCESS_MASK FolderChanges =
    FILE_ADD_FILE | FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// True when anyone outside IsTrusted may make one of the given changes: unreadable security
// information, a missing or untrusted owner, and a missing access list all count as yes, the last
// because a null DACL grants everyone full access.
bool OthersMay(const char* path, ACCESS_MASK changes) {
  PSID owner = nullptr;
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetNamedSecurityInfoA(path, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS)
    return true;
  bool others = owner == nullptr || !IsTrusted(owner) || list == nullptr;
  for (DWORD i = 0; !others && i < list->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    if (!::GetAce(list, i, reinterpret_cast<void**>(&header))) {
      others = true;
      break;
    }
    // Only allow entries that apply to this object itself count; deny entries are skipped and
    // never lower the answer, and inherit-only entries apply only to children.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    ACCESS_ALLOWED_ACE* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
    // One allow entry granting any of the changes to an untrusted SID makes others true, and the
    // loop condition stops there.
    others = (ace->Mask & changes) != 0 && !IsTrusted(reinterpret_cast<PSID>(&ace->SidStart));
  }
  ::LocalFree(descriptor);
  return others;
}

}  // namespace

// False when the token cannot be opened or queried, so an unknown state counts as not elevated.
bool RunsElevated() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  bool elevated = ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                  elevation.TokenIsElevated != 0;
  ::CloseHandle(token);
  return elevated;
}

// True when the file itself, or the folder that holds it, can be changed by someone untrusted; a
// null path, or one without a separator, is treated as changeable.
bool StandardUsersCanChange(const char* path) {
  if (path == nullptr || OthersMay(path, FileChanges)) return true;
  std::string folder(path);
  std::size_t cut = folder.find_last_of("\\/");
  if (cut == std::string::npos) return true;
  // A drive-level parent keeps its backslash, since "C:" alone names the drive's current
  // directory: "C:\setup.exe" has cut 2 and checks "C:\", while "C:\Prog\a.exe" has cut 7 and
  // checks "C:\Prog".
  folder.resize(cut == 2 && folder[1] == ':' ? 3 : cut);
  return OthersMay(folder.c_str(), FolderChanges);
}

}  // namespace OSYS
