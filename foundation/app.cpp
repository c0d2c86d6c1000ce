// The application frame: start-up, the program entry, the end.
#include "foundation/app.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/args.h"
#include "foundation/dynarray.h"
#include "foundation/globals.h"
#include "foundation/home.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "foundation/startup.h"
#include "osys/osys.h"

namespace {

// Must run after the argument table is built, since GetArgValue reads it. Without /LANG, the
// user's OS language number is formatted as decimal text, so both paths reach LanguageNumberOf as
// text.
void ChooseLanguage() {
  STRING value = GetArgValue("LANG", 0);
  if (value.Buffer == nullptr) {
    value.Format("%d", OSYS::UserLanguage());
  }
  LanguageNumber = LanguageNumberOf(value);
}

// STARTDELAY in seconds; a negative or absurd value must not become a wait
// of weeks.
void StartDelay() {
  if (!TestArgValue("STARTDELAY", 0)) return;
  std::int64_t seconds = StrAtoi(GetArgValue("STARTDELAY", 0).Buffer);
  if (seconds <= 0) return;
  // Worked through in 64 bits so the product cannot overflow: 5 gives 5000 ms, while 3000000 gives
  // 3e9 and is capped to 2147483647.
  std::int64_t milliseconds = seconds * 1000;
  if (milliseconds > INT_MAX) milliseconds = INT_MAX;
  OSYS::Sleep(static_cast<std::uint32_t>(milliseconds));
}

}  // namespace

namespace APP {

int WinMain(void* instance, void* previousInstance, const char* commandLine, int showMode,
            PROGRAMENTRY entry) {
  STRING line = OSYS::CommandLine();
  if (line.Buffer == nullptr) line = STRING("");
  // A writable copy that includes the terminating zero goes to BuildArgumentTable and stays alive
  // until the entry has returned.
  std::vector<char> copy(line.Buffer, line.Buffer + line.StrLen + 1);
  OSYS::Milliseconds(0);

  ResourceModule = instance;
  ProgramInstance = instance;
  STRING modulePath = OSYS::ModulePath();
  std::vector<char*> argv = BuildArgumentTable(copy.data(), modulePath);
  LogPrintf("APP::WinMain instance=%08x parm=%s\n",
            static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(instance)),
            commandLine != nullptr ? commandLine : "");

  ChooseLanguage();
  StartDelay();

  // The logging switch, the clearing of the copy and the pool release all follow the mode's entry,
  // so the trace is open while the mode runs.
  int result = entry(static_cast<int>(argv.size()), argv.data());

  LogSwitch("/LOGITCLOSE");
  copy.clear();
  ReleaseStringPool();
  return result;
}

int Init(const STRING& modulePath, const STRING& programName, const STRING& version) {
  STRING name = programName;
  // Only a leading ASCII lower-case letter changes: programName "setup" with version "2.1" appends
  // " (Setup 2.1)" to AppTitle.
  if (name.StrLen > 0 && name.Buffer[0] >= 'a' && name.Buffer[0] <= 'z') name.Buffer[0] -= 'a' - 'A';
  AppTitle = AppTitle || " (" || name || " " || version || ")";
  LoadLanguageLibrary(modulePath, programName);
  // Always 1: when no language library loads, LoadLanguageLibrary ends the process instead of
  // returning.
  return 1;
}

}  // namespace APP
