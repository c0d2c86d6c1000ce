// Which recorded items the uninstaller may remove.
#include "setup/uninstall/removalrules.h"

#include "foundation/dynarray.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"

namespace SETUP {

namespace {

STRING WithSlashes(const char* text) {
  STRING s(text);
  s.Replace("\\", "/");
  return s;
}

}  // namespace

bool IsProtectedFile(const char* entry, const char* protectList) {
  if (entry == nullptr || protectList == nullptr || *protectList == 0) return false;
  STRING path = WithSlashes(entry);
  STRING name = OSYS::NamePart(entry);
  DYNARRAY protectedEntries(STRING(protectList), "|");
  for (int i = 0; i < protectedEntries.Count(); ++i) {
    STRING field = protectedEntries.ItemAt(i)->Token(0, ";", TOKEN_NONULL);
    if (field.StrLen == 0) continue;
    field.Replace("\\", "/");
    if (field == path || field == name) return true;
  }
  return false;
}

bool StaysInsideFolder(const char* name) {
  if (name == nullptr) return false;
  STRING text = WithSlashes(name);
  // A leading slash (a leading backslash too, after unifying) starts at a root, and any colon
  // marks a drive or stream. A ".." level anywhere, as in "a\..\..\x", climbs out of the folder.
  if (text.StrLen > 0 && text.Buffer[0] == '/') return false;
  if (text.Find(":")) return false;
  DYNARRAY levels(text, "/");
  for (int i = 0; i < levels.Count(); ++i)
    if (*levels.ItemAt(i) == "..") return false;
  return true;
}

void GUARDEDFOLDERS::Add(const char* role, const STRING& path) {
  if (path.Buffer == nullptr || path.StrLen == 0) return;
  Folders.push_back(GUARDEDFOLDER{STRING(role), path});
}

STRING GUARDEDFOLDERS::Resolved(const char* folder) const {
  // A supplied resolver decides alone. Otherwise only drive paths get a normal form, and the empty
  // result makes WhyTreeIsKept report a path that is not full and local.
  if (Resolve != nullptr) return Resolve(folder);
  return OSYS::IsDrivePath(folder) ? OSYS::NormalPath(folder) : STRING();
}

GUARDEDFOLDERS SystemGuardedFolders() {
  GUARDEDFOLDERS guarded(OSYS::ResolvedPath);
  for (const GUARDEDFOLDER& folder : OSYS::SystemFolders()) guarded.Add(folder.Role.Buffer, folder.Path);
  return guarded;
}

STRING WhyTreeIsKept(const char* folder, const GUARDEDFOLDERS& guarded) {
  if (folder == nullptr || *folder == 0) return STRING();
  STRING resolved = guarded.Resolved(folder);
  if (resolved.Buffer == nullptr || resolved.StrLen == 0) return STRING("it is not a full local path");
  return OSYS::WhyGuarded(resolved.Buffer, guarded.All());
}

}  // namespace SETUP
