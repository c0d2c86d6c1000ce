// The first pass's copy of itself into a folder of its own under TEMP.
#include "setup/uninstall/selfcopy.h"

#include <cctype>
#include <cstring>

#include "foundation/args.h"
#include "foundation/log.h"
#include "osys/filesystem.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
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

namespace {

constexpr char FolderPrefix[] = "setup-";
constexpr int FolderPrefixLength = sizeof FolderPrefix - 1;

bool IsSecondPassFolderName(const STRING& name) {
  if (name.Buffer == nullptr || name.StrLen != FolderPrefixLength + 2 * SecondPassRandomBytes) return false;
  if (name.iPos(FolderPrefix) != 0) return false;
  for (int i = FolderPrefixLength; i < name.StrLen; ++i)
    if (std::isxdigit(static_cast<unsigned char>(name.Buffer[i])) == 0) return false;
  return true;
}

}  // namespace

STRING SecondPassFolderName(const unsigned char (&bytes)[SecondPassRandomBytes]) {
  static const char digits[] = "0123456789abcdef";
  char name[FolderPrefixLength + 2 * SecondPassRandomBytes + 1];
  std::memcpy(name, FolderPrefix, FolderPrefixLength);
  char* hex = name + FolderPrefixLength;
  for (unsigned char byte : bytes) {
    *hex++ = digits[byte >> 4];
    *hex++ = digits[byte & 15];
  }
  *hex = 0;
  return STRING(name);
}

bool MakeSecondPassFolder(const STRING& temp, STRING* folder) {
  *folder = STRING();
  unsigned char bytes[SecondPassRandomBytes];
  if (temp.Buffer == nullptr || !OSYS::RandomBytes(bytes, sizeof bytes)) return false;
  STRING made = OSYS::JoinPath(temp.Buffer, SecondPassFolderName(bytes).Buffer);
  if (!OSYS::FileSystem::MakePrivateDirectory(made.Buffer)) return false;
  *folder = made;
  return true;
}

STRING SecondPassFolderOf(const char* programPath, const STRING& temp) {
  if (programPath == nullptr || temp.Buffer == nullptr || temp.StrLen == 0) return STRING();
  STRING folder = OSYS::DirPart(programPath);
  if (!IsSecondPassFolderName(OSYS::NamePart(folder.Buffer))) return STRING();
  STRING parent = OSYS::DirPart(folder.Buffer);
  bool underTemp = OSYS::IsSameOrInside(parent.Buffer, temp.Buffer) && OSYS::IsSameOrInside(temp.Buffer, parent.Buffer);
  return underTemp ? folder : STRING();
}

int DeleteFolderAtRestart(const char* folder) {
  DYNARRAY doomed;
  OSYS::ListFiles(folder, "*", &doomed, false);
  doomed.Add(STRING(folder));
  int arranged = 0;
  for (int i = 0; i < doomed.Count(); ++i) {
    const char* name = doomed.ItemAt(i)->Buffer;
    bool registered = OSYS::FileSystem::DeleteAtRestart(name);
    LogPrintf("SETUP::UninstallDriver %s deleted at the next start: %d\n", name, registered ? 1 : 0);
    if (registered) ++arranged;
  }
  return arranged;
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

namespace {

STRING Quoted(const char* text) { return STRING("\"") || text || "\""; }

bool IsCarried(const char* argument) {
  if (argument == nullptr || argument[0] != '/') return false;
  STRING name(argument + 1);
  return StrICmp(name.Buffer, "SILENT") == 0 || StrICmp(name.Buffer, "REMOVEALL") == 0 || name.iPos("LANG") == 0 ||
         name.iPos("LOG") == 0;
}

}  // namespace

STRING SecondPassArguments(const STRING& productKey, const DYNARRAY& held, const DYNARRAY& carried) {
  STRING arguments = STRING("-remove ") || Quoted(productKey.Buffer) || " -final";
  if (held.Count() > 0) {
    STRING files = *held.ItemAt(0);
    for (int i = 1; i < held.Count(); ++i) files = files || "|" || *held.ItemAt(i);
    arguments = arguments || " -held " || Quoted(files.Buffer);
  }
  for (int i = 0; i < carried.Count(); ++i) arguments = arguments || " " || Quoted(carried.ItemAt(i)->Buffer);
  return arguments;
}

DYNARRAY CarriedSwitches() {
  DYNARRAY carried;
  for (int i = 1; i < ArgumentCount(); ++i)
    if (IsCarried(ArgumentTable[i].Buffer)) carried.Add(ArgumentTable[i]);
  return carried;
}

DYNARRAY ModulesInside(const DYNARRAY& modules, const char* uninstallPath) {
  DYNARRAY held;
  for (int i = 0; i < modules.Count(); ++i)
    if (OSYS::IsSameOrInside(modules.ItemAt(i)->Buffer, uninstallPath)) held.Add(*modules.ItemAt(i));
  return held;
}

DYNARRAY HeldFilesOf(const STRING& heldArgument) {
  if (heldArgument.Buffer == nullptr || heldArgument.StrLen == 0) return DYNARRAY();
  return DYNARRAY(heldArgument, "|");
}

}  // namespace SETUP
