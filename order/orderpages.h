// The order wizard: its steps (order_steps.def) and their page functions.
// Each page sets up its controls from the order state, runs the frame's page
// loop and hands over to the order flow (order/orderflow.h).
#pragma once

#include "setup/wizardsteps.h"

namespace ORDER {

#define STEP WIZARD_STEP_DECLARATION
#include "order/order_steps.def"
#undef STEP

enum ORDERSTEP : int {
  ORDERSTEP_NONE,
#define STEP WIZARD_STEP_NUMBER
#include "order/order_steps.def"
#undef STEP
  ORDERSTEP_END
};

constexpr int ORDER_FINAL_STEP = ORDERSTEP_END - 1;
static_assert(ORDER_FINAL_STEP == 11, "eleven steps");

// The step table; an empty row ends it.
extern SETUPSTEP OrderSteps[];

// The page's window and the frame's, as the pages use them.
STRING ControlText(HWND window, int id);
void SetControlText(HWND window, int id, const STRING& text);
void ShowControl(HWND window, int id, bool shown);
// Binds edit id of the page to the order data's key.
void BindText(DATADIALOG* page, int id, const char* key, int maxLength);

}  // namespace ORDER
