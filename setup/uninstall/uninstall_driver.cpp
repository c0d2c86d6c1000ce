// The uninstall driver: the record of the product key, the first question,
// the first pass's copy of itself into TEMP and the restart from there
// (setup/uninstall/selfcopy.h), and in the second pass (or when the copy
// cannot be made) the three-page wizard: feedback, options, removal.
#include <windows.h>

#include "foundation/args.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/program.h"
#include "osys/registry.h"
#include "resources/langstrings.h"
#include "setup/drivers.h"
#include "setup/hooks.h"
#include "setup/uninstall/selfcopy.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

// The record's installation folder and product name. Opening the record
// creates its key when it is missing, as every opening through REGISTRY
// does; a key without values means "not installed".
void LookUpRecord() {
  ProductKey = GetArgValue("REMOVE", 0);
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

// Copies the program and its language libraries into a new folder of its
// own under TEMP and starts the copy from there for the second pass; false
// when any of it failed.
bool StartSecondPass(const char* programPath) {
  STRING temp = OSYS::GetEnvironment("TEMP");
  DYNARRAY files;
  if (!ListSelfCopy(programPath, UninstallPath.Buffer, temp, &files)) return false;
  STRING folder;
  if (!MakeSecondPassFolder(temp, &folder)) {
    LogPrintf("SETUP::UninstallDriver no new folder under %s: error %u\n", temp.Buffer, OSYS::GetLastError());
    return false;
  }
  if (!CopyIntoFolder(files, folder.Buffer)) return false;
  STRING program = OSYS::JoinPath(folder.Buffer, "setup.exe");
  return OSYS::StartProgram(program.Buffer, SecondPassArguments(ProductKey).Buffer, temp.Buffer, "", false) != 0;
}

// The second pass runs from its own folder under TEMP, which goes at the
// system's next start; a local uninstall has none.
void ArrangeRemovalOfCopies(const char* programPath) {
  STRING folder = SecondPassFolderOf(programPath, OSYS::GetEnvironment("TEMP"));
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

}  // namespace

int UninstallDriver(const char* programPath) {
  LookUpRecord();
  if (ProductKey.Buffer == nullptr || !RecordSaysInstalled(UninstallPath)) {
    OSYS::ErrorBox(nullptr, "Korvex Uninstall", "Files missing or this software has already been uninstalled!");
    return 0;
  }
  STRING title = LanguageString(LANGSTR::UninstallCaption);
  title.Replace("Korvex", AppName.Buffer);
  if (TestArg("FINAL")) {
    ArrangeRemovalOfCopies(programPath);
  } else {
    if (!OSYS::YesNoBox(nullptr, title.Buffer, WithProgramName(LANGSTR::UninstallQuestion).Buffer)) return 0;
    if (StartSecondPass(programPath)) return 0;
    OSYS::InfoBox(nullptr, "Uninst", "Cannot copy to temp.  Local uninstall.");
  }
  RunWizard(title);
  return 0;
}

}  // namespace SETUP
