// The unattended install (/SILENT): the wizard's steps with no window and no
// question. Each step runs what its page decides and does
// (setup/install/installwork.h) with the choices taken from the switches:
//
//   /DIR=path                the destination (unless a version is installed
//                            already: then its folder, as in the wizard); a
//                            full local path, checked as the destination page
//                            checks a typed one
//   /GROUP=USER|ALL|NONE     the program group (USER when not given)
//   /DESKTOP=0|1             the desktop icon (as DesktopIcon gives it)
//   /MIGRATE                 the settings of an earlier TESSEL carried over
//   /CLOSEAPPLICATIONS       programs holding the product's files are asked
//                            to close (the default)
//   /NOCLOSEAPPLICATIONS     they are left running, and the files they hold
//                            are replaced at the next start (exit code 3010)
//
// Whoever runs it accepts the licence. Every box a person would have seen
// goes to the log (/LOGIT), questions answered No (OSYS::AnswerUnattended).
// The hooks are called as in the wizard, with 0 for the frame and the page.
#include "setup/install/silentinstall.h"

#include <windows.h>

#include "foundation/args.h"
#include "foundation/exitcodes.h"
#include "foundation/log.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "setup/frame_ids.h"
#include "setup/holders/holders.h"
#include "setup/hooks.h"
#include "setup/install/copyworker.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/installwork.h"

namespace SETUP {

namespace {

// The value of /NAME=value (or /NAME:value); null when not given.
STRING SwitchValue(const char* name) { return GetArgValue(name, 0); }

PROGRAMGROUP ChosenProgramGroup() {
  STRING group = SwitchValue("GROUP");
  if (group.Buffer == nullptr || StrICmp(group.Buffer, "USER") == 0) return PROGRAMGROUP::Mine;
  if (StrICmp(group.Buffer, "ALL") == 0) return PROGRAMGROUP::All;
  if (StrICmp(group.Buffer, "NONE") == 0) return PROGRAMGROUP::None;
  LogPrintf("SETUP::SilentInstall /GROUP=%s unknown: the user's own program group\n", group.Buffer);
  return PROGRAMGROUP::Mine;
}

bool DesktopIconWanted() {
  STRING desktop = SwitchValue("DESKTOP");
  if (desktop.Buffer == nullptr) return TicksDesktopIcon();
  return OffersDesktopIcon() && StrAtoi(desktop.Buffer) != 0;
}

void ChooseDestination() {
  STRING dir = SwitchValue("DIR");
  if (dir.Buffer == nullptr || dir.StrLen == 0) return;
  if (StrAtoi(InstallMode.Buffer) > 0) {
    LogPrintf("SETUP::SilentInstall /DIR ignored: installed already in %s\n", InstallDir.Buffer);
    return;
  }
  InstallDir = dir;
}

// One step as the wizard runs it, for the hooks: entered (code 4), its work
// done, left with Next (code 5). False when the work failed.
template <typename WORK>
bool RunStep(int step, WORK work) {
  const SETUPSTEP& row = InstallSteps[InstallRowOf(step)];
  HOOKPAGEFUNCTION function = reinterpret_cast<HOOKPAGEFUNCTION>(row.pagefunc);
  if (fpNewSetupHook != nullptr) fpNewSetupHook(4, step, nullptr, nullptr, function, row.userdata);
  if (!work()) return false;
  if (fpNewSetupHook != nullptr) fpNewSetupHook(5, step, nullptr, nullptr, function, IDC_SETUP_NEXT);
  return true;
}

}  // namespace

int SilentInstall() {
  int outcome = ExitDone;
  bool done =
      RunStep(INSTALLSTEP_WELCOME, [] {
        DecideInstallMode();
        ShowWelcomeWarning(nullptr);
        return true;
      }) &&
      RunStep(INSTALLSTEP_LICENCE, [] {
        LogPrintf("SETUP::SilentInstall the licence is accepted by whoever runs the unattended install\n");
        return true;
      }) &&
      RunStep(INSTALLSTEP_DESTINATION, [&outcome] {
        ChooseDestination();
        if (!DestinationAccepted(InstallDir)) outcome = ExitFileFailed;
        SettleInstallDir();
        LogPrintf("SETUP::SilentInstall InstallMode %s into %s\n", InstallMode.Buffer, InstallDir.Buffer);
        return outcome == ExitDone;
      }) &&
      RunStep(INSTALLSTEP_HOLDERS, [] {
        if (OSYS::File::IsDirectory(InstallDir.Buffer)) SettleHoldersUnattended(InstallDir, ReplacedTargets());
        return true;
      }) &&
      RunStep(INSTALLSTEP_COPY, [&outcome] {
        outcome = CopyProduct(nullptr, nullptr);
        return outcome == ExitDone;
      }) &&
      RunStep(INSTALLSTEP_SHORTCUTS, [] {
        MakeShortcuts(ChosenProgramGroup(), DesktopIconWanted());
        return true;
      }) &&
      RunStep(INSTALLSTEP_ADVERTISING, [] { return true; }) && RunStep(INSTALLSTEP_FINISH, [] { return true; });
  outcome = WithRestart(outcome);
  LogPrintf("SETUP::SilentInstall %s, exit code %d\n", done ? "completed" : "stopped", outcome);
  return outcome;
}

}  // namespace SETUP
