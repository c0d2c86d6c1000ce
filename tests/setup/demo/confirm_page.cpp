// The confirmation page: Next stays disabled until its box is ticked.
#include "tests/setup/demo/demopages.h"

namespace DEMO {

int ConfirmPage(SETUPDIALOG* frame, DATADIALOG* page) {
  // The box starts unticked and no field puts it, so the rule first acts on
  // its first click: until then Next is off.
  frame->EnableButton(IDC_SETUP_NEXT, false);
  page->AddRule(frame->hWnd, IDC_SETUP_NEXT, page->hWnd, IDC_PAGE_CHECK, RULE_UNSET, "");
  return frame->Run();
}

}  // namespace DEMO
