// Comparing resolved paths, and deleting inside a folder without following
// a link: the parts of the path identity that both builds share.
#include "osys/pathidentity.h"

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity_native.h"

namespace OSYS {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The names of path below folder ("" for folder itself), or a null string
// when path does not begin with folder's text at a level's end.
STRING NamesBelow(const STRING& folder, const STRING& path) {
  // Trailing separators of folder go first, so "C:\\x\\" and "C:\\x" match alike and a drive
  // "C:\\" compares as "C:".
  int length = folder.StrLen;
  while (length > 0 && IsSeparator(folder.Buffer[length - 1])) --length;
  if (path.StrLen < length || !(path.Left(length) == folder.Left(length))) return STRING();
  // The next character must be a separator, so "C:\\xy" does not lie in "C:\\x"; for folder
  // "C:\\x\\" and path "C:\\x\\a\\b" the result is "a\\b".
  if (path.StrLen > length && !IsSeparator(path.Buffer[length])) return STRING();
  int at = length;
  while (at < path.StrLen && IsSeparator(path.Buffer[at])) ++at;
  return path.Mid(at);
}

}  // namespace

STRING WhyGuarded(const char* resolved, const std::vector<GUARDEDFOLDER>& guarded) {
  // Checked in order: an empty path, a drive or share root, a folder the path is exactly, then a
  // folder it holds; the first reason found is returned.
  if (resolved == nullptr || *resolved == 0) return STRING("it is not a full local path");
  if (IsDriveRoot(resolved)) return STRING("it is the root of a drive or share");
  STRING normal = NormalPath(resolved);
  for (const GUARDEDFOLDER& g : guarded)
    if (g.Path.Buffer != nullptr && NormalPath(g.Path.Buffer) == normal) return STRING("it is ") || g.Role;
  // The guarded folder is passed first: it asks whether that folder lies in resolved, so that
  // deleting resolved would take it too.
  for (const GUARDEDFOLDER& g : guarded)
    if (g.Path.Buffer != nullptr && IsSameOrInside(g.Path.Buffer, resolved))
      return STRING("it holds ") || g.Role || " " || g.Path;
  return STRING();
}

bool RemoveEntry(const char* path, const char* expected, bool directory, bool evenReadOnly) {
  if (path == nullptr || *path == 0 || expected == nullptr || *expected == 0) return false;
  // The call name only labels the operation for the test seam; the native half opens, checks and
  // deletes, and only a link mismatch is logged here.
  if (PathIdentityNative::RemoveEntry(path, expected, evenReadOnly, directory ? "RemoveDirectoryA" : "DeleteFileA")) return true;
  if (GetLastError() == ErrorReparsePointEncountered)
    LogPrintf("OSYS::RemoveEntry(%s) left: it leads elsewhere than %s (a link)\n", path, expected);
  return false;
}

bool RemoveInside(const char* folder, const char* path, bool directory, bool followFolder) {
  if (folder == nullptr || path == nullptr) return false;
  // The text test comes first, so nothing is resolved or deleted for a path outside folder.
  STRING below = NamesBelow(STRING(folder), STRING(path));
  if (below.Buffer == nullptr) return false;
  // FinalPath follows a link at folder's own last level, ResolvedPath does not.
  STRING base = followFolder ? FinalPath(folder) : ResolvedPath(folder);
  if (base.Buffer == nullptr) {
    LogPrintf("OSYS::RemoveInside(%s) left: %s is not a full local path\n", path, folder);
    return false;
  }
  STRING expected = base;
  if (below.StrLen > 0) {
    // The separator is added only when base lacks one, as after a drive: base "C:\\real" and names
    // "a\\b" give "C:\\real\\a\\b".
    if (!IsSeparator(expected.Buffer[expected.StrLen - 1])) expected.Append("\\");
    expected.Append(below);
  }
  // Read-only entries are never forced from here.
  return RemoveEntry(path, expected.Buffer, directory, false);
}

}  // namespace OSYS
