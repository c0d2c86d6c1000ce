// The uninstall record of a product: the registry key
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\<IniKey>,
// which the uninstaller reads back, and Windows and deployment tools read.
//
// The copy worker writes these values, in this order, after a complete copy:
//
//   DisplayName      StartmenuName (AppName when missing)
//   DisplayVersion   AppVersion (empty when missing)
//   DisplayIcon      InstallDir "\" UninstallIcon ("<NULL>" stands for a
//                    missing UninstallIcon, as in every composed text)
//   Publisher        the maker's company name
//   URLInfoAbout     the maker's web address
//   AppName          AppName
//   Version          AppVersion (empty when missing)
//   UninstallString  "InstallDir\Setup.exe" -remove "IniKey"
//   UninstallFiles   the installed-files list (setup/install/installedfiles.h)
//   UninstallPath    InstallDir
//   UninstallProtect ProtectedFiles as setup.cfg has it
//   UninstallEmail   UninstallEmail, only when it holds a ";" (address;server)
//   QuietUninstallString  UninstallString " /SILENT"
//   InstallLocation  InstallDir
//   InstallDate      the day of the install, YYYYMMDD
//   EstimatedSize    KiB of the installed files, rounded up (DWORD)
//   NoModify         1 (DWORD): there is no change mode
//   NoRepair         1 (DWORD): nor a repair mode
//
// While files wait for the system's next start, RestartPending 1 (DWORD)
// follows them until that start (setup/holders/restartpending.h).
//
// The shortcuts page adds UninstallStartmenu, UninstallStartmenuFiles and
// UninstallDesktopFiles afterwards (setup/install/shortcuts_page.cpp).
#pragma once

#include <cstdint>

#include "foundation/dynarray.h"
#include "foundation/str.h"

// The key below HKEY_LOCAL_MACHINE under which every record lives.
constexpr const char* UNINSTALL_KEY_PREFIX = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

constexpr const char* UNINSTALL_PUBLISHER = "Korvex";
constexpr const char* UNINSTALL_URLINFOABOUT = "https://www.korvex.example/";

// A string value, or a DWORD one (IsNumber, Number).
struct RECORDVALUE {
  const char* Name;
  STRING Value;
  bool IsNumber;
  std::uint32_t Number;
};

// The values of the record in the order they are written, at most 18.
struct UNINSTALLRECORD {
  RECORDVALUE Values[18];
  int Count;
};

// What only the finished copy knows: the bytes of the installed files and
// the day ("2026-12-11", OSYS::DateISO).
struct INSTALLFACTS {
  std::uint64_t InstalledBytes;
  STRING Date;
};

// The record for the configuration cfg (setup.cfg), the destination
// installDir (without trailing "\"), the installed-files list and the facts.
UNINSTALLRECORD MakeUninstallRecord(STRINGARRAY& cfg, const STRING& installDir, const STRING& installedFiles,
                                   const INSTALLFACTS& facts);
