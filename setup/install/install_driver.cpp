// The install driver: setup.cfg, the hooks, the destination, the seven-step
// wizard, and after it the closing work - the hooks once more, the files of
// DeleteAfterExtract, the final message and the new program group opened
// in the shell.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "foundation/exitcodes.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/drivers.h"
#include "osys/programs.h"
#include "setup/holders/holders.h"
#include "setup/holders/holderspage.h"
#include "setup/hooks.h"
#include "setup/install/copysteps.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/silentinstall.h"
#include "setup/install/tesselhook.h"
#include "foundation/localise.h"
#include "setup/journal/installjournal.h"
#include "setup/setupcfg.h"
#include "setup/uninstallrecord_open.h"

namespace SETUP {

namespace {

constexpr std::uint32_t UNINSTALLPATH_SIZE = 512;

// A hook library that exports NewSetupHook always wins; without one the
// product TESSEL gets the built-in hook.
void ChooseBuiltInHook() {
  if (StrICmp(SETUPCFG::CfgValue("AppName").Buffer, "TESSEL") == 0 && fpNewSetupHook == NewSetupHookDummy)
    fpNewSetupHook = NewSetupHookTESSEL;
}

// UninstallPath of an earlier installation (at most 512 bytes), or null.
STRING RecordedInstallPath() {
  STRING recorded = ReadRecordValue("UninstallPath");
  if (recorded.Buffer != nullptr && recorded.StrLen > static_cast<int>(UNINSTALLPATH_SIZE)) recorded.Truncate(UNINSTALLPATH_SIZE);
  return recorded;
}

STRING DefaultDestination() {
  STRING recorded = RecordedInstallPath();
  if (recorded.Buffer != nullptr && OSYS::File::IsDirectory(recorded.Buffer)) return recorded;
  return SETUPCFG::ResolveInstallPath(SetupCfg.Value("InstallPath"), OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_PROGRAMFILES));
}

void Complete() {
  SETUPCFG::CfgValue("NoFinalPopup");
  if (SETUPCFG::CfgNumber("NoFinalPopup") == 0) {
    STRING caption = LanguageString(LANGSTR::SetupCaption) || " " || SETUPCFG::CfgValue("AppName");
    OSYS::InfoBox(nullptr, caption.Buffer, SETUPCFG::WithProgram(LanguageString(LANGSTR::FinalMessage)).Buffer);
  }
  ShellExecuteA(nullptr, "open", ProgramGroupDir.Buffer, nullptr, ProgramGroupDir.Buffer, SW_SHOW);
}

// The wizard; the exit code.
int RunWizard() {
  SETUPDIALOG frame(LanguageString(LANGSTR::SetupCaption).Buffer, LanguageString(LANGSTR::SetupCancelQuestion).Buffer, -1);
  SetWindowTextA(frame.Hwnd(), SETUPCFG::FrameCaption(frame.Text()).Buffer);
  frame.Hook = fpNewSetupHook;
  int completed = frame.Run(InstallSteps, INSTALL_FINAL_STEP);
  LogPrintf("SETUP::InstallDriver wizard %s\n", completed ? "completed" : "cancelled");
  ShowWindow(frame.Hwnd(), SW_HIDE);
  frame.Destroy();
  if (completed == 1) return ExitDone;
  return CopyOutcome != ExitDone ? CopyOutcome : ExitCancelled;
}

}  // namespace

int InstallDriver() {
  bool silent = OSYS::AnswersUnattended();
  if (!SETUPCFG::LoadOrSay()) return ExitNoConfiguration;
  if (!HoldProductMutex(SetupCfg.Value("IniKey"))) {
    SayAnotherSetupRuns(SETUPCFG::CfgValue("AppName"), SETUPCFG::FrameCaption(LanguageString(LANGSTR::SetupCaption)));
    return ExitAnotherSetup;
  }
  ChooseBuiltInHook();
  if (fpSetupHook != nullptr) fpSetupHook(0, nullptr);
  if (fpNewSetupHook != nullptr) fpNewSetupHook(0, LanguageNumber, nullptr, nullptr, nullptr, reinterpret_cast<INT_PTR>(&SetupCfg));
  LocaliseKeys(SetupCfg, LanguageString(LANGSTR::KeySuffix).Buffer);
  ProductTitle = SETUPCFG::ProductTitle();
  SETUPCFG::CfgValue("Advertise");

  InstallDir = DefaultDestination();
  LogPrintf("SETUP::InstallDriver %s into %s\n", ProductTitle.Buffer, InstallDir.Buffer);

  int exitCode = silent ? SilentInstall() : WithRestart(RunWizard());
  int completed = exitCode == ExitDone || exitCode == ExitRestartNeeded ? 1 : 0;
  // The one point where the install becomes the machine's: before it,
  // every way out leaves the machine as it was.
  if (completed != 1 && InstallJournal() != nullptr) RollBackInstallJournal();

  if (fpSetupHook != nullptr && completed == 1) fpSetupHook(1, InstallDir.Buffer);
  if (fpNewSetupHook != nullptr) fpNewSetupHook(1, completed, nullptr, nullptr, nullptr, 0);
  // A completed install deletes through its journal and commits after
  // that, so a stop in between is undone like any other.
  DeleteAfterExtract();
  if (completed == 1) CommitInstallJournal();
  // The programs the system shut down for the copy, and that asked for it,
  // are started again.
  OSYS::RestartClosedPrograms();
  if (completed == 1 && !silent) Complete();
  return exitCode;
}

}  // namespace SETUP
