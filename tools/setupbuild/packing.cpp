/*
 * Packs the collected entries of a source folder into one archive in memory: each entry is planned
 * with the method chosen automatically and added to a ZIPWRITER, which is asked whether the whole
 * can be written before Finish gives the bytes.
 */
#include "tools/setupbuild/packing.h"

#include "tools/zippack/zipwriter.h"

namespace SETUPBUILD {

bool PackFolder(const ARCHIVESOURCE& archive, std::vector<uint8_t>* bytes, std::string* error) {
  ZIPPACK::ZIPWRITER writer;
  for (const ZIPPACK::TREEENTRY& entry : archive.Entries) {
    ZIPPACK::MEMBERPLAN plan;
    if (!ZIPPACK::PlanEntry(entry, ZIPPACK::METHOD::kAuto, 0, 11, &plan, error)) return false;
    writer.Add(std::move(plan));
  }
  const std::string unwritable = writer.Unwritable();
  if (!unwritable.empty()) {
    *error = archive.FileName + ": " + unwritable;
    return false;
  }
  *bytes = writer.Finish();
  return true;
}

}  // namespace SETUPBUILD
