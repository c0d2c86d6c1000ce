// The system's list of what it renames and deletes at its next start (the
// registry value PendingFileRenameOperations, REG_MULTI_SZ): pairs of
// names, a file and where it goes - "!" before the second name: over what is
// there; an empty second name: the file is deleted. The system writes each
// name with "\??\" in front.
#pragma once

#include <vector>

#include "foundation/str.h"

namespace SETUP {

struct PENDINGRENAME {
  STRING From;
  STRING To;  // empty for a deletion
};

// The pairs in the value's bytes. False when the bytes are no list of pairs
// (a name without its partner, an empty first name): such a list is left as
// it is.
bool ParsePendingRenames(const STRING& bytes, std::vector<PENDINGRENAME>* pairs);

// The value's bytes for pairs: each name ended by a null, the list by one
// more.
STRING PendingRenamesBytes(const std::vector<PENDINGRENAME>& pairs);

// The path a name of the list stands for: without the "!" and the "\??\".
STRING PendingRenamePath(const STRING& name);

// The pair is an earlier run's of ours for the product in folder: a staged
// file ("NAME.setup-new", StagedNameOf) moved over NAME, or a file of the
// folder deleted (a removal's). Either would reach a newer install of the
// product at the next start. Compared level by level, "." and ".." resolved;
// nothing is ours in a drive's root.
bool IsOurPendingChangeIn(const PENDINGRENAME& pair, const STRING& folder);

}  // namespace SETUP
