// Where the journals live and who owns one: the folder of the journals (one
// only administrators can write when the program runs elevated: the Windows
// folder's Temp; otherwise a private folder in the user's application
// data), a fresh folder per run in it, registered with its identity under
// HKEY_LOCAL_MACHINE "Software\\Korvex\\SetupJournals" (HKEY_CURRENT_USER
// when not elevated) and held by a named mutex while the run lives, and the
// recovery at start of every journal whose run is gone.
#pragma once

#include "foundation/str.h"
#include "osys/sync.h"
#include "setup/journal/journal.h"

namespace SETUP {

// The folder that holds the runs' folders; a null string when there is
// none.
STRING JournalsFolder();

// A run's own folder, made fresh (private: only the system and the
// administrators can reach in) with the mutex that says the run lives.
struct JOURNALRUN {
  STRING Folder;
  MUTEXSEM* Owner = nullptr;
};
// The folder and the mutex; RegisterJournalRun then makes it known to the
// recovery (in between the run puts the program copies and its RunOnce
// command in place, so that whatever recovery finds a registered run can
// also be reached by that command).
bool MakeJournalRun(JOURNALRUN* run);
bool RegisterJournalRun(const JOURNALRUN& run);
// Lets the mutex go and removes the run's folder when it is empty.
void EndJournalRun(JOURNALRUN* run);

// Where a run's backups go: old files are moved aside, never copied, so
// they lie on the destination's volume: in the run's folder when that is on
// it, otherwise in a folder of the run's name beside the destination's
// first existing level (made private by JOURNAL::Begin).
STRING BackupFolderFor(const STRING& runFolder, const char* destination);

// The program and its language libraries copied into a run's folder: the
// recovery command runs them from there, a folder no standard user can
// change, not from the distribution's. The copy's path; a null string when
// the program could not be copied.
STRING CopyProgram(const STRING& folder);

// The journal of a run begun on disk (JOURNAL::Begin) with its recovery
// in place before any change: the program and its language libraries
// copied into the run's folder, which no standard user can change,
// "<that copy>" /RECOVER as the run's RunOnce value, the run registered
// (RegisterJournalRun). False when any of it cannot be: what was made of
// it goes again (a journal that cannot be undone stays for recovery), and
// the caller ends the run before any change.
bool BeginWithRecovery(JOURNAL& journal, const JOURNALRUN& run);

// The name of the mutex a run with this folder holds.
STRING JournalOwnerName(const char* runFolder);

// Every journal in JournalsFolder whose run is gone is rolled back (or its
// commit finished) and its folder removed. A folder that is not the one a
// run registered (a standard user may make one of that name), or a link,
// is never read. A journal that is
// damaged or of a newer format is left alone and said (the log; a box
// unless unattended). Returns the number left alone or not finished.
int RecoverAbandonedJournals();

}  // namespace SETUP
