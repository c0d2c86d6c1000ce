// The removal worker's decisions, made before anything is removed: a plan
// built from the uninstall record and the state of the machine, then carried
// out action by action through a REMOVALDOOR (the product's door is OSYS,
// the registry and the hooks; tests record). The worker calls the code-8
// hook before it reads the record, then follows the plan, whose order is:
//
//   1. SetupHook (2, UninstallPath)
//   2. each UninstallFiles entry in order: deleted, or kept when it is
//      protected or would leave UninstallPath (removalrules.h); empty
//      entries are passed over. Then every folder of the recorded names
//      ("docs/", and "help" of "help/index.htm"), inner before outer, and
//      the installation folder itself (unless it is guarded,
//      removalrules.h), each removed only when empty
//   3. the Start-menu group, when UninstallStartmenu is an existing folder:
//      each UninstallStartmenuFiles name as .LNK and .URL, then the folder
//      (removed only when empty)
//   4. each UninstallDesktopFiles name as .LNK in the desktop folder
//   5. with RemoveAll: the tree UninstallPath, the tree ApplicationDataDir
//      (each only when removalrules.h allows; otherwise kept with the
//      reason), the product's settings key under "Software\\Korvex" (or
//      "Software\\Ostrel" for keys beginning with "Drovane") of
//      HKEY_CURRENT_USER, then of HKEY_LOCAL_MACHINE
//   6. the uninstall record
//   7. the autostart value named by the product key
//   8. SetupHook (3, null)
//   9. NewSetupHook (9)
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "setup/uninstall/removalrules.h"

namespace SETUP {

// What the worker knows when it plans.
struct REMOVALFACTS {
  STRING ProductKey;
  STRING UninstallPath;
  bool RemoveAll = false;
  // The record's values; null when missing.
  STRING UninstallFiles;
  STRING UninstallStartmenu;
  STRING UninstallStartmenuFiles;
  STRING UninstallDesktopFiles;
  STRING UninstallProtect;
  bool StartmenuIsFolder = false;  // UninstallStartmenu names an existing folder
  STRING DesktopFolder;            // the user's desktop; null when unknown
  STRING ApplicationDataDir;       // from the product's settings key; null when none
  GUARDEDFOLDERS Guarded;
};

enum class REMOVALSTEP {
  SetupHookStart,  // SetupHook (2, Path)
  DeleteFile,      // Path
  KeepFile,        // Path stays; Why
  RemoveFolder,    // Path, only when empty
  DeleteTree,      // Path with everything below it
  KeepTree,        // Path stays; Why
  DeleteKey,       // the subkey Path below Parent of Root
  ClearAutostart,  // the autostart value named Path
  SetupHookEnd,    // SetupHook (3, null)
  NotifyEnd,       // NewSetupHook (9)
};

struct REMOVALACTION {
  REMOVALSTEP Step;
  STRING Path;
  STRING Why;
  STRING Parent;
  std::intptr_t Root = 0;  // REGISTRY::LocalMachine (0) or REGISTRY::CurrentUser (1)
  // DeleteFile, RemoveFolder: the folder Path was joined to. No link between
  // it and the item is followed; a link at its own last level only with
  // FollowWithin (the desktop and the Start menu are the system's, and may
  // be links; the installation folder is the product's, and is never
  // entered through one).
  STRING Within;
  bool FollowWithin = false;
};

using REMOVALPLAN = std::vector<REMOVALACTION>;

// "Software\\Ostrel" for product keys beginning with "Drovane" (any case),
// else "Software\\Korvex": where the product keeps its settings.
STRING CompanyKeyOf(const char* productKey);

REMOVALPLAN MakeRemovalPlan(const REMOVALFACTS& facts);

// What carrying out a plan needs of the system. Every operation is tried
// once; a file or tree that stays is counted, nothing else stops the plan.
class REMOVALDOOR {
 public:
  virtual ~REMOVALDOOR() = default;
  virtual void SetupHook(int code, const char* path) = 0;
  virtual void NotifyEnd() = 0;
  // True when the file is gone afterwards (deleted, or not there at all).
  // within and followWithin: the action's Within and FollowWithin.
  virtual bool RemoveFile(const char* path, const char* within, bool followWithin) = 0;
  virtual void RemoveFolder(const char* path, const char* within, bool followWithin) = 0;
  // True when the tree is gone afterwards.
  virtual bool DeleteTree(const char* path) = 0;
  virtual void DeleteKey(std::intptr_t root, const char* parent, const char* name) = 0;
  virtual void ClearAutostart(const char* name) = 0;
};

// What carrying out a plan left behind.
struct REMOVALOUTCOME {
  // The files and trees that stayed although the plan deleted them.
  int FilesLeft = 0;
  // The removal was undone (the product is installed as before): a change
  // its journal could not take, a record that could not be deleted, or the
  // user's choice when a file was in use.
  bool RolledBack = false;
  // What waits for the end of the program that holds the held files: their
  // deletion, then once more every folder removal and tree deletion of the
  // plan, which they kept from finishing. Empty when no held file was met.
  REMOVALPLAN Deferred;
};

// Each action in order, each traced ("SETUP::Removal ..."); kept items with
// their reason. held lists files in use by another program (the first pass
// of the uninstaller: its executable and libraries) that can go only once it
// has ended: their deletion is put off into the outcome's Deferred, and a
// tree holding one counts as left only when the door says so and the tree
// holds no held file. Paths compare without regard to case or the kind of
// slash.
REMOVALOUTCOME CarryOutRemoval(const REMOVALPLAN& plan, REMOVALDOOR& door, const DYNARRAY& held = DYNARRAY());

}  // namespace SETUP
