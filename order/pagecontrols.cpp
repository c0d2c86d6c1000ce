// What the order form's pages do with their controls: read, set and show
// them, and bind an edit to a key of the order data.
#include <windows.h>

#include "order/orderdata.h"
#include "order/orderpages.h"
#include "ui/datafield.h"
#include "ui/window.h"

namespace ORDER {

STRING ControlText(HWND window, int id) { return WINDOW(GetDlgItem(window, id)).Text(); }

void SetControlText(HWND window, int id, const STRING& text) {
  SetDlgItemTextA(window, id, text.Buffer != nullptr ? text.Buffer : "");
}

void ShowControl(HWND window, int id, bool shown) { ShowWindow(GetDlgItem(window, id), shown ? SW_SHOW : SW_HIDE); }

void BindText(DATADIALOG* page, int id, const char* key, int maxLength) {
  page->AddField(new TEXTFIELD(id, &OrderData.Value(key), maxLength));
}

}  // namespace ORDER
