// Step 11, the final page: setup.exe's bitmap 2070 and the thanks, cleared
// when no order was issued. Its close button ends the wizard.
#include <windows.h>

#include "order/order_ids.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "setup/finishbitmap.h"

namespace ORDER {

static_assert(IDC_ORDERFINAL_PICTURE == FINISHBITMAP::Id, "the bitmap is shown in the control of its number");

int FinalPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  FINISHBITMAP picture(GetDlgItem(p, IDC_ORDERFINAL_PICTURE));
  if (!OrderIssued) SetControlText(p, IDC_ORDERFINAL_TEXT, STRING(""));
  return frame->Run();
}

}  // namespace ORDER
