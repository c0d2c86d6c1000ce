// Which recorded items the uninstaller may remove.
#include "setup/uninstall/removalrules.h"

#include "foundation/dynarray.h"
#include "osys/pathcheck.h"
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

STRING WhyTreeIsKept(const char* folder, const GUARDEDFOLDERS& guarded) {
  if (folder == nullptr || *folder == 0) return STRING();
  if (OSYS::IsDriveRoot(folder)) return STRING("it is the root of a drive or share");
  if (!OSYS::IsFullPath(folder)) return STRING("it is not a full path");
  STRING normal = OSYS::NormalPath(folder);
  for (int i = 0; i < guarded.Count(); ++i) {
    const GUARDEDFOLDER& g = guarded.At(i);
    if (!OSYS::IsSameOrInside(g.Path.Buffer, folder)) continue;
    if (OSYS::NormalPath(g.Path.Buffer) == normal) return STRING("it is ") || g.Role;
    return STRING("it holds ") || g.Role || " " || g.Path;
  }
  return STRING();
}

}  // namespace SETUP
