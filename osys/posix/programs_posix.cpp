// The host build runs no other program of the product's and needs no
// mutex between setups: it finds none and takes any mutex.
#include "osys/programs.h"

#include <unistd.h>

namespace OSYS {

std::vector<RUNNINGPROGRAM> ProgramsHolding(const char*, const std::vector<STRING>&, const std::vector<std::uint32_t>&) {
  return {};
}

std::uint32_t ParentProgramId() { return static_cast<std::uint32_t>(getppid()); }

bool ProgramRunning(std::uint32_t) { return false; }

std::vector<RUNNINGPROGRAM> AskProgramsToClose(const std::vector<RUNNINGPROGRAM>&, unsigned) { return {}; }

bool EndProgram(std::uint32_t, unsigned) { return true; }

void RestartClosedPrograms() {}

bool HoldSystemMutex(const char*) { return true; }

}  // namespace OSYS
