/*
 * Keeps a process-wide list of archive names placed inside container files, which PlaceOf consults
 * when an archive is opened.
 */
#include "unzip/archiveplace.h"

#include <string>
#include <vector>

#include "foundation/str.h"
#include "osys/file.h"

namespace UNZIP {

namespace {

struct PLACED {
  std::string Name;
  std::string Container;
  int64_t Offset;
  int64_t Length;
};

std::vector<PLACED>& Places() {
  static std::vector<PLACED> places;
  return places;
}

}  // namespace

bool PlaceArchive(const char* name, const char* container, int64_t offset, int64_t length) {
  if (name == nullptr || *name == 0 || container == nullptr || *container == 0 || offset < 0 || length < 0) return false;
  // Duplicates are kept, but PlaceOf returns the first match, so placing the same name again has
  // no effect.
  Places().push_back(PLACED{name, container, offset, length});
  return true;
}

ARCHIVEPLACE PlaceOf(const char* name) {
  if (name == nullptr) return {};
  // Names compare without regard to case.
  for (const PLACED& placed : Places())
    if (StrICmp(placed.Name.c_str(), name) == 0) return {placed.Container.c_str(), placed.Offset, placed.Length};
  return {};
}

bool ArchiveExists(const char* name) {
  if (PlaceOf(name).Container != nullptr) return true;
  return name != nullptr && OSYS::File::Exists(name) && !OSYS::File::IsDirectory(name);
}

}  // namespace UNZIP
