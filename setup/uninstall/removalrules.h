// Which of the recorded items the uninstaller may remove. The record is
// outside data (a registry key anyone with the rights can change, written by
// whichever version installed the product), so each name is checked before
// it is used:
//
//   protected files   an entry of UninstallProtect keeps a file when its
//                     first ";" field, "\" read as "/", equals the file's
//                     path or its name (the part after the last "\", "/" or
//                     ":"), without regard to case. The installer matches
//                     the path, the uninstaller the name; both hold here, so
//                     "data\user.ini" is kept by "user.ini" and by
//                     "data/user.ini".
//   recorded names    a file or shortcut name must stay inside its folder:
//                     one that begins at a root, holds a ":" (a drive or a
//                     stream) or has a ".." level is skipped.
//   whole trees       "remove everything" deletes UninstallPath and
//                     ApplicationDataDir as trees only when they are full
//                     local paths that neither are nor hold the Windows
//                     folder, Program Files, the user's profile or another
//                     of the system's folders (GUARDEDFOLDERS); a folder
//                     below those is fine. Both sides are compared as the
//                     system resolves them (OSYS::ResolvedPath), so no
//                     spelling of a guarded folder (a short name, trailing
//                     dots, "\\?\", another case) passes; OSYS::DeleteTree
//                     makes the same check again when it deletes.
#pragma once

#include <vector>

#include "foundation/str.h"
#include "osys/pathidentity.h"

namespace SETUP {

// The file entry (a path relative to UninstallPath) is protected by the
// "|"-separated list protectList (UninstallProtect; null or empty protects
// nothing).
bool IsProtectedFile(const char* entry, const char* protectList);

// The recorded name stays inside the folder it is joined to.
bool StaysInsideFolder(const char* name);

// A folder that no tree deletion may be or contain, with its role for the
// trace ("the Windows folder", "the desktop" ...).
using GUARDEDFOLDER = OSYS::GUARDEDFOLDER;

class GUARDEDFOLDERS {
 public:
  // How a folder is resolved before it is compared. Without a resolver a
  // plan is made from the text alone: a path that begins with a drive
  // ("C:\\x", OSYS::IsDrivePath) in its normal form (OSYS::NormalPath),
  // anything else is not a full local path.
  using RESOLVER = STRING (*)(const char* path);
  explicit GUARDEDFOLDERS(RESOLVER resolve = nullptr) : Resolve(resolve) {}
  // The guarded folder's path, already resolved as the resolver would.
  // Null or empty paths are left out (a folder the system could not name).
  void Add(const char* role, const STRING& path);
  int Count() const { return static_cast<int>(Folders.size()); }
  const GUARDEDFOLDER& At(int i) const { return Folders[static_cast<size_t>(i)]; }
  // folder resolved; a null string when it is not a full local path.
  STRING Resolved(const char* folder) const;
  const std::vector<GUARDEDFOLDER>& All() const { return Folders; }

 private:
  RESOLVER Resolve;
  std::vector<GUARDEDFOLDER> Folders;
};

// The system's folders (OSYS::SystemFolders), compared by what
// OSYS::ResolvedPath makes of a folder.
GUARDEDFOLDERS SystemGuardedFolders();

// Why folder may not be deleted as a whole tree, for the trace ("it is the
// root of a drive or share", "it holds the user's profile C:\\users\\me",
// "it is not a full local path" ...); a null string when it may. A null or
// empty folder gives a null string: there is nothing to delete
// (OSYS::DeleteTree refuses it as well).
STRING WhyTreeIsKept(const char* folder, const GUARDEDFOLDERS& guarded);

}  // namespace SETUP
