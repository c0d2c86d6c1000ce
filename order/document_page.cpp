// Step 9, the order document, composed anew each time, shown in a font of
// fixed pitch so that its columns line up as on paper.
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
  // The system's font of fixed pitch: a face asked for by name may be
  // replaced by a proportional one where it is missing.
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  SetControlText(p, IDC_DOCUMENT_TEXT, OrderText);
  return frame->Run();
}

}  // namespace ORDER
