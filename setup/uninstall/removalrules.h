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
//                     paths that neither are nor hold the Windows folder,
//                     Program Files, the user's profile or a special folder
//                     (GUARDEDFOLDERS); a folder below those is fine.
#pragma once

#include <vector>

#include "foundation/str.h"

namespace SETUP {

// The file entry (a path relative to UninstallPath) is protected by the
// "|"-separated list protectList (UninstallProtect; null or empty protects
// nothing).
bool IsProtectedFile(const char* entry, const char* protectList);

// The recorded name stays inside the folder it is joined to.
bool StaysInsideFolder(const char* name);

// A folder that no tree deletion may be or contain, with its role for the
// trace ("the Windows folder", "special folder 8" ...).
struct GUARDEDFOLDER {
  STRING Role;
  STRING Path;
};

class GUARDEDFOLDERS {
 public:
  // Null or empty paths are left out (a folder the system could not name).
  void Add(const char* role, const STRING& path);
  int Count() const { return static_cast<int>(Folders.size()); }
  const GUARDEDFOLDER& At(int i) const { return Folders[static_cast<size_t>(i)]; }

 private:
  std::vector<GUARDEDFOLDER> Folders;
};

// Why folder may not be deleted as a whole tree, for the trace ("it is the
// root of a drive", "it holds the user's profile C:\\users\\me" ...); a null
// string when it may. A null or empty folder gives a null string: there is
// nothing to delete (OSYS::DeleteTree refuses it as well).
STRING WhyTreeIsKept(const char* folder, const GUARDEDFOLDERS& guarded);

}  // namespace SETUP
