#include "entry/setupmain.h"

#include <windows.h>

#include "entry/onefilestart.h"
#include "foundation/app.h"
#include "foundation/args.h"
#include "foundation/exitcodes.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "order/order.h"
#include "osys/boxes.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/drivers.h"
#include "setup/hooks.h"
#include "setup/journal/journalplace.h"
#include "setup/uninstall/selfcopy.h"
#include "unzip/messages.h"

namespace {

// The extraction engine's questions ("write error (disk full?).  Continue?")
// are never put to standard input, which a deployment tool may hold open
// without ever writing: the answer is No, so the member fails and the copy
// step reports it as any other failure.
char AnswerEngineQuestion(const char* prompt) {
  const char* question = prompt != nullptr ? prompt : "";
  while (*question == '\n') ++question;
  LogPrintf("SetupMain extraction question answered No: %s\n", question);
  return 'n';
}

// The directory that holds the program: its path up to the last "\",
// keeping the backslash of a drive root ("C:\").
STRING ProgramDirectory(const char* programPath) {
  STRING path(programPath);
  int cut = -1;
  for (int i = 0; i < path.StrLen; ++i) {
    if (path.Buffer[i] == '\\' || path.Buffer[i] == '/') cut = i;
  }
  if (cut < 0) return STRING(".");
  if (cut == 2 && path.Buffer[1] == ':') return path.Left(3);
  return path.Left(cut);
}

// /? and /HELP: the switches and exit codes in the user's language, in a box
// (with /SILENT in the log). A language string is read into 256 bytes
// (OSYS::GetStringFromResource), so the text comes in parts, each within
// them: the switches, then the exit codes.
void ShowSwitches() {
  const int switches[] = {LANGSTR::SwitchesHelp1, LANGSTR::SwitchesHelp2, LANGSTR::SwitchesHelp5,
                          LANGSTR::SwitchesHelp6, LANGSTR::SwitchesHelp4};
  STRING text("");
  for (int id : switches) text = text || LanguageString(id) || "\n";
  text = text || "\n" || LanguageString(LANGSTR::SwitchesHelp3) || " " || LanguageString(LANGSTR::SwitchesHelp7);
  OSYS::InfoBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
}

// The product hook library is SETUPHOOK.DLL beside the program (in the
// one-file form: in its private folder) and nowhere else: a library search
// would also take one from the current directory.
STRING HookLibraryPath(const STRING& libraryFolder) { return libraryFolder || "\\SETUPHOOK.DLL"; }

}  // namespace

SETUPMODE ChooseSetupMode() {
  if (TestArgValue("ORDER", 0)) return SETUPMODE::Order;
  if (TestArgValue("REMOVE", 0)) return SETUPMODE::Uninstall;
  return SETUPMODE::Install;
}

int SetupMainWith(const SETUPMODES& modes, int argc, char** argv) {
  const char* programPath = argc > 0 ? argv[0] : nullptr;
  // Unattended from the first box on: the missing language library's too.
  bool silent = TestArg("SILENT");
  OSYS::AnswerUnattended(silent);
  UnattendedAssertions(silent);
  // A one-file setup.exe checks itself before anything else.
  SETUP::ONEFILESTART onefile;
  int refused = ExitDone;
  if (!onefile.Start(programPath, &refused)) return refused;
  UNZIP::SetConsoleAnswerer(AnswerEngineQuestion);
  if (!SETUP::TrustOnlyTheCopies(programPath)) return ExitFileFailed;
  // The language libraries lie beside the program, or in the one-file form's folder.
  STRING libraryFolder = onefile.LibraryFolder();
  APP::Init(onefile.Active() ? libraryFolder || "\\setup.exe" : STRING(programPath), STRING("setup"), STRING("1.00"));

  // Before anything else: an install that ended without its commit (killed,
  // a power cut) is undone, whichever of our programs starts next.
  int unfinished = SETUP::RecoverAbandonedJournals();
  if (TestArg("RECOVER")) {
    LogPrintf("SetupMain RECOVER: %d journal(s) left\n", unfinished);
    return unfinished == 0 ? ExitDone : ExitFileFailed;
  }

  if (TestArg("AUTODIR") && programPath != nullptr) {
    STRING directory = onefile.Active() ? libraryFolder : ProgramDirectory(programPath);
    LogPrintf("SetupMain AUTODIR %s\n", directory.Buffer);
    OSYS::ChangeDirectory(directory.Buffer);
  }

  if (TestArg("?") || TestArg("HELP")) {
    ShowSwitches();
    return ExitDone;
  }

  HMODULE hooks = SETUP::LoadHookLibrary(HookLibraryPath(libraryFolder).Buffer);

  int exitCode = ExitDone;
  switch (ChooseSetupMode()) {
    case SETUPMODE::Order:
      LogPrintf("SetupMain mode ORDER\n");
      exitCode = modes.Order();
      break;
    case SETUPMODE::Uninstall:
      LogPrintf("SetupMain mode REMOVE\n");
      exitCode = modes.Uninstall(programPath);
      break;
    case SETUPMODE::Install:
      LogPrintf("SetupMain mode install\n");
      exitCode = modes.Install();
      break;
  }

  SETUP::ReleaseHookLibrary(hooks);
  LogPrintf("SetupMain exit code %d\n", exitCode);
  return exitCode;
}

int SetupMain(int argc, char** argv) {
  static const SETUPMODES Drivers = {SETUP::InstallDriver, SETUP::UninstallDriver, ORDER::OrderDriver};
  return SetupMainWith(Drivers, argc, argv);
}
