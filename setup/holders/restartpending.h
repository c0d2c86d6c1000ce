// A product whose files wait for the system's next start says so in its
// uninstall record until then, for deployment tools and for the next setup:
// the value RestartPending (REG_DWORD 1), which a RunOnce command of the
// system's own reg.exe deletes at that start. And a setup that comes before
// that start takes back what an earlier run of ours left pending in the
// product's folder, which would otherwise land on top of the newer files.
// Every change goes through the run's journal first.
#pragma once

#include "foundation/str.h"

namespace SETUP {

class JOURNAL;

// The record's value that says a restart is pending.
constexpr const char* RestartPendingValueName = "RestartPending";

// After the record of productKey is written: with files waiting for the
// next start (FilesAtRestart), RestartPending in the record and the RunOnce
// command that deletes it; without, both taken away where an earlier run
// left them. False when a change could not be journaled or made.
bool MarkRestartPending(const STRING& productKey, JOURNAL* journal);

// The product's restart is no longer pending (its changes were taken back,
// or it is removed): RestartPending and the RunOnce command deleted where
// an earlier run left them.
bool ForgetRestartPending(const STRING& productKey, JOURNAL* journal);

// Before the copy into folder: an earlier run's pending changes of the
// product's files (IsOurPendingChangeIn) leave the system's list, and its
// staged files go (into the journal's backups). False, with what could not
// be changed in failed, when they could not: the run must not go on (its
// rollback puts back what was taken).
bool TakeBackPendingRestart(const STRING& folder, JOURNAL* journal, STRING* failed);

}  // namespace SETUP
