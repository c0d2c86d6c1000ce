// setup.exe as the kill-point tests build it: the shipped program's entry
// with a stop armed before it runs. The process ends (TerminateProcess, as
// a kill ends it: no destructor, no flush) at the Nth call through the file
// layer, so a test can stop an install or a removal at every point.
//
// This program is a test's, never shipped; it takes its orders from the
// environment:
//   HALVIX_STOP_AT_CALL=N     end the process at call N (1 = the first)
//   HALVIX_STOP_SECOND_PASS=1 arm the stop only in the uninstaller's second
//                             pass (the one that removes)
//   HALVIX_CALL_COUNT=FILE    on a normal end, append "<pass> <calls>" to
//                             FILE, so a test learns how many points a run has
#include <windows.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/app.h"
#include "osys/filesystem.h"
#include "osys/osys.h"
#include "setup/entry/setupmain.h"

extern "C" int WinMainCRTStartup();

namespace {

// The exit status of a stopped process: the tests tell it from every exit
// code the program itself gives.
constexpr UINT StoppedStatus = 77;

std::atomic<long> Calls{0};
long StopAt = 0;

void CountCall(const char*, const char*) {
  if (++Calls == StopAt) TerminateProcess(GetCurrentProcess(), StoppedStatus);
}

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
  StopAt = std::atol(Environment("HALVIX_STOP_AT_CALL").c_str());
  if (Environment("HALVIX_STOP_SECOND_PASS") == "1" && !IsSecondPass()) StopAt = 0;
  OSYS::FileSystem::WatchCalls(CountCall);
}

void ReportCalls() {
  std::string file = Environment("HALVIX_CALL_COUNT");
  if (file.empty()) return;
  if (FILE* out = std::fopen(file.c_str(), "a")) {
    std::fprintf(out, "%s %ld\n", IsSecondPass() ? "final" : "first", Calls.load());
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
  int code = APP::WinMain(instance, previous, commandLine, showMode, SetupMain);
  ReportCalls();
  return code;
}
