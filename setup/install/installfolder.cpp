// The installation folder, made with an access list like Program Files'.
#include "setup/install/installfolder.h"

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
#include "osys/paths.h"

namespace SETUP {

// An empty Program Files path never matches, so the folder then gets the restricted access list.
bool IsInProgramFiles(const STRING& folder, const STRING& programFiles) {
  return folder.Buffer != nullptr && programFiles.Buffer != nullptr && programFiles.StrLen > 0 &&
         OSYS::IsSameOrInside(folder.Buffer, programFiles.Buffer);
}

bool MakeInstallFolder(const STRING& folder) {
  // A null or empty folder, or one already there, counts as made and keeps its access list.
  if (folder.Buffer == nullptr || folder.StrLen == 0 || OSYS::File::IsDirectory(folder.Buffer)) return true;
  STRING parent = OSYS::DirPart(folder.Buffer);
  // Missing parents are made plainly first, so only the last level gets the chosen access list.
  if (parent.Buffer != nullptr && parent.StrLen > 0 && !OSYS::File::IsDirectory(parent.Buffer)) OSYS::MakePath(parent.Buffer);
  bool inProgramFiles = IsInProgramFiles(folder, OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_PROGRAMFILES));
  bool made = inProgramFiles ? OSYS::File::MakeDirectory(folder.Buffer)
                             : OSYS::File::MakeProgramDirectory(folder.Buffer);
  LogPrintf("SETUP::MakeInstallFolder %s (%s): %s\n", folder.Buffer,
            inProgramFiles ? "in Program Files, inherits its access list" : "users read and run, not write",
            made ? "made" : "not made");
  // A failed make still counts as success when the folder exists afterwards.
  return made || OSYS::File::IsDirectory(folder.Buffer);
}

}  // namespace SETUP
