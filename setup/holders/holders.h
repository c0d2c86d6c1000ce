// Who holds the product's files while they are to be replaced or removed:
// the programs running from its folder (osys/programs.h) and the files
// that cannot be opened for writing; what the user or the switches chose
// about them; and the files left to the system's next start.
//
//   found ──► close (WM_CLOSE / Restart Manager) ──► ended ──► go on
//     │              └─► one stays: named; ended only when the user agrees
//     ├─► look again
//     └─► leave them: what stays locked is put in place (or removed) at the
//         next start; the run ends with ExitRestartNeeded
//
// Unattended, /CLOSEAPPLICATIONS (the default) closes them and
// /NOCLOSEAPPLICATIONS leaves them; a program that stays is never ended
// unasked: its files wait for the next start.
#pragma once

#include <vector>

#include "foundation/str.h"
#include "osys/programs.h"

namespace SETUP {

class JOURNAL;

struct HOLDERS {
  std::vector<OSYS::RUNNINGPROGRAM> Programs;
  // Files (full paths; folders are not asked about) that exist and cannot be
  // opened for writing.
  std::vector<STRING> LockedFiles;
  bool Any() const { return !Programs.empty() || !LockedFiles.empty(); }
};

// True when file exists and cannot be opened for writing because another
// program has it open (a sharing or lock violation); a file that is
// read-only, or a folder, is not held.
bool IsHeldByAProgram(const STRING& file);

// The programs holding files in folder (files: the full paths to ask the
// Restart Manager about, and to try for writing), leaving out the processes
// in ignored and the files in ignoredFiles (the uninstaller's first pass,
// which holds its own program and libraries and waits for this one).
HOLDERS FindHolders(const STRING& folder, const std::vector<STRING>& files, const std::vector<std::uint32_t>& ignored = {},
                    const std::vector<STRING>& ignoredFiles = {});

// How a program is named to the user: "Quillpad (quillpad.exe)"; its file
// name alone when it has no other name, its name alone when the system
// would not give its file.
STRING ProgramLabel(const OSYS::RUNNINGPROGRAM& program);

// The page's list: one line a program, then each locked file that no
// program explains, by its name in folder.
STRING HoldersListText(const HOLDERS& holders, const STRING& folder);

// Asks every program to close and waits for them (at most CloseWaitMs);
// the programs that stayed.
constexpr unsigned CloseWaitMs = 15000;
std::vector<OSYS::RUNNINGPROGRAM> CloseHolders(const HOLDERS& holders);

// True unless /NOCLOSEAPPLICATIONS was given (/CLOSEAPPLICATIONS, the
// default of an unattended run, says so explicitly).
bool ClosesApplicationsUnattended();

// The unattended run's answer: closes the holders unless told not to;
// whatever still holds a file then waits for the next start.
void SettleHoldersUnattended(const STRING& folder, const std::vector<STRING>& files,
                             const std::vector<std::uint32_t>& ignored = {},
                             const std::vector<STRING>& ignoredFiles = {});

// ---- The next start --------------------------------------------------------

// Set once the user (or the switches) chose to leave locked files to the
// next start: a file that cannot be written then is staged, one that
// cannot be removed is removed at the next start.
extern bool LeaveLockedToRestart;

// Files put in place or removed at the next start, so far.
extern int FilesAtRestart;

// The temporary name beside target under which its new content waits for
// the next start ("quillpad.exe" -> "quillpad.exe.setup-new").
STRING StagedNameOf(const STRING& target);

// Where the system keeps the renames of its next start
// (setup/holders/pendingrenames.h): below HKEY_LOCAL_MACHINE.
constexpr const char* PendingRenamesKey = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* PendingRenamesValue = "PendingFileRenameOperations";

// staged (beside target) takes target's place at the next start; counted.
// With a journal, the system's list is journaled first, so that a rollback
// takes the rename back.
bool ReplaceAtNextStart(const STRING& staged, const STRING& target, JOURNAL* journal);
// target is removed at the next start; counted; journaled as above.
bool RemoveAtNextStart(const STRING& target, JOURNAL* journal);

// The exit code of a run that ended with code: ExitDone becomes
// ExitRestartNeeded while files wait for the next start.
int WithRestart(int code);

// The system-wide mutex of the product whose record key is productKey;
// false when another setup of it holds it.
bool HoldProductMutex(const STRING& productKey);

}  // namespace SETUP
