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

namespace {

// The system's font of fixed pitch (a face asked for by name may be replaced
// by a proportional one where it is missing), in the character set of the
// system's code page: the stock font is Western European, which lacks
// letters of other languages, the Hungarian o and u with double acute.
HFONT DocumentFont() {
  LOGFONTA font{};
  if (GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof font, &font) == 0) return nullptr;
  font.lfCharSet = DEFAULT_CHARSET;
  return CreateFontIndirectA(&font);
}

}  // namespace

int DocumentPage(SETUPDIALOG* frame, DATADIALOG* page) {
  ComposeOrderText(LanguageString, OSYS::DateISO(), OSYS::Date());
  HWND p = page->Hwnd();
  HWND text = GetDlgItem(p, IDC_DOCUMENT_TEXT);
  RECT area = WINDOW(p).ClientRect();
  MoveWindow(text, 0, 0, area.right, area.bottom, TRUE);
  HFONT font = DocumentFont();
  HGDIOBJ shown = font != nullptr ? font : GetStockObject(ANSI_FIXED_FONT);
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
  SetControlText(p, IDC_DOCUMENT_TEXT, OrderText);
  int result = frame->Run();
  if (font != nullptr) {
    SendMessageA(text, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
  }
  return result;
}

}  // namespace ORDER
