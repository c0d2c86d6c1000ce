#include <iterator>

#include "resources/langstrings.h"
#include "setup/uninstall/uninstallpages.h"

namespace SETUP {

SETUPSTEP UninstallSteps[] = {
#define STEP WIZARD_STEP_ROW
#include "setup/uninstall/uninstall_steps.def"
#undef STEP
    // The frame never reads past the final row; an empty row ends the table.
    {0, 0, 0, 0, nullptr, nullptr, 0},
};
static_assert(std::size(UninstallSteps) == 5, "one row a step and the empty row");

namespace {

constexpr PAGEFUNCTION UninstallPages[] = {
#define STEP WIZARD_STEP_PAGEFUNCTION
#include "setup/uninstall/uninstall_steps.def"
#undef STEP
};
static_assert(UninstallPages[std::size(UninstallPages) - 1] == RemovalPage, "the removal page is the final step");

}  // namespace

}  // namespace SETUP
