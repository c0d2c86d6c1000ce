// The uninstall wizard: its steps (uninstall_steps.def) and their page
// functions, each in a file of its own (feedback, options, removal). Every
// page function sets its page up, runs the frame's page loop and returns the
// button that ended it (setup/setupdialog.h).
#pragma once

#include "setup/wizardsteps.h"

namespace SETUP {

#define STEP WIZARD_STEP_DECLARATION
#include "setup/uninstall/uninstall_steps.def"
#undef STEP

// The uninstaller's step numbers are its own documented ones, not the line
// numbers of the steps file: a product hook sees them with codes 4 and 5
// and may tell the pages apart by them.
enum UNINSTALLSTEP : int {
  UNINSTALLSTEP_FEEDBACK = 11,
  UNINSTALLSTEP_OPTIONS = 12,
  UNINSTALLSTEP_REMOVAL = 7,
  UNINSTALLSTEP_HOLDERS = 13,  // came later: a number of its own after the others
};

// The removal page, the last row, is the final step.
constexpr int UNINSTALL_FINAL_STEP = UNINSTALLSTEP_REMOVAL;

// The step table; an empty row ends it.
extern SETUPSTEP UninstallSteps[];

}  // namespace SETUP
