// The removal plan and carrying it out.
#include "setup/uninstall/removalplan.h"

#include "foundation/dynarray.h"
#include "foundation/log.h"
#include "osys/pathcheck.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

// folder "\\" name, without a second "\\" when folder ends in one.
STRING InFolder(const STRING& folder, const STRING& name) {
  STRING path = folder;
  // A separator of either kind already at the end is kept, and an empty folder gets none:
  // InFolder("C:\\P\\", "a") is "C:\\P\\a", InFolder("", "a") is "a".
  if (path.StrLen > 0 && path.Buffer[path.StrLen - 1] != '\\' && path.Buffer[path.StrLen - 1] != '/') path.Append("\\");
  return path || name;
}

bool IsSet(const STRING& s) { return s.Buffer != nullptr && s.StrLen > 0; }

// The entry must not be empty; every caller skips empty entries or checks StrLen first.
bool IsDirectoryEntry(const STRING& entry) {
  char last = entry.Buffer[entry.StrLen - 1];
  return last == '/' || last == '\\';
}

// Separators plus one: "help/sub" is 2, "help" is 1. It only orders folder removals, deepest
// first.
int LevelsOf(const STRING& path) {
  int levels = 1;
  for (int i = 0; i < path.StrLen; ++i)
    if (path.Buffer[i] == '/' || path.Buffer[i] == '\\') ++levels;
  return levels;
}

// Compares with STRING's own ==, not with the path comparison IsHeld uses.
bool Holds(const DYNARRAY& list, const STRING& item) {
  for (int i = 0; i < list.Count(); ++i)
    if (*list.ItemAt(i) == item) return true;
  return false;
}

// Every folder of a recorded name ("help/sub/x.htm": "help/sub", "help"),
// each once, in the order first met.
void AddFoldersOf(const STRING& entry, DYNARRAY& folders) {
  STRING folder = entry;
  while (folder.StrLen > 0 && IsDirectoryEntry(folder)) folder.Truncate(folder.StrLen - 1);
  // For a file the name part is cut off: "help/sub/x.htm" becomes "help/sub", and "x.htm" becomes
  // empty, so it adds no folder.
  if (!IsDirectoryEntry(entry)) {
    int at = folder.StrLen - 1;
    while (at >= 0 && folder.Buffer[at] != '/' && folder.Buffer[at] != '\\') --at;
    folder.Truncate(at < 0 ? 0 : at);
  }
  // Each round cuts the last level: "help/sub" is added, then "help", then the empty rest ends the
  // loop.
  while (folder.StrLen > 0) {
    if (!Holds(folders, folder)) folders.Add(folder);
    int at = folder.StrLen - 1;
    while (at >= 0 && folder.Buffer[at] != '/' && folder.Buffer[at] != '\\') --at;
    folder.Truncate(at < 0 ? 0 : at);
  }
}

void Add(REMOVALPLAN& plan, REMOVALSTEP step, const STRING& path, const STRING& why = STRING()) {
  REMOVALACTION action;
  action.Step = step;
  action.Path = path;
  action.Why = why;
  plan.push_back(action);
}

// A deletion of path, which lies in the folder within.
void AddInside(REMOVALPLAN& plan, REMOVALSTEP step, const STRING& path, const STRING& within, bool followWithin) {
  REMOVALACTION action;
  action.Step = step;
  action.Path = path;
  action.Within = within;
  action.FollowWithin = followWithin;
  plan.push_back(action);
}

void AddKeyDeletion(REMOVALPLAN& plan, std::intptr_t root, const STRING& parent, const STRING& name) {
  REMOVALACTION action;
  action.Step = REMOVALSTEP::DeleteKey;
  action.Root = root;
  action.Parent = parent;
  action.Path = name;
  plan.push_back(action);
}

void PlanInstalledFiles(REMOVALPLAN& plan, const REMOVALFACTS& facts) {
  // Without a file list or an installation folder nothing is planned here, not even the
  // installation folder's own removal.
  if (!IsSet(facts.UninstallFiles) || !IsSet(facts.UninstallPath)) return;
  DYNARRAY entries(facts.UninstallFiles, "|");
  DYNARRAY folders;
  for (int i = 0; i < entries.Count(); ++i) {
    const STRING& entry = *entries.ItemAt(i);
    if (entry.StrLen == 0) continue;
    STRING path = InFolder(facts.UninstallPath, entry);
    // Checked before folders are collected, so a name that leaves the folder adds no folder
    // removal either.
    if (!StaysInsideFolder(entry.Buffer)) {
      Add(plan, REMOVALSTEP::KeepFile, path, STRING("its recorded name leaves the installation folder"));
      continue;
    }
    AddFoldersOf(entry, folders);
    // A folder entry only contributes folders; their removal comes in the pass below.
    if (IsDirectoryEntry(entry)) continue;
    // A protected file's folders are still collected, but as they are removed only when empty, the
    // kept file keeps them.
    if (IsProtectedFile(entry.Buffer, facts.UninstallProtect.Buffer))
      Add(plan, REMOVALSTEP::KeepFile, path, STRING("it is protected"));
    else
      AddInside(plan, REMOVALSTEP::DeleteFile, path, facts.UninstallPath, false);
  }
  // Inner folders before outer ones; of the same depth the last met first,
  // as the archive lists a folder before what it holds.
  int deepest = 0;
  // Folders are kept as recorded relative names and joined to UninstallPath only when their
  // removal is planned.
  for (int i = 0; i < folders.Count(); ++i) deepest = LevelsOf(*folders.ItemAt(i)) > deepest ? LevelsOf(*folders.ItemAt(i)) : deepest;
  // Example: folders met as "docs", "help/sub", "help" give "help/sub" at level 2, then at level 1
  // "help" before "docs".
  for (int levels = deepest; levels > 0; --levels)
    for (int i = folders.Count() - 1; i >= 0; --i)
      if (LevelsOf(*folders.ItemAt(i)) == levels)
        AddInside(plan, REMOVALSTEP::RemoveFolder, InFolder(facts.UninstallPath, *folders.ItemAt(i)), facts.UninstallPath, false);
  // The installation folder goes too once nothing is left in it, unless it
  // is a folder of the system's or the user's own.
  if (WhyTreeIsKept(facts.UninstallPath.Buffer, facts.Guarded).Buffer == nullptr)
    AddInside(plan, REMOVALSTEP::RemoveFolder, facts.UninstallPath, facts.UninstallPath, false);
}

// Each safe name of the "|"-separated list, as folder "\\" name extension.
void PlanShortcuts(REMOVALPLAN& plan, const STRING& folder, const STRING& names, const char* const* extensions) {
  // Every name is planned once per extension of the null-ended list: "App|Help" with the group's
  // extensions gives App.LNK, App.URL, Help.LNK, Help.URL.
  if (!IsSet(names)) return;
  DYNARRAY entries(names, "|");
  for (int i = 0; i < entries.Count(); ++i) {
    const STRING& name = *entries.ItemAt(i);
    if (name.StrLen == 0) continue;
    for (const char* const* extension = extensions; *extension != nullptr; ++extension) {
      STRING path = InFolder(folder, name) || *extension;
      // A name that leaves its folder is kept once per extension, each with its reason traced.
      if (StaysInsideFolder(name.Buffer))
        AddInside(plan, REMOVALSTEP::DeleteFile, path, folder, true);
      else
        Add(plan, REMOVALSTEP::KeepFile, path, STRING("its recorded name leaves its folder"));
    }
  }
}

void PlanTree(REMOVALPLAN& plan, const STRING& folder, const GUARDEDFOLDERS& guarded) {
  if (!IsSet(folder)) return;
  // A non-null reason means the tree stays; the reason goes into the plan and then the log.
  STRING why = WhyTreeIsKept(folder.Buffer, guarded);
  if (why.Buffer != nullptr)
    Add(plan, REMOVALSTEP::KeepTree, folder, why);
  else
    Add(plan, REMOVALSTEP::DeleteTree, folder);
}

// Only for the trace text; "?" for a value outside the enumeration.
const char* StepName(REMOVALSTEP step) {
  switch (step) {
    case REMOVALSTEP::SetupHookStart: return "SetupHook 2";
    case REMOVALSTEP::DeleteFile: return "delete";
    case REMOVALSTEP::KeepFile: return "keep";
    case REMOVALSTEP::RemoveFolder: return "remove folder";
    case REMOVALSTEP::DeleteTree: return "delete tree";
    case REMOVALSTEP::KeepTree: return "keep tree";
    case REMOVALSTEP::DeleteKey: return "delete key";
    case REMOVALSTEP::ClearAutostart: return "clear autostart";
    case REMOVALSTEP::SetupHookEnd: return "SetupHook 3";
    case REMOVALSTEP::NotifyEnd: return "NewSetupHook 9";
  }
  return "?";
}

}  // namespace

// A null productKey is taken as empty and so gives "Software\\Korvex"; only the first seven
// characters decide.
STRING CompanyKeyOf(const char* productKey) {
  STRING key(productKey != nullptr ? productKey : "");
  return key.Left(7) == "Drovane" ? STRING("Software\\Ostrel") : STRING("Software\\Korvex");
}

REMOVALPLAN MakeRemovalPlan(const REMOVALFACTS& facts) {
  static const char* const groupExtensions[] = {".LNK", ".URL", nullptr};
  static const char* const desktopExtensions[] = {".LNK", nullptr};
  REMOVALPLAN plan;
  Add(plan, REMOVALSTEP::SetupHookStart, facts.UninstallPath);
  PlanInstalledFiles(plan, facts);
  // The group's shortcuts and then its folder are planned only when the facts found an existing
  // folder, so a recorded name that is not one leads to nothing.
  if (facts.StartmenuIsFolder && IsSet(facts.UninstallStartmenu)) {
    PlanShortcuts(plan, facts.UninstallStartmenu, facts.UninstallStartmenuFiles, groupExtensions);
    AddInside(plan, REMOVALSTEP::RemoveFolder, facts.UninstallStartmenu, facts.UninstallStartmenu, false);
  }
  if (IsSet(facts.DesktopFolder)) PlanShortcuts(plan, facts.DesktopFolder, facts.UninstallDesktopFiles, desktopExtensions);
  // The trees follow the file-by-file pass, and the settings key goes for root 1 before root 0.
  if (facts.RemoveAll) {
    PlanTree(plan, facts.UninstallPath, facts.Guarded);
    PlanTree(plan, facts.ApplicationDataDir, facts.Guarded);
    STRING company = CompanyKeyOf(facts.ProductKey.Buffer);
    AddKeyDeletion(plan, 1, company, facts.ProductKey);
    AddKeyDeletion(plan, 0, company, facts.ProductKey);
  }
  // The record's parent key is UNINSTALL_KEY_PREFIX less its last character; the record is always
  // deleted, with or without RemoveAll, under root 0.
  STRING records(UNINSTALL_KEY_PREFIX);
  records.CutRight(1);
  AddKeyDeletion(plan, 0, records, facts.ProductKey);
  Add(plan, REMOVALSTEP::ClearAutostart, facts.ProductKey);
  Add(plan, REMOVALSTEP::SetupHookEnd, STRING());
  Add(plan, REMOVALSTEP::NotifyEnd, STRING());
  return plan;
}

namespace {

// Each path is the same as or inside the other only when both name the same path, so a file inside
// a held folder does not count.
bool IsHeld(const DYNARRAY& held, const char* path) {
  for (int i = 0; i < held.Count(); ++i)
    if (OSYS::IsSameOrInside(held.ItemAt(i)->Buffer, path) && OSYS::IsSameOrInside(path, held.ItemAt(i)->Buffer)) return true;
  return false;
}

// True when any held file lies in tree or is tree itself.
bool HoldsHeld(const DYNARRAY& held, const char* tree) {
  for (int i = 0; i < held.Count(); ++i)
    if (OSYS::IsSameOrInside(held.ItemAt(i)->Buffer, tree)) return true;
  return false;
}

void Trace(const REMOVALACTION& action) {
  const char* path = action.Path.Buffer;
  if (action.Step == REMOVALSTEP::DeleteKey)
    LogPrintf("SETUP::Removal delete key %s\\%s (root %d)\n", NullGuard(action.Parent.Buffer, "parent"), NullGuard(path, "key"),
              static_cast<int>(action.Root));
  else if (action.Why.Buffer != nullptr)
    LogPrintf("SETUP::Removal %s %s: %s\n", StepName(action.Step), NullGuard(path, "path"), action.Why.Buffer);
  else
    LogPrintf("SETUP::Removal %s %s\n", StepName(action.Step), NullGuard(path, "path"));
}

// Both files and trees that stayed count here.
void Left(REMOVALOUTCOME& outcome, const char* path) {
  ++outcome.FilesLeft;
  LogPrintf("SETUP::Removal could not remove %s\n", NullGuard(path, "path"));
}

// The held files' deletions in the plan's order, then its folders and trees.
REMOVALPLAN DeferredPart(const REMOVALPLAN& plan, const DYNARRAY& held) {
  REMOVALPLAN deferred;
  for (const REMOVALACTION& action : plan)
    if (action.Step == REMOVALSTEP::DeleteFile && IsHeld(held, action.Path.Buffer)) deferred.push_back(action);
  if (deferred.empty()) return deferred;
  for (const REMOVALACTION& action : plan)
    if (action.Step == REMOVALSTEP::RemoveFolder || action.Step == REMOVALSTEP::DeleteTree) deferred.push_back(action);
  return deferred;
}

}  // namespace

REMOVALOUTCOME CarryOutRemoval(const REMOVALPLAN& plan, REMOVALDOOR& door, const DYNARRAY& held) {
  REMOVALOUTCOME outcome;
  // Built from the plan alone before anything runs, so it does not depend on what the door
  // manages.
  outcome.Deferred = DeferredPart(plan, held);
  for (const REMOVALACTION& action : plan) {
    const char* path = action.Path.Buffer;
    Trace(action);
    switch (action.Step) {
      case REMOVALSTEP::SetupHookStart: door.SetupHook(2, path); break;
      case REMOVALSTEP::DeleteFile:
        // A held file is neither deleted nor counted as left; its deletion waits in Deferred.
        if (IsHeld(held, path))
          LogPrintf("SETUP::Removal %s is in use until the first pass ends\n", path);
        else if (!door.RemoveFile(path, action.Within.Buffer, action.FollowWithin))
          Left(outcome, path);
        break;
      // The result is not looked at, so a folder that stays because something is still in it is
      // never counted.
      case REMOVALSTEP::RemoveFolder: door.RemoveFolder(path, action.Within.Buffer, action.FollowWithin); break;
      case REMOVALSTEP::DeleteTree:
        // A tree that stays only because of a held file is not counted; Deferred tries it once
        // more.
        if (!door.DeleteTree(path) && !HoldsHeld(held, path)) Left(outcome, path);
        break;
      case REMOVALSTEP::DeleteKey: door.DeleteKey(action.Root, action.Parent.Buffer, path); break;
      case REMOVALSTEP::ClearAutostart: door.ClearAutostart(path); break;
      case REMOVALSTEP::SetupHookEnd: door.SetupHook(3, nullptr); break;
      case REMOVALSTEP::NotifyEnd: door.NotifyEnd(); break;
      // Kept items were already traced with their reason above; nothing more happens to them.
      case REMOVALSTEP::KeepFile:
      case REMOVALSTEP::KeepTree: break;
    }
  }
  return outcome;
}

}  // namespace SETUP
