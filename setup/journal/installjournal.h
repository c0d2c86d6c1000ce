// The journal of the install run in progress (setup/journal/journal.h): begun
// by the copy step before its first change, committed when the wizard (or
// the unattended install) completes, rolled back on every other end.
// Between those, every change goes through it first.
#pragma once

#include "setup/journal/journal.h"

namespace SETUP {

// The open journal, null when there is none (before the copy, after the
// end, or where none could be made).
JOURNAL* InstallJournal();

// A new journal for a run into InstallDir with the plan (setup.fil and
// custom.fil members, CopyToDest) begun on disk, the recovery command
// registered. False, and nothing changed, when it cannot be.
bool BeginInstallJournal();

// The run completed: committed. The journal ends.
void CommitInstallJournal();

// Everything undone, progress told as done of total; "rolled back" in the
// log. Nothing when no journal is open. True when everything was undone.
bool RollBackInstallJournal(JOURNALPROGRESS progress = nullptr, void* context = nullptr);

// The old files of the archives' members that are certain to be written
// (not in AskOverwrite or ProtectedFiles) moved aside ahead of the copy, on
// a thread of the journal's (JOURNAL::MoveAsideAhead); not when held files
// are to be left to the next start.
void MoveInstallFilesAsideAhead();
// The same files made ahead of the copy, on a thread of their own, once
// their old files are aside and their folders there (StartFilesAhead of
// setup/journal/filesahead.h): the engine finds them open. The journal's
// end stops it.
void MakeInstallFilesAhead();
// Before a change outside the plan: true when the journal has it on disk
// (or no journal is open), and the change may be made.
bool JournalFile(const char* path);
bool JournalFolder(const char* path);
// A value of the key below HKEY_LOCAL_MACHINE (0) or HKEY_CURRENT_USER (1).
bool JournalValue(int root, const char* key, const char* name);

}  // namespace SETUP
