// Step 9, the order document, composed anew each time, shown in a font of
// fixed pitch as it is printed, saved and mailed.
#include <windows.h>

#include "foundation/language.h"
#include "order/order_ids.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "osys/osys.h"

namespace ORDER {

int DocumentPage(SETUPDIALOG* frame, DATADIALOG* page) {
  ComposeOrderText(LanguageString, OSYS::DateISO(), OSYS::Date());
  HWND p = page->Hwnd();
  HWND text = GetDlgItem(p, IDC_DOCUMENT_TEXT);
  RECT area = WINDOW(p).ClientRect();
  MoveWindow(text, 0, 0, area.right, area.bottom, TRUE);
  HFONT fixed = WINDOW::CreateFont("Courier New", 8, false, false);
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(fixed), FALSE);
  SetControlText(p, IDC_DOCUMENT_TEXT, OrderText);
  int result = frame->Run();
  SendMessageA(text, WM_SETFONT, 0, FALSE);
  if (fixed != nullptr) DeleteObject(fixed);
  return result;
}

}  // namespace ORDER
