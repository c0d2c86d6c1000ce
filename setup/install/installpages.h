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

enum INSTALLSTEP : int {
  INSTALLSTEP_NONE,
#define STEP WIZARD_STEP_NUMBER
#include "setup/install/install_steps.def"
#undef STEP
  INSTALLSTEP_END
};

// The last row, the finish page, is the final step.
constexpr int INSTALL_FINAL_STEP = INSTALLSTEP_END - 1;

// The page function of a step (1 to INSTALL_FINAL_STEP), for checks at
// compile time.
constexpr PAGEFUNCTION InstallPageOf(int step) {
  constexpr PAGEFUNCTION pages[] = {
      nullptr,
#define STEP WIZARD_STEP_PAGEFUNCTION
#include "setup/install/install_steps.def"
#undef STEP
  };
  return pages[step];
}
static_assert(InstallPageOf(INSTALL_FINAL_STEP) == FinishPage, "the finish page is the final step");

// The step table; an empty row ends it.
extern SETUPSTEP InstallSteps[];

}  // namespace SETUP
