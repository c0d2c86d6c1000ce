// The install wizard: its steps (install_steps.def) and their page
// functions, each in a file of its own (welcome, licence, destination, copy,
// shortcuts, advertising, finish). Every page function sets its page up,
// runs the frame's page loop and returns the button that ended it
// (setup/setupdialog.h).
#pragma once

#include "setup/wizardsteps.h"

namespace SETUP {

#define STEP WIZARD_STEP_DECLARATION
#include "setup/install/install_steps.def"
#undef STEP

// The step numbers are the documented ones, not the line numbers of the
// steps file: a product hook sees them with codes 4 and 5 and tells the
// pages apart by them, so the holders page, which came later, has a number
// after them although it stands before the copy.
enum INSTALLSTEP : int {
  INSTALLSTEP_WELCOME = 1,
  INSTALLSTEP_LICENCE = 2,
  INSTALLSTEP_DESTINATION = 3,
  INSTALLSTEP_COPY = 4,
  INSTALLSTEP_SHORTCUTS = 5,
  INSTALLSTEP_ADVERTISING = 6,
  INSTALLSTEP_FINISH = 7,
  INSTALLSTEP_HOLDERS = 8,
};

// The finish page, the last row, is the final step.
constexpr int INSTALL_FINAL_STEP = INSTALLSTEP_FINISH;

// The steps and their page functions in the order of the table.
constexpr int InstallStepOrder[] = {
#define STEP WIZARD_STEP_NUMBER
#include "setup/install/install_steps.def"
#undef STEP
};
constexpr PAGEFUNCTION InstallPageOrder[] = {
#define STEP WIZARD_STEP_PAGEFUNCTION
#include "setup/install/install_steps.def"
#undef STEP
};
constexpr int INSTALL_STEP_COUNT = static_cast<int>(sizeof InstallStepOrder / sizeof InstallStepOrder[0]);

// The row of a step number (0 to INSTALL_STEP_COUNT - 1), -1 when none.
constexpr int InstallRowOf(int step) {
  for (int row = 0; row < INSTALL_STEP_COUNT; ++row)
    if (InstallStepOrder[row] == step) return row;
  return -1;
}

// The page function of a step, for checks at compile time.
constexpr PAGEFUNCTION InstallPageOf(int step) {
  return InstallRowOf(step) < 0 ? nullptr : InstallPageOrder[InstallRowOf(step)];
}
static_assert(InstallPageOf(INSTALL_FINAL_STEP) == FinishPage, "the finish page is the final step");
static_assert(InstallRowOf(INSTALL_FINAL_STEP) == INSTALL_STEP_COUNT - 1, "the final step is the last row");

// The step table; an empty row ends it.
extern SETUPSTEP InstallSteps[];

}  // namespace SETUP
