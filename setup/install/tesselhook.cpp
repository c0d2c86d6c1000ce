#include "setup/install/tesselhook.h"

#include <cstdint>

#include "foundation/args.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "osys/registry.h"
#include "osys/registryvalues.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/install/install_ids.h"
#include "setup/install/installstate.h"
#include "setup/install/installpages.h"
#include "setup/journal/installjournal.h"
#include "ui/window.h"

namespace SETUP {

namespace {

// The run's state: the earlier installation's home folder (empty when there
// is none), the destination as typed, and whether the user agreed to carry
// the settings over.
STRING OldHome("");
STRING NewHome("");
bool Migrate = false;

// The step whose leaving decides about the carry-over.
constexpr int DESTINATION_STEP = INSTALLSTEP_DESTINATION;
static_assert(InstallPageOf(DESTINATION_STEP) == DestinationPage, "the hook watches the destination page");

constexpr const char* TesselKey = "Software\\Korvex\\TESSEL4";
constexpr const char* RexxKey = "Software\\Enterprise Alternatives\\REXX\\ExecOptions";
constexpr std::uint32_t StringType = 1;          // REG_SZ
constexpr std::uint32_t ExpandableStringType = 2;  // REG_EXPAND_SZ, taken as it stands
constexpr std::uint32_t NumberType = 4;          // REG_DWORD

// Read without opening the key for writing: a look must not make it.
void ReadOldHome() {
  std::uint32_t type = 0;
  STRING home;
  OldHome = STRING("");
  if (!OSYS::Registry::ReadValue(REGISTRY::CurrentUser, TesselKey, "HomePath", &type, &home) ||
      (type != StringType && type != ExpandableStringType) || home.Buffer == nullptr)
    return;
  // The bytes as stored, up to their first zero (a value may lack it).
  int length = 0;
  while (length < home.StrLen && home.Buffer[length] != 0) ++length;
  OldHome = home.Left(length);
}

// The destination page has just been left: decide about the carry-over.
// Unattended there is no page: the destination is InstallDir, and the
// carry-over is what /MIGRATE says.
void DestinationLeft(HWND page) {
  STRING text = page != nullptr ? WINDOW(GetDlgItem(page, IDC_DESTINATION_FOLDER)).Text() : InstallDir;
  if (text.Buffer == nullptr || text.StrLen == 0) return;
  NewHome = text;
  if (OSYS::File::Exists(OSYS::JoinPath(NewHome.Buffer, "tessel.exe").Buffer) ||
      OSYS::File::Exists(OSYS::JoinPath(NewHome.Buffer, "phonebk").Buffer)) {
    Migrate = false;  // the product is there already
  } else if (OldHome.StrLen > 0 && OSYS::File::IsDirectory(OldHome.Buffer) && !(OldHome == NewHome)) {
    STRING question;
    question.Format(LanguageString(LANGSTR::MigrateQuestion).Buffer, OldHome.Buffer);
    Migrate = page == nullptr ? TestArg("MIGRATE")
                              : OSYS::YesNoBox(GetParent(page), LanguageString(LANGSTR::SetupCaption).Buffer, question.Buffer);
    LogPrintf("SETUP::NewSetupHookTESSEL carry-over from %s: %s\n", OldHome.Buffer, Migrate ? "yes" : "no");
  }
}

// One file carried over, an existing one overwritten. The install's
// journal has the target first (an existing one moved aside), so that a
// rollback takes the carried file away and puts the old one back.
void CopyFileOver(const char* from, const char* to) {
  if (!JournalFile(to)) {
    LogPrintf("SETUP::NewSetupHookTESSEL %s: not journaled, not carried over\n", to);
    return;
  }
  if (!OSYS::File::CopyFileTo(from, to, false)) LogPrintf("SETUP::NewSetupHookTESSEL %s not carried over\n", to);
}

void MakeFolderOver(const char* to) {
  if (JournalFolder(to))
    OSYS::MakePath(to);
  else
    LogPrintf("SETUP::NewSetupHookTESSEL %s: not journaled, not made\n", to);
}

// The tree folder of the earlier installation under the new one, each
// folder before what it holds. The old home is the user's to change: an
// entry that is a link is not followed.
void CopyOver(const char* folder) {
  STRING from = OSYS::JoinPath(OldHome.Buffer, folder);
  std::uint32_t attributes = OSYS::File::GetAttributes(from.Buffer);
  if (attributes == OSYS::File::AttrInvalid || (attributes & OSYS::File::AttrDirectory) == 0 ||
      (attributes & OSYS::AttrReparsePoint) != 0)
    return;
  STRING to = OSYS::JoinPath(NewHome.Buffer, folder);
  DYNARRAY list;
  OSYS::ListFiles(from.Buffer, "*.*", &list, true);
  list.Add(from);
  // Listed with a folder after its contents: walked backwards, each folder
  // comes before them.
  for (int i = list.Count() - 1; i >= 0; --i) {
    const STRING& entry = *list.ItemAt(i);
    if (!(entry.Left(from.StrLen) == from)) continue;
    STRING target = to || entry.Mid(from.StrLen);
    std::uint32_t kind = OSYS::File::GetAttributes(entry.Buffer);
    if (kind == OSYS::File::AttrInvalid || (kind & OSYS::AttrReparsePoint) != 0) continue;
    if (kind & OSYS::File::AttrDirectory)
      MakeFolderOver(target.Buffer);
    else
      CopyFileOver(entry.Buffer, target.Buffer);
  }
}

// The REXX option, written only once the journal holds what it was (its
// key too, when the value is the key's first).
void ResetRexxOption() {
  if (!JournalValue(REGISTRY::CurrentUser, RexxKey, "GlobalSCBs")) {
    LogPrintf("SETUP::NewSetupHookTESSEL GlobalSCBs: not journaled, not reset\n");
    return;
  }
  STRING zero;
  zero.Append("\0\0\0\0", 4);
  if (!OSYS::Registry::WriteValue(REGISTRY::CurrentUser, RexxKey, "GlobalSCBs", NumberType, zero))
    LogPrintf("SETUP::NewSetupHookTESSEL GlobalSCBs not reset\n");
}

// The end of the copy, before the install commits (the journal is open):
// the carry-over, then the REXX option in every case.
void CopyEnded() {
  if (Migrate) {
    CopyOver("OPTIONS");
    CopyOver("SCRIPT");
    STRING phoneBook = OSYS::JoinPath(OldHome.Buffer, "PHONEBK");
    std::uint32_t attributes = OSYS::File::GetAttributes(phoneBook.Buffer);
    if (attributes != OSYS::File::AttrInvalid && (attributes & (OSYS::File::AttrDirectory | OSYS::AttrReparsePoint)) == 0)
      CopyFileOver(phoneBook.Buffer, OSYS::JoinPath(NewHome.Buffer, "PHONEBK").Buffer);
  }
  ResetRexxOption();
}

}  // namespace

int NewSetupHookTESSEL(int code, int value, HWND, HWND page, HOOKPAGEFUNCTION, INT_PTR data) {
  LogPrintf("SETUP::NewSetupHookTESSEL %d %d %08x\n", code, value,
            static_cast<unsigned>(static_cast<std::uintptr_t>(data)));
  if (code == 0) ReadOldHome();
  else if (code == 5 && value == DESTINATION_STEP) DestinationLeft(page);
  else if (code == 7) CopyEnded();
  return 1;
}

}  // namespace SETUP
