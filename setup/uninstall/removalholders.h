// Where the removal looks for the programs that hold the product's files,
// for its wizard page and for the unattended removal alike.
#pragma once

#include "setup/holders/holderspage.h"

namespace SETUP {

// The installation folder (UninstallPath) and the files of the removal's
// plan that it deletes, leaving out the first pass (in the second pass, this
// process's parent) and the files it holds (HeldFiles).
HOLDERSQUERY RemovalHoldersQuery();

}  // namespace SETUP
