// The process-wide count of the seams' calls, and the stop at one of them.
#include "osys/faultseam.h"

#include "osys/platform.h"

namespace OSYS {

namespace {

std::atomic<long long> CallsMade{0};
std::atomic<int> CallsUntilStop{0};
std::atomic<unsigned> StopCode{0};

}  // namespace

void StopAtNthCall(int n, unsigned exitCode) {
  StopCode = exitCode;
  CallsUntilStop = n;
}

long long DoorCallsSoFar() { return CallsMade.load(); }

void CountDoorCall() {
  ++CallsMade;
  if (CallsUntilStop.load() <= 0) return;
  if (CallsUntilStop.fetch_sub(1) == 1) Platform::EndProcessNow(StopCode.load());
}

}  // namespace OSYS
