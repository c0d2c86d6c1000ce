// What the install pages decide and do, apart from their windows: the
// wizard's pages and the unattended install (/SILENT) both call these, so
// the two cannot drift apart. Each lives beside the page it belongs to.
#pragma once

#include <vector>

#include "foundation/str.h"

namespace SETUP {

// The welcome page: the kind of installation from the version the uninstall
// record names (sets InstallMode); which other kinds the user may choose.
struct INSTALLKINDS {
  bool Installed;
  bool SameAllowed;
  bool UpdateAllowed;
};
INSTALLKINDS DecideInstallMode();
// The WelcomeWarning of setup.cfg, when there is one, in a box.
void ShowWelcomeWarning(void* owner);

// The destination page and /DIR: true when folder is a full local path
// (setup/install/destinationcheck.h) and every member of the product's
// archives fits under it within a path; otherwise the user is told (with
// /SILENT the log).
bool DestinationAccepted(const STRING& folder);
// InstallDir without a trailing "\" ("C:\" becomes "C:").
void SettleInstallDir();

// The holders page: the files of the archives that the copy would replace
// (full paths of those that exist in InstallDir).
std::vector<STRING> ReplacedTargets();

// The shortcuts page: the desktop icon offered (DesktopIcon, when
// StartmenuOpts marks a main program), ticked at first (DesktopIcon 2, not
// for the same version again).
bool OffersDesktopIcon();
bool TicksDesktopIcon();
// The program group (none, or in the user's own or the common Programs,
// the common one falling back to the user's when the system has none) and
// the desktop icon made; the names saved go into the record.
enum class PROGRAMGROUP { Mine, All, None };
void MakeShortcuts(PROGRAMGROUP group, bool desktopWanted);

}  // namespace SETUP
