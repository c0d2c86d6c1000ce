// FINDFILE of the host build: a directory stream filtered by the pattern's
// name part, matched as Windows matches names ("*" and "?", letters without
// regard to case, "*.*" for every name).
#include <dirent.h>
#include <sys/stat.h>

#include <new>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/file.h"
#include "osys/posix/error_posix.h"
#include "osys/tree.h"

namespace OSYS {

namespace {

// One search's state, owned through pResult: the directory and name pattern split from the
// constructor's text, and the attributes and size of the entry found last.
struct FINDDATA {
  STRING Directory;  // with its trailing "/"
  STRING Pattern;
  std::uint32_t Attributes = 0;
  std::uint64_t Size = 0;
};

FINDDATA* DataOf(void* result) { return static_cast<FINDDATA*>(result); }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches the whole name recursively: "*" tries every remaining tail of the name, the empty one
// included, "?" takes exactly one character, and any other character must equal its partner after
// A-Z fold to a-z. For example "r?ad*" matches "README.md": "r"="R", "?" takes "E", "a"="A",
// "d"="D", "*" takes "ME.md".
bool Matches(const char* pattern, const char* name) {
  if (*pattern == 0) return *name == 0;
  if (*pattern == '*') {
    for (const char* rest = name;; ++rest) {
      if (Matches(pattern + 1, rest)) return true;
      if (*rest == 0) return false;
    }
  }
  if (*name == 0) return false;
  if (*pattern != '?' && Folded(*pattern) != Folded(*name)) return false;
  return Matches(pattern + 1, name + 1);
}

// As Windows does, "name.*" also matches a name without an extension, so
// "*.*" matches every name.
bool NameMatches(const STRING& pattern, const char* name) {
  // When the plain match fails, a pattern ending in ".*" is tried again without those two
  // characters, so "notes.*" also matches "notes" and "*.*" falls back to "*".
  if (Matches(pattern.Buffer, name)) return true;
  int n = pattern.StrLen;
  return n >= 2 && pattern.Buffer[n - 2] == '.' && pattern.Buffer[n - 1] == '*' &&
         Matches(pattern.Left(n - 2).Buffer, name);
}

// An entry that lstat cannot read counts as a normal file; a symbolic link keeps what
// File::GetAttributes reports for its path and also gets AttrReparsePoint.
std::uint32_t AttributesOf(const STRING& path) {
  struct stat link;
  if (lstat(path.Buffer, &link) != 0) return File::AttrNormal;
  std::uint32_t attributes = File::GetAttributes(path.Buffer);
  if (attributes == File::AttrInvalid) attributes = File::AttrNormal;
  if (S_ISLNK(link.st_mode)) attributes |= AttrReparsePoint;
  return attributes;
}

}  // namespace

FINDFILE::FINDFILE(const char* pattern, STRING* name) : hFind(nullptr), pName(name), pResult(nullptr) {
  pResult = new (std::nothrow) FINDDATA;
  ReportAssertion(pResult != nullptr ? 1 : 0, "this->pResult", __FILE__, __LINE__, nullptr, 0);
  if (pResult != nullptr && pattern != nullptr && !File::CallFails("FindFirstFileA", pattern)) {
    STRING text(pattern);
    int slash = -1;
    for (int i = text.StrLen - 1; i >= 0 && slash < 0; --i)
      if (text.Buffer[i] == '/') slash = i;
    FINDDATA* data = DataOf(pResult);
    data->Directory = slash < 0 ? STRING("./") : text.Left(slash + 1);
    data->Pattern = text.Mid(slash + 1);
    hFind = opendir(data->Directory.Buffer);
    if (hFind == nullptr) Platform::SetLastErrorFromErrno();
  }
  // Runs even when the directory did not open or pResult is null, so the first entry, or the
  // cleared name, is ready when the constructor returns.
  Next();
}

FINDFILE::~FINDFILE() { Close(); }

bool FINDFILE::Next() {
  FINDDATA* data = DataOf(pResult);
  while (hFind != nullptr) {
    dirent* entry = readdir(static_cast<DIR*>(hFind));
    if (entry == nullptr) break;
    if (!NameMatches(data->Pattern, entry->d_name)) continue;
    STRING path = data->Directory || entry->d_name;
    data->Attributes = AttributesOf(path);
    struct stat status;
    // stat follows links, so a link to a regular file reports its target's size; directories and
    // all other kinds report 0.
    data->Size = stat(path.Buffer, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (pName != nullptr) *pName = STRING(entry->d_name);
    return true;
  }
  Store(false);
  return false;
}

std::uint32_t FINDFILE::Attributes() const { return pResult != nullptr ? DataOf(pResult)->Attributes : 0; }

std::uint64_t FINDFILE::Size() const { return pResult != nullptr ? DataOf(pResult)->Size : 0; }

void FINDFILE::Close() {
  if (hFind != nullptr) closedir(static_cast<DIR*>(hFind));
  hFind = nullptr;
  // After Close, Attributes and Size return 0, and Next only clears the name.
  delete DataOf(pResult);
  pResult = nullptr;
}

void FINDFILE::Store(bool found) {
  if (pName != nullptr && !found) *pName = STRING();
}

}  // namespace OSYS
