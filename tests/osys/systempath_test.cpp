// OSYS::GetWin32SystemPath over the registry of the Wine test machine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "tests/foundation/support.h"

namespace {

// The key under HKEY_CURRENT_USER whose values FolderValue replaces and restores.
constexpr const char* ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string Expanded(const char* text) {
  char buffer[4096];
  DWORD n = ExpandEnvironmentStringsA(text, buffer, sizeof buffer);
  // A zero return from ExpandEnvironmentStringsA gives an empty string.
  return n > 0 ? std::string(buffer) : std::string();
}

// Sets a Shell Folders value for the test and puts the old one back.
class FolderValue {
 public:
  FolderValue(const char* name, const char* value) : Name(name) {
    RegOpenKeyExA(HKEY_CURRENT_USER, ShellFolders, 0, KEY_READ | KEY_WRITE, &Key);
    DWORD size = sizeof Old;
    // Had records whether a value existed before, so the destructor either writes back Old with
    // its original Type or deletes the value the constructor added.
    Had = RegQueryValueExA(Key, Name, nullptr, &Type, reinterpret_cast<BYTE*>(Old), &size) == ERROR_SUCCESS;
    // The value is stored as REG_EXPAND_SZ, so the reader must expand %USERPROFILE% itself; the
    // size counts the terminating NUL.
    RegSetValueExA(Key, Name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(strlen(value) + 1));
  }
  ~FolderValue() {
    if (Had)
      RegSetValueExA(Key, Name, 0, Type, reinterpret_cast<const BYTE*>(Old), static_cast<DWORD>(strlen(Old) + 1));
    else
      RegDeleteValueA(Key, Name);
    RegCloseKey(Key);
  }

 private:
  const char* Name;
  HKEY Key = nullptr;
  DWORD Type = REG_SZ;
  char Old[4096] = {};
  bool Had = false;
};

TEST(SystemPath, FoldersAreExpandedWithATrailingBackslash) {
  FolderValue pictures("My Pictures", "%USERPROFILE%\\Pictures");
  STRING path = OSYS::GetWin32SystemPath(7);
  ASSERT_NE(path.Buffer, nullptr);
  // Number 7 must give the value set above, expanded, with one backslash appended.
  EXPECT_EQ(std::string(path.Buffer), Expanded("%USERPROFILE%") + "\\Pictures\\");
  for (int number : {0, 1, 2, 5, 6, 8, 10, 11}) {
    STRING folder = OSYS::GetWin32SystemPath(number);
    ASSERT_NE(folder.Buffer, nullptr) << number;
    EXPECT_EQ(folder.Buffer[folder.StrLen - 1], '\\') << number;
    // Each listed number must give a path whose last character is a backslash and that holds no
    // doubled backslash anywhere.
    EXPECT_EQ(folder.Pos("\\\\"), -1) << "one backslash at the end: " << folder.Buffer;
  }
}

TEST(SystemPath, AnUnsupportedNumberIsReported) {
  testsupport::ReportCapture capture;
  STRING path = OSYS::GetWin32SystemPath(3);
  EXPECT_EQ(path.Buffer, nullptr);
  // Number 3 yields a null buffer and two reports: the first shows a box, the second is quiet and
  // carries the number in its info.
  ASSERT_EQ(capture.Conditions(), (std::vector<std::string>{"FALSE", "rc==ERROR_SUCCESS"}));
  EXPECT_TRUE(capture.Reports()[0].ShowsBox);
  EXPECT_FALSE(capture.Reports()[1].ShowsBox) << "folder failures are quiet";
  EXPECT_EQ(capture.Reports()[1].Info, "GetWin32SystemPath 3");
}

// The folder of the journals holds thousands of backups; spelled otherwise
// than on disk, Wine searches it out by name for every one of them.
TEST(SystemPath, TheAdministratorsTempFolderIsSpelledAsOnDisk) {
  STRING folder = OSYS::File::AdministratorsTempFolder();
  if (folder.StrLen == 0) GTEST_SKIP() << "not run as an administrator";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(folder.Buffer, &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << folder.Buffer;
  FindClose(search);
  // FindFirstFileA returns the name as stored on disk, so this compares the folder's letter case
  // exactly.
  EXPECT_EQ(std::string(OSYS::NamePart(folder.Buffer).Buffer), std::string(found.cFileName));
}

}  // namespace
