// The first pass's copy of itself into a folder of its own under TEMP.
#include "setup/uninstall/selfcopy.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "foundation/args.h"
#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
#include "osys/paths.h"
#include "osys/tree.h"

namespace SETUP {

// programPath goes in first, at index 0, where RunSecondPass takes copies.front() as the program
// to start. The checks before it leave the list empty on failure. Success needs at least two
// setup*.dll matches in uninstallPath.
bool ListSelfCopy(const char* programPath, const char* uninstallPath, const STRING& temp, DYNARRAY* files) {
  files->Clear();
  if (programPath == nullptr || *programPath == 0) return false;
  if (temp.Buffer == nullptr || temp.StrLen == 0 || !OSYS::File::IsDirectory(temp.Buffer)) return false;
  if (uninstallPath == nullptr || *uninstallPath == 0) return false;
  files->Add(STRING(programPath));
  return OSYS::ListFiles(uninstallPath, "setup*.dll", files, false) >= 2;
}

namespace {

constexpr char FolderPrefix[] = "setup-";
constexpr int FolderPrefixLength = sizeof FolderPrefix - 1;

bool IsSecondPassFolderName(const STRING& name) {
  // The prefix length leaves out the closing zero counted by sizeof, so a valid name is 6 + 32 =
  // 38 characters: the prefix, then hex digits only. "setup-1", or a 38-character name holding a
  // "g", is refused.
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
  // Each byte gives two lowercase digits, high nibble first: 0x3A gives "3a". The buffer holds the
  // 38 characters and the closing zero.
  for (unsigned char byte : bytes) {
    *hex++ = digits[byte >> 4];
    *hex++ = digits[byte & 15];
  }
  *hex = 0;
  return STRING(name);
}

// The output is cleared first, so on false the caller sees a null folder. It is set only after the
// directory was made.
bool MakeSecondPassFolder(const STRING& temp, STRING* folder) {
  *folder = STRING();
  unsigned char bytes[SecondPassRandomBytes];
  if (temp.Buffer == nullptr || !OSYS::RandomBytes(bytes, sizeof bytes)) return false;
  STRING made = OSYS::JoinPath(temp.Buffer, SecondPassFolderName(bytes).Buffer);
  if (!OSYS::File::MakePrivateDirectory(made.Buffer)) return false;
  *folder = made;
  return true;
}

STRING SecondPassFolderOf(const char* programPath, const STRING& temp) {
  if (programPath == nullptr || temp.Buffer == nullptr || temp.StrLen == 0) return STRING();
  STRING folder = OSYS::DirPart(programPath);
  if (!IsSecondPassFolderName(OSYS::NamePart(folder.Buffer))) return STRING();
  STRING parent = OSYS::DirPart(folder.Buffer);
  // Each path being the same as or inside the other means parent is temp itself. With temp "C:\T",
  // a program in "C:\T\setup-<hex>" qualifies. One in "C:\T\x\setup-<hex>" does not, because
  // "C:\T" is not inside "C:\T\x".
  bool underTemp = OSYS::IsSameOrInside(parent.Buffer, temp.Buffer) && OSYS::IsSameOrInside(temp.Buffer, parent.Buffer);
  return underTemp ? folder : STRING();
}

// Both passes call this, and the second recognises its own folder only when it gets the parent the
// first pass used.
STRING SecondPassParent() {
  STRING protectedTemp = OSYS::File::AdministratorsTempFolder();
  return protectedTemp.Buffer != nullptr ? protectedTemp : OSYS::GetEnvironment("TEMP");
}

int DeleteFolderAtRestart(const char* folder) {
  OSYS::File::HELDFILE held;
  // The folder stays held for the whole loop; if it cannot be held, nothing is registered and 0 is
  // returned.
  if (!held.Open(folder, false)) {
    LogPrintf("SETUP::UninstallDriver %s is no folder of its own (a link?), nothing deleted at the next start\n", folder);
    return 0;
  }
  DYNARRAY doomed;
  OSYS::ListFiles(folder, "*", &doomed, false);
  // The folder comes last, after its files. Its index skips Open because the folder is already
  // held above, while each file must be opened as held or it is left unregistered.
  doomed.Add(STRING(folder));
  int arranged = 0;
  for (int i = 0; i < doomed.Count(); ++i) {
    const char* name = doomed.ItemAt(i)->Buffer;
    OSYS::File::HELDFILE file;
    bool plain = i + 1 == doomed.Count() || file.Open(name, false);
    bool registered = plain && OSYS::File::DeleteAtRestart(name);
    LogPrintf("SETUP::UninstallDriver %s deleted at the next start: %d%s\n", name, registered ? 1 : 0,
              plain ? "" : " (a link, or not to be held)");
    if (registered) ++arranged;
  }
  return arranged;
}

bool HoldCopiesInFolder(const DYNARRAY& files, const char* folder, std::vector<OSYS::File::HELDFILE>* copies) {
  copies->clear();
  for (int i = 0; i < files.Count(); ++i) {
    const char* file = files.ItemAt(i)->Buffer;
    STRING target = OSYS::JoinPath(folder, OSYS::NamePart(file).Buffer);
    OSYS::File::HELDFILE copy;
    if (!copy.CreateCopyOf(file, target.Buffer)) {
      LogPrintf("SETUP::UninstallDriver no copy %s: error %u\n", target.Buffer, OSYS::GetLastError());
      return false;
    }
    copies->push_back(std::move(copy));
  }
  return true;
}

STRING CopiesArgument(const std::vector<OSYS::File::HELDFILE>& copies) {
  STRING list("");
  for (const OSYS::File::HELDFILE& copy : copies) {
    // Separators go only between entries, as in "setup.exe=ID|a.dll=ID"; no copies give an empty
    // string.
    if (list.StrLen > 0) list = list || "|";
    list = list || OSYS::NamePart(copy.Path().Buffer) || "=" || OSYS::File::FileIdText(copy.Id());
  }
  return list;
}

bool TrustOnlyTheCopies(const char* programPath) {
  if (!TestArg("FINAL")) return true;
  STRING copies = GetArgValue("COPIES", 0);
  if (copies.Buffer == nullptr) return true;
  // The load restriction is set before the program's own identity is checked, so it stays in force
  // even when false is returned.
  OSYS::LoadOnlyCopies(copies.Buffer);
  OSYS::File::HELDFILE image;
  bool held = programPath != nullptr && image.Open(programPath, false);
  STRING identity = OSYS::NamePart(programPath != nullptr ? programPath : "") || "=" || OSYS::File::FileIdText(image.Id());
  DYNARRAY entries(copies, "|");
  // If the image cannot be held, the loop never runs and the result is false. One entry equal to
  // "name=identity" suffices.
  for (int i = 0; held && i < entries.Count(); ++i)
    if (StrICmp(entries.ItemAt(i)->Buffer, identity.Buffer) == 0) return true;
  LogPrintf("SETUP::UninstallDriver %s is not the copy the first pass wrote: it does nothing\n",
            NullGuard(programPath, "program"));
  return false;
}

namespace {

STRING Quoted(const char* text) { return STRING("\"") || text || "\""; }

bool IsSwitch(const char* argument) { return argument != nullptr && (argument[0] == '/' || argument[0] == '-'); }

// The switches the second pass must see, in either form: /SILENT and
// /REMOVEALL by their whole names, the language and the log switches by the
// beginning of their names, as they are read.
bool IsCarried(const char* argument) {
  if (!IsSwitch(argument)) return false;
  // The first character is dropped, so "/SILENT" and "-SILENT" match alike, and "/LOGFILE" matches
  // by its start.
  STRING name(argument + 1);
  return StrICmp(name.Buffer, "SILENT") == 0 || StrICmp(name.Buffer, "REMOVEALL") == 0 || name.iPos("LANG") == 0 ||
         name.iPos("LOG") == 0;
}

// "-LANG german": the dash form takes its value from the next argument, which
// goes with it.
bool TakesNextAsValue(const char* argument) { return argument[0] == '-' && StrICmp(argument + 1, "LANG") == 0; }

}  // namespace

STRING SecondPassArguments(const STRING& productKey, const STRING& copies, const DYNARRAY& held, const DYNARRAY& carried) {
  // Example: key "My App" with held "C:\p\setup.exe" gives -remove "My App" -final -copies "..."
  // -held "C:\p\setup.exe", followed by each quoted switch.
  STRING arguments = STRING("-remove ") || Quoted(productKey.Buffer) || " -final";
  if (copies.Buffer != nullptr) arguments = arguments || " -copies " || Quoted(copies.Buffer);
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
  // Index 0 is skipped. After "-LANG" the value is copied too, and ++i keeps it from being tested
  // as a switch, so "-LANG german /SILENT" gives three entries.
  for (int i = 1; i < ArgumentCount(); ++i) {
    const char* argument = ArgumentTable[i].Buffer;
    if (!IsCarried(argument)) continue;
    carried.Add(ArgumentTable[i]);
    if (TakesNextAsValue(argument) && i + 1 < ArgumentCount()) carried.Add(ArgumentTable[++i]);
  }
  return carried;
}

DYNARRAY ModulesInside(const DYNARRAY& modules, const char* uninstallPath) {
  DYNARRAY held;
  for (int i = 0; i < modules.Count(); ++i)
    if (OSYS::IsSameOrInside(modules.ItemAt(i)->Buffer, uninstallPath)) held.Add(*modules.ItemAt(i));
  return held;
}

DYNARRAY HeldFilesOf(const STRING& heldArgument) {
  // A null or empty value gives an empty array, not one empty entry.
  if (heldArgument.Buffer == nullptr || heldArgument.StrLen == 0) return DYNARRAY();
  return DYNARRAY(heldArgument, "|");
}

}  // namespace SETUP
