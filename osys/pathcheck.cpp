// What a path reaches, from its text alone.
#include "osys/pathcheck.h"

#include "foundation/dynarray.h"

namespace OSYS {

namespace {

// Only ASCII letters count, so a drive letter is checked by its byte value and not by locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWith(const STRING& text, const char* prefix) {
  int n = 0;
  while (prefix[n] != 0) ++n;
  // The length test keeps Left within the text, so a text shorter than the prefix is simply false.
  return text.StrLen >= n && text.Left(n) == prefix;
}

// A path split into its root (as NormalPath keeps it) and its levels.
struct SPLITPATH {
  // The root exactly as RootOf builds it, kept apart so that a ".." never climbs above it.
  STRING Root;
  // The levels left once ".", empty levels and ".." are resolved, in their order.
  DYNARRAY Levels;
};

// The root of text (separators already "\\") and the position where the
// levels begin.
STRING RootOf(const STRING& text, int* rest) {
  const char* t = text.Buffer;
  // A share root takes two parts: for "\\\\srv\\sh\\x" the loop stops at 8, and the root is
  // rebuilt from "srv\\sh" with empty parts dropped, so doubled separators inside the root
  // collapse.
  if (text.StrLen >= 2 && t[0] == '\\' && t[1] == '\\') {
    // \\server\share: the server and the share belong to the root.
    int at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < text.StrLen && t[at] == '\\') ++at;
      while (at < text.StrLen && t[at] != '\\') ++at;
    }
    *rest = at;
    STRING root("\\\\");
    DYNARRAY parts(text.Mid(2, at - 2), "\\");
    bool first = true;
    for (int i = 0; i < parts.Count(); ++i) {
      if (parts.ItemAt(i)->StrLen == 0) continue;
      if (!first) root.Append("\\");
      root.Append(*parts.ItemAt(i));
      first = false;
    }
    return root;
  }
  // "C:\\x" gives the root "C:\\" and rest 3; "C:x" gives "C:" and rest 2; the letter keeps its
  // case.
  if (text.StrLen >= 2 && IsLetter(t[0]) && t[1] == ':') {
    bool rooted = text.StrLen >= 3 && t[2] == '\\';
    *rest = rooted ? 3 : 2;
    return text.Left(*rest);
  }
  if (text.StrLen >= 1 && t[0] == '\\') {
    *rest = 1;
    return STRING("\\");
  }
  *rest = 0;
  return STRING("");
}

SPLITPATH Split(const char* path) {
  STRING text(path != nullptr ? path : "");
  // Separators become "\\" first, so the prefix tests and RootOf look for only one kind.
  text.Replace("/", "\\");
  // The UNC form is tested before the plain "\\\\?\\" prefix, which it also begins with; cutting
  // only four characters would leave "UNC\\srv\\sh" as a relative path.
  if (StartsWith(text, "\\\\?\\UNC\\"))
    text = STRING("\\\\") || text.Mid(8);
  else if (StartsWith(text, "\\\\?\\") || StartsWith(text, "\\\\.\\"))
    text.CutLeft(4);
  SPLITPATH split;
  int rest = 0;
  split.Root = RootOf(text, &rest);
  DYNARRAY levels(text.Mid(rest), "\\");
  for (int i = 0; i < levels.Count(); ++i) {
    const STRING& level = *levels.ItemAt(i);
    // Empty levels come from doubled or trailing separators; they and "." add nothing.
    if (level.StrLen == 0 || level == ".") continue;
    int last = split.Levels.Count() - 1;
    // A ".." removes the previous level unless that is itself a kept "..": "a\\..\\..\\b" ends as
    // "..\\b". With a root, a ".." with nothing to remove is dropped, so "C:\\.." leaves no
    // levels.
    if (level == "..") {
      if (last >= 0 && !(*split.Levels.ItemAt(last) == "..")) {
        split.Levels.RemoveAt(last);
        continue;
      }
      if (split.Root.StrLen > 0) continue;  // nothing lies above a root
    }
    split.Levels.Add(level);
  }
  return split;
}

}  // namespace

STRING NormalPath(const char* path) {
  SPLITPATH split = Split(path);
  STRING normal = split.Root;
  for (int i = 0; i < split.Levels.Count(); ++i) {
    // A separator goes in only when normal does not already end in one, so the roots "C:\\" and
    // "\\" get none, and a relative path gets none before its first level.
    if (normal.StrLen > 0 && normal.Buffer[normal.StrLen - 1] != '\\') normal.Append("\\");
    normal.Append(*split.Levels.ItemAt(i));
  }
  return normal;
}

bool IsDriveRoot(const char* path) {
  SPLITPATH split = Split(path);
  // "C:\\x\\.." counts, because Split leaves the root and no levels; a null path reads as empty
  // and has no root.
  return split.Root.StrLen > 0 && split.Levels.Count() == 0;
}

bool IsFullPath(const char* path) {
  STRING root = Split(path).Root;
  // A root of only a letter and ":" is drive-relative and so not full; "\\" alone counts.
  return root.StrLen > 0 && !(root.StrLen == 2 && root.Buffer[1] == ':');
}

bool IsDrivePath(const char* path) {
  // Reads the raw text rather than Split, so "\\\\.\\" and share prefixes fail the drive test
  // below instead of being taken off.
  if (path == nullptr) return false;
  STRING text(path);
  if (StartsWith(text, "\\\\?\\")) text.CutLeft(4);
  const char* t = text.Buffer;
  if (text.StrLen < 3 || !IsLetter(t[0]) || t[1] != ':' || !(t[2] == '\\' || t[2] == '/')) return false;
  // The scan starts at the separator after the drive's own ":", so only a later ":" rejects, as in
  // "C:\\a:s".
  for (int i = 2; i < text.StrLen; ++i)
    if (t[i] == ':' || t[i] == '*' || t[i] == '?' || t[i] == '"' || t[i] == '<' || t[i] == '>' || t[i] == '|') return false;
  return true;
}

bool IsSameOrInside(const char* path, const char* folder) {
  if (path == nullptr || *path == 0 || folder == nullptr || *folder == 0) return false;
  STRING inner = NormalPath(path);
  STRING outer = NormalPath(folder);
  // A folder such as "." normalizes to empty and would otherwise be a prefix of every path.
  if (outer.StrLen == 0 || inner.StrLen < outer.StrLen) return false;
  if (!(inner.Left(outer.StrLen) == outer)) return false;
  // The match must end at a level: "C:\\Users" holds "C:\\Users\\me", whose next character is
  // "\\", but not "C:\\Users2"; a folder ending in "\\", like "C:\\", needs no such character.
  return inner.StrLen == outer.StrLen || outer.Buffer[outer.StrLen - 1] == '\\' ||
         inner.Buffer[outer.StrLen] == '\\';
}

}  // namespace OSYS
