#include <iterator>

#include "resources/langstrings.h"
#include "setup/install/installpages.h"

namespace SETUP {

SETUPSTEP InstallSteps[] = {
#define STEP WIZARD_STEP_ROW
#include "setup/install/install_steps.def"
#undef STEP
    // The frame never reads past the final row; an empty row ends the table.
    {0, 0, 0, 0, nullptr, nullptr, 0},
};
static_assert(std::size(InstallSteps) == INSTALL_STEP_COUNT + 1, "one row a step and the empty row");

}  // namespace SETUP
