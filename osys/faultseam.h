// A test seam in front of a group of platform calls: the nth call from now
// (1 = the next) fails with a chosen error number, so the failure paths of
// the services above it can be tested without a broken machine. The file
// layer (OSYS::File::FailNthCall) and the registry
// (OSYS::Registry::FailNthCall) each have one.
//
// All seams also count their calls together, process-wide: a test learns
// how many disk and registry calls a run makes (DoorCallsSoFar) and can end
// the process right at one of them (StopAtNthCall), as a kill or a power
// cut would. Only tests arm it, in code: nothing the program reads (no
// switch, no environment variable) does.
#pragma once

#include <atomic>

namespace OSYS {

// The process ends (OSYS::Platform::EndProcessNow, with exitCode) at the
// nth disk or registry call from now, before that call is made; n = 0
// switches it off.
void StopAtNthCall(int n, unsigned exitCode);

// The disk and registry calls made so far by the process (those the seams
// count, made or failed).
long long DoorCallsSoFar();

// Counts one call for DoorCallsSoFar; ends the process when StopAtNthCall
// says this is the one.
void CountDoorCall();

class FAULTSEAM {
 public:
  // n = 0 switches the seam off.
  void FailNthCall(int n, unsigned code) {
    Code = code;
    CallsUntilFailure = n;
  }

  // Counts one call; true (and code to report) when it is the one to fail.
  bool Fails(unsigned* code) {
    CountDoorCall();
    if (CallsUntilFailure.load() <= 0) return false;
    if (CallsUntilFailure.fetch_sub(1) != 1) return false;
    *code = Code.load();
    return true;
  }

 private:
  std::atomic<int> CallsUntilFailure{0};
  std::atomic<unsigned> Code{0};
};

}  // namespace OSYS
