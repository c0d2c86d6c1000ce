// Step 3, the distributor: its name and address, and the button to its web
// order page when it has one.
#include <windows.h>

#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "ui/datafield.h"
#include "ui/openaddress.h"

namespace ORDER {

namespace {

STRING OpenOrderPage(INT_PTR, HWND dialog, STRING value) {
  STRING address = Lookup(DistributorData, "OrderURL");
  if (address.Buffer != nullptr && address.StrLen > 0)
    OpenAddress(dialog, address.Buffer);
  return value;
}

}  // namespace

int DistributorPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  SetControlText(p, IDC_DISTRIBUTOR_ADDRESS, Text(DistributorData, "Distributor"));
  static STRING address;
  address = Text(DistributorData, "OrderURL");
  page->AddField(new ACTIONFIELD(IDC_DISTRIBUTOR_WEB, &address, OpenOrderPage, 0));
  if (address.StrLen == 0) {
    // Without a web page the address takes the button's room.
    ShowControl(p, IDC_DISTRIBUTOR_WEB, false);
    WINDOW text(GetDlgItem(p, IDC_DISTRIBUTOR_ADDRESS));
    RECT r = text.WindowRect();
    RECT b = WINDOW(GetDlgItem(p, IDC_DISTRIBUTOR_WEB)).WindowRect();
    text.Move(r.left, r.top, r.right - r.left, b.bottom - r.top);
  }
  return frame->Run();
}

}  // namespace ORDER
