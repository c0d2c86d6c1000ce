// Where the removal looks for the programs that hold the product's files,
// for its wizard page and for the unattended removal alike.
#pragma once

#include "setup/holders/holderspage.h"

namespace SETUP {

// The files in the installation folder (UninstallPath), leaving out the
// first pass (in the second pass, this process's parent) and the files it
// holds (HeldFiles).
HOLDERSQUERY RemovalHoldersQuery();

}  // namespace SETUP
