// A program for the tests of OSYS::StartProgramForResult, started as
// "child MODE N -handback CHANNEL": MODE "hand" hands N back through the
// channel and then ends with exit code 1 (91 when the hand-back failed);
// MODE "end" ends with exit code N and hands nothing back; MODE "crash"
// ends at once with the status of an access violation (as a crash ends,
// without starting the system's debugger).
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "osys/program.h"

int main(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[3], "-handback") != 0) return 90;
  int n = std::atoi(argv[2]);
  if (std::strcmp(argv[1], "crash") == 0) ::TerminateProcess(::GetCurrentProcess(), 0xC0000005);
  if (std::strcmp(argv[1], "hand") == 0) return OSYS::HandBackResult(argv[4], n, 0) ? 1 : 91;
  return n;
}
