// Step 1, the welcome page: the product in the header with the first line
// of WelcomeMsg and the icon IdIcon, the greeting, and the note in bold.
#include <windows.h>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderpages.h"
#include "order/pagetexts.h"

namespace ORDER {

int WelcomePage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND f = frame->Hwnd();
  HWND p = page->Hwnd();
  SetControlText(f, IDC_SETUP_TITLE, ControlText(f, IDC_SETUP_TITLE) || Text(OrderData, "AppName"));
  SetControlText(f, IDC_SETUP_TEXT, FirstLine(Lookup(OrderData, "WelcomeMsg")));
  HICON icon = LoadIconA(static_cast<HINSTANCE>(ProgramInstance), MAKEINTRESOURCEA(Number(OrderData, "IdIcon")));
  if (icon != nullptr) SendDlgItemMessageA(f, IDC_SETUP_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);

  SetControlText(p, IDC_ORDERWELCOME_TEXT, WelcomeText(OrderData, LanguageString));
  SetControlText(p, IDC_ORDERWELCOME_NOTE, ControlText(p, IDC_ORDERWELCOME_NOTE) || WelcomeNote(LanguageString));
  HFONT bold = WINDOW::CreateFont("Arial", 8, true, false);
  SendDlgItemMessageA(p, IDC_ORDERWELCOME_NOTE, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);

  int result = frame->Run();
  SendDlgItemMessageA(p, IDC_ORDERWELCOME_NOTE, WM_SETFONT, 0, FALSE);
  if (bold != nullptr) DeleteObject(bold);
  return result;
}

}  // namespace ORDER
