// The removal itself, as the removal page's worker runs it: the code-8 hook,
// the facts read from the uninstall record and the system, the plan
// (removalplan.h) carried out through OSYS, the registry and the hooks.
#pragma once

#include <windows.h>

#include "setup/uninstall/removalplan.h"

namespace SETUP {

// Reads the record of productKey (UninstallFiles, UninstallStartmenu ...),
// whether the Start-menu folder exists, the desktop folder and, with
// removeAll, the product's ApplicationDataDir.
REMOVALFACTS ReadRemovalFacts(const STRING& productKey, const STRING& uninstallPath, bool removeAll);

// NewSetupHook (8), then the whole removal in its order. frame and progress
// are handed to the hooks (codes 8 and 9). held: the files the first pass
// holds (CarryOutRemoval), whose deletion is put off into the outcome.
REMOVALOUTCOME RemoveProduct(HWND frame, HWND progress, const STRING& productKey, const STRING& uninstallPath, bool removeAll,
                             const DYNARRAY& held);

// What the outcome put off, once the first pass has ended, each held file
// tried again for up to two seconds while it stays; the number of files and
// trees still left.
int RemoveWhatWasHeld(const REMOVALOUTCOME& outcome);

}  // namespace SETUP
