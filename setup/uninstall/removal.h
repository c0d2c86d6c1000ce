// The removal itself, as the removal page's worker runs it: the code-8 hook,
// the facts read from the uninstall record and the system, the plan
// (removalplan.h) carried out through OSYS, the registry and the hooks.
#pragma once

#include <windows.h>

#include <vector>

#include "osys/file.h"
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

// A removal's journal whose backups were in use at its commit (the first
// pass's program and libraries) is finished, once the first pass has ended;
// the next start of a setup.exe of ours would do the same.
void FinishRemovalCleanUp();

// What the outcome put off, held before the second pass hands its result
// back: each file the first pass holds, and each folder or tree of the plan
// that still holds one. Left counts what will stay: a held file that cannot
// be held, a tree that holds more than the held files. So the exit code
// knows of them before the first pass ends, and nothing is deleted after it
// ended but these very files and folders.
struct HELDREMOVAL {
  std::vector<OSYS::File::HELDFILE> Files;
  std::vector<OSYS::File::HELDFILE> Folders;
  int Left = 0;
};
HELDREMOVAL HoldWhatWasHeld(const REMOVALOUTCOME& outcome, const DYNARRAY& held);

// Once the first pass has ended: each held file, then each folder (only when
// empty), deleted when its name still leads to the very file held (by
// identity; a file put in its place, a newer install's, stays), each file
// tried for up to two seconds while it stays. The number of files left.
int RemoveWhatWasHeld(HELDREMOVAL& holds);

}  // namespace SETUP
