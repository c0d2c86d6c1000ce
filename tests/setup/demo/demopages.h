// The demo wizard of the frame tests: its steps (demo_steps.def), its page
// functions (one *_page.cpp each) and the values they bind.
#pragma once

#include "foundation/str.h"
#include "setup/wizardsteps.h"
#include "tests/setup/testpages.h"

namespace DEMO {

#define STEP WIZARD_STEP_DECLARATION
#include "tests/setup/demo/demo_steps.def"
#undef STEP

enum DEMOSTEP : int {
  DEMOSTEP_NONE,
#define STEP WIZARD_STEP_NUMBER
#include "tests/setup/demo/demo_steps.def"
#undef STEP
  DEMOSTEP_END
};
constexpr int DEMO_FINAL_STEP = DEMOSTEP_END - 1;

// The bound values, printed when the wizard ends.
extern STRING Name;
extern STRING Choice;
extern STRING Remark;

}  // namespace DEMO
