#include <windows.h>

#include <iterator>

#include "order/orderpages.h"
#include "resources/langstrings.h"
#include "order/orderdata.h"
#include "ui/datafield.h"
#include "ui/window.h"

namespace ORDER {

SETUPSTEP OrderSteps[] = {
#define STEP WIZARD_STEP_ROW
#include "order/order_steps.def"
#undef STEP
    {0, 0, 0, 0, nullptr, nullptr, 0},
};
static_assert(std::size(OrderSteps) == ORDER_FINAL_STEP + 1, "one row a step and the empty row");

STRING ControlText(HWND window, int id) { return WINDOW(GetDlgItem(window, id)).Text(); }

void SetControlText(HWND window, int id, const STRING& text) {
  SetDlgItemTextA(window, id, text.Buffer != nullptr ? text.Buffer : "");
}

void ShowControl(HWND window, int id, bool shown) { ShowWindow(GetDlgItem(window, id), shown ? SW_SHOW : SW_HIDE); }

void BindText(DATADIALOG* page, int id, const char* key, int maxLength) {
  page->AddField(new TEXTFIELD(id, &OrderData.Value(key), maxLength));
}

}  // namespace ORDER
