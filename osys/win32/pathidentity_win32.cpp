// The path identity over the Win32 API: full paths, final paths of open
// handles, the known folders, and deletion by handle.
//
// Paths are taken in the ANSI code page as everywhere in the program and
// worked on as UTF-16, so that the system's own rules (case beyond ASCII,
// short names, trailing dots and blanks) decide what a name is.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "osys/file.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/pathidentity_native.h"

namespace OSYS {

namespace {

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring Wide(const char* text) {
  int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

STRING Narrow(const std::wstring& wide) {
  int n = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return STRING();
  std::string text(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text.data(), n, nullptr, nullptr);
  return STRING(text.c_str());
}

// "C:\\x" without "\\\\?\\"; a drive keeps its separator.
std::wstring WithoutLongPrefix(std::wstring path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) path.erase(0, 4);
  while (path.size() > 3 && IsSeparator(path.back())) path.pop_back();
  return path;
}

bool IsDriveForm(const std::wstring& path) {
  return path.size() >= 3 && IsLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]);
}

// The form to open: "\\\\?\\" in front of a full path too long for the
// usual limit.
std::wstring ToOpen(const std::wstring& full) {
  return full.size() >= MAX_PATH - 12 ? L"\\\\?\\" + full : full;
}

// GetFullPathNameW: levels resolved, separators "\\", trailing dots and
// blanks of each level gone; "\\\\?\\" taken off. Empty on failure.
std::wstring FullPathOf(const std::wstring& path) {
  DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return std::wstring();
  std::wstring full(n, L'\0');
  DWORD m = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (m == 0 || m >= n) return std::wstring();
  full.resize(m);
  return WithoutLongPrefix(full);
}

// The serial number of the volume an open handle lies on.
bool VolumeSerialOf(HANDLE handle, DWORD* serial) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return false;
  *serial = info.dwVolumeSerialNumber;
  return true;
}

bool SameVolumeAsDrive(HANDLE handle, wchar_t drive) {
  const wchar_t root[] = {drive, L':', L'\\', L'\0'};
  HANDLE h = ::CreateFileW(root, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD rootSerial = 0;
  DWORD serial = 0;
  bool same = VolumeSerialOf(h, &rootSerial) && VolumeSerialOf(handle, &serial) && rootSerial == serial;
  ::CloseHandle(h);
  return same;
}

// Where the system gives no final path (Wine gives none past MAX_PATH): the
// handle's name on its volume, put on drive when the handle lies on that
// drive's volume; empty otherwise.
std::wstring NameOnDrive(HANDLE handle, wchar_t drive) {
  if (!IsLetter(drive) || !SameVolumeAsDrive(handle, drive)) return std::wstring();
  std::wstring buffer(sizeof(FILE_NAME_INFO) / sizeof(wchar_t) + 32768, L'\0');
  auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
  if (!::GetFileInformationByHandleEx(handle, FileNameInfo, info, static_cast<DWORD>(buffer.size() * sizeof(wchar_t))))
    return std::wstring();
  std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
  if (name.empty() || !IsSeparator(name[0])) return std::wstring();
  std::wstring final = WithoutLongPrefix(std::wstring{drive, L':'} + name);
  return IsDriveForm(final) ? final : std::wstring();
}

// The final path of an open handle in the drive form; empty when the
// system gives none or not a local drive's (a network path). drive is the
// one the handle was opened through, for the systems that give no final
// path past MAX_PATH.
std::wstring FinalPathOf(HANDLE handle, wchar_t drive) {
  DWORD n = ::GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n == 0) return NameOnDrive(handle, drive);
  std::wstring final(n, L'\0');
  DWORD m = ::GetFinalPathNameByHandleW(handle, final.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (m == 0 || m >= n) return std::wstring();
  final.resize(m);
  final = WithoutLongPrefix(final);
  return IsDriveForm(final) ? final : std::wstring();
}

std::wstring FullLocal(const char* path) {
  if (!IsFullLocalPath(path)) return std::wstring();
  std::wstring full = FullPathOf(Wide(path));
  return IsDriveForm(full) ? full : std::wstring();
}

std::wstring Parent(const std::wstring& full) {
  size_t at = full.find_last_of(L"\\/");
  if (at == std::wstring::npos || at < 2) return std::wstring();
  return at == 2 ? full.substr(0, 3) : full.substr(0, at);
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  return IsSeparator(folder.back()) ? folder + name : folder + L"\\" + name;
}

std::wstring ResolvedWide(const std::wstring& full);

// full with every link followed; a path that does not exist resolves as far
// as it does.
std::wstring FinalWide(const std::wstring& full) {
  HANDLE h = ::CreateFileW(ToOpen(full).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    std::wstring final = FinalPathOf(h, full[0]);
    ::CloseHandle(h);
    return final;
  }
  return ResolvedWide(full);
}

// full's folder with its links followed, its last level by the long name of
// its own directory entry (not followed).
std::wstring ResolvedWide(const std::wstring& full) {
  if (full.size() <= 3) {
    // A drive: as the system names it when it exists, else as written.
    HANDLE h = ::CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return full;
    std::wstring final = FinalPathOf(h, full[0]);
    ::CloseHandle(h);
    return final;
  }
  std::wstring parent = FinalWide(Parent(full));
  if (parent.empty()) return std::wstring();
  std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
  WIN32_FIND_DATAW entry;
  HANDLE find = ::FindFirstFileW(ToOpen(full).c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    name = entry.cFileName;
    ::FindClose(find);
  }
  return Join(parent, name);
}

// Two resolved paths name the same: the system's comparison of names
// without regard to case, "/" read as "\\".
bool SameResolved(std::wstring a, std::wstring b) {
  for (wchar_t& c : a) c = c == L'/' ? L'\\' : c;
  for (wchar_t& c : b) c = c == L'/' ? L'\\' : c;
  a = WithoutLongPrefix(a);
  b = WithoutLongPrefix(b);
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

struct KNOWNFOLDER {
  const KNOWNFOLDERID* Id;
  const char* Role;
};

const KNOWNFOLDER KnownFolders[] = {
    {&FOLDERID_Windows, "the Windows folder"},
    {&FOLDERID_System, "the system folder"},
    {&FOLDERID_SystemX86, "the system folder (x86)"},
    {&FOLDERID_ProgramFiles, "Program Files"},
    {&FOLDERID_ProgramFilesX86, "Program Files (x86)"},
    {&FOLDERID_ProgramFilesX64, "Program Files"},
    {&FOLDERID_ProgramFilesCommon, "the common files"},
    {&FOLDERID_ProgramFilesCommonX86, "the common files (x86)"},
    {&FOLDERID_UserProfiles, "the profiles folder"},
    {&FOLDERID_Profile, "the user's profile"},
    {&FOLDERID_Public, "the public profile"},
    {&FOLDERID_ProgramData, "the program data folder"},
    {&FOLDERID_Desktop, "the desktop"},
    {&FOLDERID_PublicDesktop, "the public desktop"},
    {&FOLDERID_Documents, "the documents folder"},
    {&FOLDERID_Downloads, "the downloads folder"},
    {&FOLDERID_Pictures, "the pictures folder"},
    {&FOLDERID_Music, "the music folder"},
    {&FOLDERID_Videos, "the videos folder"},
    {&FOLDERID_RoamingAppData, "the application data folder"},
    {&FOLDERID_LocalAppData, "the local application data folder"},
    {&FOLDERID_StartMenu, "the Start menu"},
    {&FOLDERID_Programs, "the Start menu's programs"},
    {&FOLDERID_Startup, "the Startup folder"},
    {&FOLDERID_CommonStartMenu, "the common Start menu"},
    {&FOLDERID_CommonPrograms, "the common Start menu's programs"},
    {&FOLDERID_CommonStartup, "the common Startup folder"},
    {&FOLDERID_Fonts, "the fonts folder"},
};

void AddResolved(std::vector<GUARDEDFOLDER>& folders, const char* role, const std::wstring& path) {
  std::wstring full = FullPathOf(path);
  if (!IsDriveForm(full)) return;
  std::wstring named = ResolvedWide(full);
  std::wstring led = FinalWide(full);
  if (!named.empty()) folders.push_back(GUARDEDFOLDER{STRING(role), Narrow(named)});
  if (!led.empty() && !SameResolved(led, named)) folders.push_back(GUARDEDFOLDER{STRING(role), Narrow(led)});
}

}  // namespace

bool IsFullLocalPath(const char* path) { return IsDrivePath(path); }

STRING ResolvedPath(const char* path) {
  std::wstring full = FullLocal(path);
  if (full.empty()) return STRING();
  std::wstring resolved = ResolvedWide(full);
  return resolved.empty() ? STRING() : Narrow(resolved);
}

STRING FinalPath(const char* path) {
  std::wstring full = FullLocal(path);
  if (full.empty()) return STRING();
  std::wstring final = FinalWide(full);
  return final.empty() ? STRING() : Narrow(final);
}

std::vector<GUARDEDFOLDER> SystemFolders() {
  std::vector<GUARDEDFOLDER> folders;
  for (const KNOWNFOLDER& known : KnownFolders) {
    PWSTR path = nullptr;
    if (SUCCEEDED(::SHGetKnownFolderPath(*known.Id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path != nullptr)
      AddResolved(folders, known.Role, path);
    ::CoTaskMemFree(path);
  }
  // The temporary folder comes from the user's environment; guarding it
  // can only keep more, never less.
  wchar_t temp[MAX_PATH + 1];
  DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  if (n > 0 && n <= MAX_PATH) AddResolved(folders, "the temporary folder", temp);
  return folders;
}

namespace PathIdentityNative {

namespace {

bool SetAttributesByHandle(HANDLE h, DWORD attributes) {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool DeleteByHandle(HANDLE h) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return ::SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace

bool RemoveEntry(const char* path, const char* expected, bool evenReadOnly, const char* call) {
  std::wstring full = FullLocal(path);
  if (full.empty()) {
    ::SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  if (File::CallFails(call, path)) return false;
  HANDLE h = ::CreateFileW(ToOpen(full).c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // What the handle is, by the handle: on Windows a link opened this way is
  // the link itself, at the path expected; under Wine it is the link's
  // target, elsewhere, and stays.
  std::wstring final = FinalPathOf(h, full[0]);
  if (final.empty() || !SameResolved(final, Wide(expected))) {
    ::CloseHandle(h);
    ::SetLastError(ErrorReparsePointEncountered);
    return false;
  }
  FILE_BASIC_INFO basic{};
  DWORD attributes = ::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ? basic.FileAttributes : 0;
  bool unlocked = evenReadOnly && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
                  SetAttributesByHandle(h, attributes & ~FILE_ATTRIBUTE_READONLY);
  bool deleted = DeleteByHandle(h);
  DWORD error = ::GetLastError();
  if (!deleted && unlocked) SetAttributesByHandle(h, attributes);
  ::CloseHandle(h);
  ::SetLastError(error);
  return deleted;
}

}  // namespace PathIdentityNative

}  // namespace OSYS
