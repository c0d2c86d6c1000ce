// OSYS::GetWin32SystemPath: special folders from the registry's folder values.
#include <windows.h>

#include "foundation/log.h"
#include "osys/osys.h"

namespace OSYS {

namespace {

constexpr const char* ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct FOLDER {
  int Number;
  HKEY Root;
  const char* Key;
  const char* Value;
};

// FolderOf searches this table from the top, so the first entry of a number wins.
const FOLDER Folders[] = {
    {SYSTEMPATH_PROGRAMS, HKEY_CURRENT_USER, ShellFolders, "Programs"},
    {SYSTEMPATH_STARTUP, HKEY_CURRENT_USER, ShellFolders, "Startup"},
    {SYSTEMPATH_PROGRAMFILES, HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"},
    {SYSTEMPATH_APPDATA, HKEY_CURRENT_USER, ShellFolders, "AppData"},
    {SYSTEMPATH_PERSONAL, HKEY_CURRENT_USER, ShellFolders, "Personal"},
    {SYSTEMPATH_PICTURES, HKEY_CURRENT_USER, ShellFolders, "My Pictures"},
    {SYSTEMPATH_DESKTOP, HKEY_CURRENT_USER, ShellFolders, "Desktop"},
    {SYSTEMPATH_COMMON_PROGRAMS, HKEY_LOCAL_MACHINE, ShellFolders, "Common Programs"},
    {SYSTEMPATH_COMMON_STARTMENU, HKEY_LOCAL_MACHINE, ShellFolders, "Common Start Menu"},
};

// The folder of the number; an unknown number reads the unnamed value.
FOLDER FolderOf(int number) {
  for (const FOLDER& f : Folders)
    if (f.Number == number) return f;
  ReportAssertion(0, "FALSE", __FILE__, __LINE__, nullptr, 0);
  // After the assertion the lookup goes on with a null value name, which reads the Shell Folders
  // key's unnamed value.
  return FOLDER{number, HKEY_CURRENT_USER, ShellFolders, nullptr};
}

// The value as text into buffer, or an error code.
LONG ReadValue(const FOLDER& folder, char* buffer, DWORD size) {
  HKEY key;
  LONG rc = ::RegOpenKeyExA(folder.Root, folder.Key, 0, KEY_READ, &key);
  if (rc != ERROR_SUCCESS) return rc;
  DWORD type = 0;
  // One byte is held back so the zero written below always fits, even when a value fills the
  // buffer without its own.
  DWORD length = size - 1;
  rc = ::RegQueryValueExA(key, folder.Value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &length);
  ::RegCloseKey(key);
  if (rc == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) rc = ERROR_INVALID_DATA;
  // On failure the buffer becomes empty; on success a zero follows the bytes read, after the
  // value's own zero if it was stored with one.
  buffer[rc == ERROR_SUCCESS ? length : 0] = 0;
  return rc;
}

}  // namespace

STRING GetWin32SystemPath(int number) {
  FOLDER folder = FolderOf(number);
  char raw[4096];
  LONG rc = ReadValue(folder, raw, sizeof raw);
  if (rc != ERROR_SUCCESS) {
    STRING info;
    info.Format("GetWin32SystemPath %d", number);
    ::SetLastError(static_cast<DWORD>(rc));
    ReportAssertion(0, "rc==ERROR_SUCCESS", __FILE__, __LINE__, info.Buffer, 1);
    return STRING();
  }
  char expanded[4096];
  DWORD n = ::ExpandEnvironmentStringsA(raw, expanded, sizeof expanded);
  // n counts the terminating zero; 0 means failure and more than 4096 means the result did not
  // fit, and in both cases the unexpanded text is used.
  STRING path(n > 0 && n <= sizeof expanded ? expanded : raw);
  // Ensures one trailing backslash; an empty path becomes a single backslash.
  if (path.StrLen == 0 || path.Buffer[path.StrLen - 1] != '\\') path.Append("\\");
  return path;
}

STRING SystemFolder() {
  char folder[MAX_PATH];
  UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
  // Too small a buffer makes the call return the larger size it needs, so that case gives an empty
  // string as well.
  if (length == 0 || length >= sizeof folder) return STRING();
  while (length > 0 && folder[length - 1] == '\\') folder[--length] = 0;
  return STRING(folder);
}

}  // namespace OSYS
