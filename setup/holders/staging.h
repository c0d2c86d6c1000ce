// A member of an install archive whose file a running program holds: its
// new content goes in beside it under a temporary name (StagedNameOf) and
// takes its place at the system's next start (setup/holders/holders.h).
#pragma once

#include "foundation/str.h"

class UNZIPPER;

namespace SETUP {

class JOURNAL;

// Stages member of unzipper for folder when its file there exists and
// cannot be opened for writing: extracted into a staging folder inside
// folder (the same volume), moved beside its target and registered for the
// next start. With a journal, the staged file and the system's list of
// renames are journaled first, so that a rollback deletes the one and puts
// the other back as it was. False when the file is not held (the caller
// writes it as usual) or the staging failed; nothing of the staging is
// left either way.
bool StageHeldMember(UNZIPPER& unzipper, const char* member, const STRING& folder, JOURNAL* journal);

// The staging folder inside folder.
STRING StagingFolderOf(const STRING& folder);

}  // namespace SETUP
