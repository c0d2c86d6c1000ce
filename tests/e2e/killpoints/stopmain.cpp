// setup.exe as the kill-point tests build it: the shipped program's entry
// with a stop (or a fault) armed before it runs. The process ends (TerminateProcess, as
// a kill ends it: no destructor, no flush) at the Nth disk or registry call
// (OSYS::StopAtNthCall), so a test can stop an install or a removal at
// every point.
//
// This program is a test's, never shipped; it takes its orders from the
// environment:
//   HALVIX_STOP_AT_CALL=N     end the process at call N (1 = the first)
//   HALVIX_STOP_SECOND_PASS=1 arm the stop only in the uninstaller's second
//                             pass (the one that removes)
//   HALVIX_CALL_COUNT=FILE    on a normal end, append "<pass> <calls>" to
//                             FILE, so a test learns how many points a run has
//   HALVIX_FAIL_MAKING=TEXT   no folder whose path holds TEXT can be made
//                             (access denied, through the door's fault seam)
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entry/setupmain.h"
#include "foundation/app.h"
#include "osys/faultseam.h"
#include "osys/file.h"
#include "osys/osys.h"

extern "C" int WinMainCRTStartup();

namespace {

// The exit status of a stopped process: the tests tell it from every exit
// code the program itself gives.
constexpr UINT StoppedStatus = 77;

std::string Environment(const char* name) {
  char value[1024];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

bool IsSecondPass() {
  std::string line = GetCommandLineA();
  for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return line.find(" -final") != std::string::npos || line.find(" /final") != std::string::npos;
}

void ArmStop() {
  int stopAt = std::atoi(Environment("HALVIX_STOP_AT_CALL").c_str());
  if (Environment("HALVIX_STOP_SECOND_PASS") == "1" && !IsSecondPass()) stopAt = 0;
  if (stopAt > 0) OSYS::StopAtNthCall(stopAt, StoppedStatus);
}

std::string FailMaking;

void FailWhenMaking(const char* call, const char* path) {
  if (std::strcmp(call, "CreateDirectoryA") == 0 && std::strstr(path, FailMaking.c_str()) != nullptr)
    OSYS::File::FailNthCall(1, OSYS::ErrorAccessDenied);
}

void ArmFault() {
  FailMaking = Environment("HALVIX_FAIL_MAKING");
  if (!FailMaking.empty()) OSYS::File::WatchCalls(FailWhenMaking);
}

void ReportCalls() {
  std::string file = Environment("HALVIX_CALL_COUNT");
  if (file.empty()) return;
  if (FILE* out = std::fopen(file.c_str(), "a")) {
    std::fprintf(out, "%s %lld\n", IsSecondPass() ? "final" : "first", OSYS::DoorCallsSoFar());
    std::fclose(out);
  }
}

}  // namespace

// As the shipped entry: the library search narrowed before anything runs.
extern "C" int StopEntry() {
  OSYS::RestrictLibrarySearch();
  return WinMainCRTStartup();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showMode) {
  ArmStop();
  ArmFault();
  int code = APP::WinMain(instance, previous, commandLine, showMode, SetupMain);
  ReportCalls();
  return code;
}
