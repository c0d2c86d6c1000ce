// A wizard's steps are data: an X-macro file beside its pages
// (<wizard>_steps.def), one line a step, in the order the wizard shows them:
//
//   STEP(constant, title string, description string, template, page function)
//
// The constant names the step's number (numbered from 1 by line); the
// strings are language string ids of the header. A wizard includes the file
// with STEP defined as one of the expansions below, so its step numbers,
// page declarations and table all come from the same lines and cannot
// disagree:
//
//   enum { MYSTEP_NONE,                    // the numbers, then the end
//   #define STEP WIZARD_STEP_NUMBER
//   #include "my_steps.def"
//   #undef STEP
//     MYSTEP_END };
#pragma once

#include "setup/setupdialog.h"

#define WIZARD_STEP_NUMBER(step, title, text, layout, pagefunc) step,
#define WIZARD_STEP_DECLARATION(step, title, text, layout, pagefunc) \
  int pagefunc(SETUPDIALOG* frame, DATADIALOG* page);
#define WIZARD_STEP_ROW(step, title, text, layout, pagefunc) {step, title, text, layout, nullptr, pagefunc, 0},
#define WIZARD_STEP_PAGEFUNCTION(step, title, text, layout, pagefunc) pagefunc,
