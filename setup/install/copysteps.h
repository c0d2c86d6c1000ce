// The copy worker's work after the archives and the driver's clean-up after
// the wizard, apart from any window. A failure of one file or value is
// traced and ignored: the rest of the work goes on.
#pragma once

#include "setup/install/installedfiles.h"

namespace SETUP {

// CopyToDest: each entry copied from the current directory into InstallDir,
// replacing a file there, and listed in files whether or not the copy
// succeeded.
void CopyFilesToDest(INSTALLEDFILES& files);

// The uninstall record of IniKey (setup/uninstallrecord.h), nothing when
// IniKey is not set or empty. True when every value was written (or none
// was wanted).
bool WriteUninstallRecord(const INSTALLEDFILES& files);

// DeleteAfterExtract: each entry deleted from InstallDir.
void DeleteAfterExtract();

}  // namespace SETUP
