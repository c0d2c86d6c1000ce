// The file-system calls of the path and tree functions over the Win32 API.
#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <cstring>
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

STRING AdministratorsTempFolder() {
  if (!RunsAsAdministrator()) return STRING();
  char windows[MAX_PATH];
  UINT n = ::GetSystemWindowsDirectoryA(windows, sizeof windows);
  if (n == 0 || n >= sizeof windows) return STRING();
  STRING folder(windows);
  return folder || (folder.StrLen > 0 && folder.Buffer[folder.StrLen - 1] == '\\' ? "Temp" : "\\Temp");
}

namespace {

FileSystem::FILEID IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  FileSystem::FILEID id;
  id.Volume = information.dwVolumeSerialNumber;
  id.Index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return id;
}

// Closes the handle keeping the error that made it useless.
bool Abandon(HANDLE handle, DWORD error) {
  ::CloseHandle(handle);
  ::SetLastError(error);
  return false;
}

// Takes the handle's identity; a link (any reparse point) is refused.
bool Identify(HANDLE handle, FileSystem::FILEID* id) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return Abandon(handle, ::GetLastError());
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Abandon(handle, ERROR_ACCESS_DENIED);
  *id = IdentityOf(information);
  return true;
}

bool WriteAll(HANDLE out, const char* bytes, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(out, bytes, size, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool CopyContent(HANDLE in, HANDLE out) {
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteAll(out, buffer.data(), got)) return false;
  }
}

}  // namespace

// No FILE_SHARE_DELETE: while it is held, nothing can rename or delete it;
// a file shares reading only, a folder also writing (files are made in it).
// The handle reads data (a folder: lists it): a handle that only reads
// attributes takes no part in the share checks, and would hold nothing.
bool HoldFile(const char* path, bool forDeletion, void** handle, FileSystem::FILEID* id) {
  DWORD access = FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE | (forDeletion ? DELETE : 0);
  DWORD attributes = Win32::AttributesByName(path);
  bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  DWORD share = FILE_SHARE_READ | (folder ? FILE_SHARE_WRITE : 0);
  HANDLE opened = Win32::CreateByName(path, access, share, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  if (opened == INVALID_HANDLE_VALUE) return false;
  if (!Identify(opened, id)) return false;
  *handle = opened;
  return true;
}

// The two files hold the same bytes, each read from its start.
bool SameContent(HANDLE one, HANDLE other) {
  if (::SetFilePointer(one, 0, nullptr, FILE_BEGIN) != 0 || ::SetFilePointer(other, 0, nullptr, FILE_BEGIN) != 0) return false;
  std::vector<char> a(65536);
  std::vector<char> b(65536);
  for (;;) {
    DWORD gotA = 0;
    DWORD gotB = 0;
    if (!::ReadFile(one, a.data(), static_cast<DWORD>(a.size()), &gotA, nullptr) ||
        !::ReadFile(other, b.data(), static_cast<DWORD>(b.size()), &gotB, nullptr) || gotA != gotB)
      return false;
    if (gotA == 0) return true;
    if (std::memcmp(a.data(), b.data(), gotA) != 0) return false;
  }
}

bool HoldNewCopy(const char* from, const char* path, void** handle, FileSystem::FILEID* id) {
  HANDLE in = Win32::CreateByName(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN);
  if (in == INVALID_HANDLE_VALUE) return false;
  HANDLE out = Win32::CreateByName(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL);
  if (out == INVALID_HANDLE_VALUE) return Abandon(in, ::GetLastError());
  bool copied = CopyContent(in, out) && ::FlushFileBuffers(out);
  // The writing handle would keep the loader out (it shares reading only with
  // handles that do not write): it hands over to one that only reads and
  // shares only reading, through one that lets both be open for a moment.
  // Nothing can rename or delete the file meanwhile; what could write in
  // that moment is found by comparing the copy with its source.
  HANDLE bridge = copied ? ::ReOpenFile(out, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0) : INVALID_HANDLE_VALUE;
  DWORD error = ::GetLastError();
  if (bridge == INVALID_HANDLE_VALUE) {
    ::CloseHandle(in);
    ::CloseHandle(out);
    Win32::DeleteByName(path);  // the half-made copy, in a folder of our own
    ::SetLastError(error);
    return false;
  }
  ::CloseHandle(out);
  HANDLE held = ::ReOpenFile(bridge, GENERIC_READ, FILE_SHARE_READ, 0);
  error = ::GetLastError();
  ::CloseHandle(bridge);
  if (held == INVALID_HANDLE_VALUE) return Abandon(in, error);
  bool same = SameContent(in, held);
  ::CloseHandle(in);
  if (!same) return Abandon(held, ERROR_ACCESS_DENIED);
  if (!Identify(held, id)) return false;
  *handle = held;
  return true;
}

bool DeleteHeld(void* handle, const char*) {
  FILE_DISPOSITION_INFO doomed{TRUE};
  return ::SetFileInformationByHandle(static_cast<HANDLE>(handle), FileDispositionInfo, &doomed, sizeof doomed) != 0;
}

void ReleaseHeld(void* handle) { ::CloseHandle(static_cast<HANDLE>(handle)); }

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

bool ReplaceAtRestart(const char* from, const char* to) {
  constexpr DWORD kFlags = MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING;
  if (IsLongPath(from) || IsLongPath(to)) return ::MoveFileExW(LONGPATH(from).Wide(), LONGPATH(to).Wide(), kFlags) != 0;
  return ::MoveFileExA(from, to, kFlags) != 0;
}

bool OpensForWriting(const char* name) {
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = IsLongPath(name) ? ::CreateFileW(LONGPATH(name).Wide(), GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING, 0, nullptr)
                                 : ::CreateFileA(name, GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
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
