#include "setup/install/tesselhook.h"

#include <cstdint>

#include "foundation/args.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "osys/registry.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/install/install_ids.h"
#include "setup/install/installstate.h"
#include "setup/install/installpages.h"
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

void ReadOldHome() {
  REGISTRY key("TESSEL4", "Software\\Korvex\\", REGISTRY::CurrentUser);
  STRING home = key.ReadString("HomePath");
  OldHome = home.Buffer != nullptr ? home : STRING("");
  key.Close();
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

void CopyOver(const char* folder) {
  OSYS::CopyTree(OSYS::JoinPath(OldHome.Buffer, folder).Buffer, OSYS::JoinPath(NewHome.Buffer, folder).Buffer, "*.*",
                 true, false);
}

// The end of the copy: the carry-over, then the REXX option in every case.
void CopyEnded() {
  if (Migrate) {
    CopyOver("OPTIONS");
    CopyOver("SCRIPT");
    OSYS::File::CopyFileTo(OSYS::JoinPath(OldHome.Buffer, "PHONEBK").Buffer,
                                 OSYS::JoinPath(NewHome.Buffer, "PHONEBK").Buffer, false);
  }
  REGISTRY rexx("ExecOptions", "Software\\Enterprise Alternatives\\REXX\\", REGISTRY::CurrentUser);
  rexx.WriteNumber("GlobalSCBs", 0);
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
