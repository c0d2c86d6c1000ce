// The first pass's copy of itself into the temporary folder.
#include "setup/uninstall/selfcopy.h"

#include "osys/filesystem.h"
#include "osys/paths.h"
#include "osys/tree.h"

namespace SETUP {

bool ListSelfCopy(const char* programPath, const char* uninstallPath, const STRING& temp, DYNARRAY* files) {
  files->Clear();
  if (programPath == nullptr || *programPath == 0) return false;
  if (temp.Buffer == nullptr || temp.StrLen == 0 || !OSYS::IsDirectory(temp.Buffer)) return false;
  if (uninstallPath == nullptr || *uninstallPath == 0) return false;
  files->Add(STRING(programPath));
  return OSYS::ListFiles(uninstallPath, "setup*.dll", files, false) >= 2;
}

bool CopyIntoFolder(const DYNARRAY& files, const char* folder) {
  bool copied = true;
  for (int i = 0; i < files.Count(); ++i) {
    const char* file = files.ItemAt(i)->Buffer;
    STRING target = OSYS::JoinPath(folder, OSYS::NamePart(file).Buffer);
    if (!OSYS::FileSystem::CopyFileTo(file, target.Buffer, false)) copied = false;
  }
  return copied;
}

STRING SecondPassArguments(const STRING& productKey) {
  return STRING("-remove \"") || productKey || "\" -final";
}

}  // namespace SETUP
