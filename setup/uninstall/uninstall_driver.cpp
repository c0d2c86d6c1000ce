// The uninstall driver: the record of the product key, the first question,
// the first pass's copy of itself into TEMP, the restart from there and the
// wait for its result (setup/uninstall/selfcopy.h), and in the second pass
// (or when the copy cannot be made) the three-page wizard: feedback,
// options, removal; with /SILENT the removal alone, with no window, no
// question and no mail (/REMOVEALL: the options page's second choice).
// Exit codes: ExitNoConfiguration without a record, ExitCancelled when the
// user says No or cancels, ExitFileFailed when a file stayed, the removal
// was rolled back or the second pass ended without a result, else ExitDone.
#include <windows.h>

#include <vector>

#include "foundation/args.h"
#include "foundation/exitcodes.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/program.h"
#include "osys/registry.h"
#include "resources/langstrings.h"
#include "setup/drivers.h"
#include "setup/hooks.h"
#include "setup/uninstall/removal.h"
#include "setup/uninstall/selfcopy.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

// The value of the first -remove switch ("/REMOVEALL" is another switch).
STRING ProductKeyArgument() { return GetArgValue("REMOVE", 0); }

// The record's installation folder and product name. Opening the record
// creates its key when it is missing, as every opening through REGISTRY
// does; a key without values means "not installed".
void LookUpRecord() {
  ProductKey = ProductKeyArgument();
  STRING recordedName;
  if (ProductKey.Buffer != nullptr) {
    REGISTRY record(ProductKey.Buffer, UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine);
    UninstallPath = record.ReadString("UninstallPath");
    recordedName = record.ReadString("AppName");
  }
  AppName = ProductNameOf(recordedName, ProductKey);
  LogPrintf("SETUP::UninstallDriver key=%s path=%s name=%s\n", NullGuard(ProductKey.Buffer, "key"),
            NullGuard(UninstallPath.Buffer, "path"), NullGuard(AppName.Buffer, "name"));
}

STRING WithProgramName(int id) {
  STRING text = LanguageString(id);
  text.Replace("$PROGRAM", AppName.Buffer);
  return text;
}

// The second pass waits this long at most, after handing its result over,
// for the first pass to end before it deletes the files the first held.
constexpr unsigned FirstPassEndWaitMs = 30000;

// Copies the program and its language libraries into a new folder of its
// own (SecondPassParent), holding the folder and each copy from their making
// on, starts the copy from there for the second pass and waits for its
// result, which becomes the exit code: a second pass that ends without
// handing one back (it crashed, or was killed) gives ExitFileFailed, never
// its raw status. False when any of it failed before the second pass
// started.
bool RunSecondPass(const char* programPath, int* exitCode) {
  STRING parent = SecondPassParent();
  DYNARRAY files;
  if (!ListSelfCopy(programPath, UninstallPath.Buffer, parent, &files)) return false;
  STRING folder;
  if (!MakeSecondPassFolder(parent, &folder)) {
    LogPrintf("SETUP::UninstallDriver no new folder under %s: error %u\n", parent.Buffer, OSYS::GetLastError());
    return false;
  }
  OSYS::File::HELDFILE heldFolder;
  std::vector<OSYS::File::HELDFILE> copies;
  if (!heldFolder.Open(folder.Buffer, false) || !HoldCopiesInFolder(files, folder.Buffer, &copies)) return false;
  DYNARRAY modules;
  OSYS::LoadedModules(&modules);
  STRING arguments =
      SecondPassArguments(ProductKey, CopiesArgument(copies), ModulesInside(modules, UninstallPath.Buffer), CarriedSwitches());
  STRING program = copies.front().Path();
  bool handedBack = false;
  OSYS::File::FILEID image = copies.front().Id();
  if (!OSYS::StartProgramForResult(program.Buffer, arguments.Buffer, parent.Buffer, exitCode, &handedBack, &image))
    return false;
  if (!handedBack) {
    LogPrintf("SETUP::UninstallDriver the second pass ended without a result (status %d)\n", *exitCode);
    *exitCode = ExitFileFailed;
  }
  return true;
}

// The second pass runs from its own folder, which goes at the system's next
// start; a local uninstall has none.
void ArrangeRemovalOfCopies(const char* programPath) {
  STRING folder = SecondPassFolderOf(programPath, SecondPassParent());
  if (folder.Buffer != nullptr) DeleteFolderAtRestart(folder.Buffer);
}

void RunWizard(const STRING& title) {
  SETUPDIALOG frame(title.Buffer, LanguageString(LANGSTR::UninstallCancelQuestion).Buffer, -1);
  if (fpNewSetupHook != nullptr)
    fpNewSetupHook(2, 0, frame.Hwnd(), nullptr, nullptr, reinterpret_cast<INT_PTR>(ProductKey.Buffer));
  frame.Hook = fpNewSetupHook;
  frame.Run(UninstallSteps, UNINSTALL_FINAL_STEP);
  if (fpNewSetupHook != nullptr) fpNewSetupHook(3, 0, nullptr, nullptr, nullptr, 0);
}

// The removal page's work with no window: the hooks as the wizard calls
// them, with 0 for the frame and the progress bar.
void RemoveUnattended() {
  bool everything = TestArg("REMOVEALL");
  RemoveAll = everything ? "1" : "0";
  if (fpNewSetupHook != nullptr) fpNewSetupHook(2, 0, nullptr, nullptr, nullptr, reinterpret_cast<INT_PTR>(ProductKey.Buffer));
  RemovalOutcome = RemoveProduct(nullptr, nullptr, ProductKey, UninstallPath, everything, HeldFiles);
  RemovalCarriedOut = true;
  if (fpNewSetupHook != nullptr) fpNewSetupHook(3, 0, nullptr, nullptr, nullptr, 0);
}

int RemoveHere(const STRING& title) {
  if (TestArg("SILENT"))
    RemoveUnattended();
  else
    RunWizard(title);
  if (!RemovalCarriedOut) return ExitCancelled;
  return RemovalOutcome.FilesLeft > 0 || RemovalOutcome.RolledBack ? ExitFileFailed : ExitDone;
}

// The second pass: the removal, then what the first pass holds held in its
// turn (what cannot be, and a tree holding more, counted), the exit code
// handed back to the waiting first pass, then, once it has ended, those very
// files and folders deleted.
int SecondPass(const char* programPath, const STRING& title) {
  ArrangeRemovalOfCopies(programPath);
  HeldFiles = HeldFilesOf(GetArgValue("HELD", 0));
  int exitCode = RemoveHere(title);
  HELDREMOVAL holds = HoldWhatWasHeld(RemovalOutcome, HeldFiles);
  if (holds.Left > 0 && exitCode == ExitDone) exitCode = ExitFileFailed;
  STRING channel = GetArgValue("HANDBACK", 0);
  if (channel.Buffer != nullptr) OSYS::HandBackResult(channel.Buffer, exitCode, FirstPassEndWaitMs);
  RemoveWhatWasHeld(holds);
  FinishRemovalCleanUp();
  return exitCode;
}

}  // namespace

int UninstallDriver(const char* programPath) {
  LookUpRecord();
  if (ProductKey.Buffer == nullptr || !RecordSaysInstalled(UninstallPath)) {
    OSYS::ErrorBox(nullptr, "Korvex Uninstall", "Files missing or this software has already been uninstalled!");
    return ExitNoConfiguration;
  }
  STRING title = LanguageString(LANGSTR::UninstallCaption);
  title.Replace("Korvex", AppName.Buffer);
  if (TestArg("FINAL")) return SecondPass(programPath, title);
  if (!TestArg("SILENT") && !OSYS::YesNoBox(nullptr, title.Buffer, WithProgramName(LANGSTR::UninstallQuestion).Buffer))
    return ExitCancelled;
  int exitCode = ExitDone;
  if (RunSecondPass(programPath, &exitCode)) return exitCode;
  OSYS::InfoBox(nullptr, "Uninst", "Cannot copy to temp.  Local uninstall.");
  return RemoveHere(title);
}

}  // namespace SETUP
