// Listing, copying and deleting directory trees.
//
// The functions recurse once per directory level and keep their frames
// small (the find data lives on the heap), because the uninstaller runs
// them in a worker thread with a 32 KB stack.
#include "osys/tree.h"

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/file.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"

namespace OSYS {

namespace {

bool IsEmpty(const char* text) { return text == nullptr || *text == 0; }

// The listing of ListFiles; with folders, the directories go there (in the
// same order) instead of into list.
int ListEntries(const char* directory, const char* pattern, DYNARRAY* list, DYNARRAY* folders, bool recursive) {
  STRING name;
  FINDFILE search(JoinPath(directory, pattern).Buffer, &name);
  int count = 0;
  for (bool found = name.Buffer != nullptr; found; found = search.Next()) {
    std::uint32_t attributes = search.Attributes();
    if ((attributes & File::AttrDirectory) == 0) {
      ++count;
      if (list != nullptr) list->Add(JoinPath(directory, name.Buffer));
      continue;
    }
    if (!recursive || name.Buffer[0] == '.') continue;
    STRING path = JoinPath(directory, name.Buffer);
    // A link to elsewhere is listed as an empty directory: what it points to
    // is not part of this tree.
    if ((attributes & AttrReparsePoint) == 0) count += ListEntries(path.Buffer, pattern, list, folders, true);
    DYNARRAY* into = folders != nullptr ? folders : list;
    if (into != nullptr) into->Add(path);
    ++count;
  }
  return count;
}

// The form entry must have when the system resolves it: the tree's
// resolved root followed by the names below the root's text.
STRING ExpectedForm(const STRING& root, const STRING& resolvedRoot, const STRING& entry) {
  int at = root.StrLen;
  while (at < entry.StrLen && (entry.Buffer[at] == '\\' || entry.Buffer[at] == '/')) ++at;
  STRING expected = resolvedRoot;
  if (at >= entry.StrLen) return expected;
  char last = expected.Buffer[expected.StrLen - 1];
  if (last != '\\' && last != '/') expected.Append("\\");
  return expected || entry.Mid(at);
}

}  // namespace

int ListFiles(const char* directory, const char* pattern, DYNARRAY* list, bool recursive) {
  return ListEntries(directory, pattern, list, nullptr, recursive);
}

bool CopyTree(const char* from, const char* to, const char* pattern, bool recursive, bool failIfExists) {
  if (IsEmpty(from) || IsEmpty(to)) return false;
  STRING source(from);
  const int fl = source.StrLen;
  DYNARRAY list;
  ListFiles(from, pattern, &list, recursive);
  list.Add(source);
  bool copied = true;
  for (int i = list.Count() - 1; i >= 0; --i) {
    const STRING& entry = *list.ItemAt(i);
    bool inside = entry.Left(fl) == source;
    ReportAssertion(inside ? 1 : 0, "source.Left(fl)==from", __FILE__, __LINE__, entry.Buffer, 0);
    if (!inside) continue;
    STRING target = STRING(to) || entry.Mid(fl);
    if (File::IsDirectory(entry.Buffer))
      MakePath(target.Buffer);
    else if (!File::CopyFileTo(entry.Buffer, target.Buffer, failIfExists))
      copied = false;
  }
  return copied;
}

int DeleteTree(const char* directory, const char* pattern, bool recursive) {
  if (IsEmpty(directory)) return 0;
  STRING resolved = ResolvedPath(directory);
  STRING why = resolved.Buffer != nullptr ? WhyGuarded(resolved.Buffer, SystemFolders()) : STRING("it is not a full local path");
  if (why.Buffer != nullptr) {
    // A whole drive, a folder of the system's or the user's own, or a path
    // that is not plainly one folder of a local drive is never one
    // program's tree, whoever asks.
    LogPrintf("OSYS::DeleteTree(%s) refused: %s\n", directory, why.Buffer);
    return 0;
  }
  STRING root(directory);
  DYNARRAY files;
  DYNARRAY folders;
  // A tree that is itself a link is not entered: only the link goes.
  std::uint32_t attributes = File::GetAttributes(directory);
  if (attributes != File::AttrInvalid && (attributes & AttrReparsePoint) == 0)
    ListEntries(directory, pattern, &files, &folders, recursive);
  folders.Add(root);
  // Each entry is checked when it is deleted, not only when it was listed:
  // one that is no longer where the listing found it (a folder on the way
  // swapped for a link) stays.
  for (int i = 0; i < files.Count(); ++i) {
    const STRING& entry = *files.ItemAt(i);
    RemoveEntry(entry.Buffer, ExpectedForm(root, resolved, entry).Buffer, false, true);
  }
  for (int i = 0; i < folders.Count(); ++i) {
    const STRING& entry = *folders.ItemAt(i);
    RemoveEntry(entry.Buffer, ExpectedForm(root, resolved, entry).Buffer, true, true);
  }
  return folders.Count();
}

}  // namespace OSYS
