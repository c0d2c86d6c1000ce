// The programs running on the machine that hold a product's files, and
// asking them to close. The product build looks with a Toolhelp snapshot
// (a program whose executable or a loaded module lies in the folder) and
// asks the Restart Manager which programs hold the files, where the system
// answers; the host build finds no program.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/str.h"

namespace OSYS {

struct RUNNINGPROGRAM {
  std::uint32_t Id = 0;        // the process id
  STRING Image;                // its executable, a full path ("" when the system would not say)
  STRING Name;                 // the name users know it by ("Quillpad"): the Restart Manager's
                               // name, else its version's product name, else the file's name
  bool FromRestartManager = false;  // named by the Restart Manager, which can shut it down
  bool Restartable = false;    // registered with the system to be started again
};

// The programs holding files in folder: each whose executable or a loaded
// module lies in it (the folder itself or below, by its full path, without
// regard to case), and each that the Restart Manager names for one of files
// (full paths). Each process once; never this process, nor one in ignored.
std::vector<RUNNINGPROGRAM> ProgramsHolding(const char* folder, const std::vector<STRING>& files,
                                            const std::vector<std::uint32_t>& ignored = {});

// The id of the process that started this one; 0 when unknown.
std::uint32_t ParentProgramId();

// True while the process runs.
bool ProgramRunning(std::uint32_t id);

// Asks the programs to close: the Restart Manager's shutdown for those it
// named, WM_CLOSE to every top-level window of the others. Waits until all
// have ended, at most waitMs milliseconds; returns those still running.
std::vector<RUNNINGPROGRAM> AskProgramsToClose(const std::vector<RUNNINGPROGRAM>& programs, unsigned waitMs);

// Ends the process (TerminateProcess) and waits for it, at most waitMs
// milliseconds; true when it has ended.
bool EndProgram(std::uint32_t id, unsigned waitMs);

// Starts again what the Restart Manager shut down for AskProgramsToClose and
// that registered for restart; ends the session. Nothing when it shut down
// nothing.
void RestartClosedPrograms();

// Takes the system-wide mutex name ("Global\..." reaches every session) and
// holds it until the process ends. False when another process holds it
// already. The host build always succeeds.
bool HoldSystemMutex(const char* name);

}  // namespace OSYS
