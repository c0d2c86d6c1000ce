// Step 4, the products: one row a catalogue product with its unit price and
// a quantity from 0 to 999. An expired price list is said first and the
// vendor's price page opened. Leaving the page checks the order rules; the
// user may go back to the quantities.
#include <windows.h>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "order/amounts.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "order/output.h"
#include "order/pagetexts.h"
#include "osys/boxes.h"
#include "osys/osys.h"
#include "ui/datafield.h"
#include "ui/openaddress.h"

namespace ORDER {

namespace {

struct RULEOWNER {
  HWND Frame;
  STRING Caption;
};

bool AskAboutRule(void* user, const STRING& message) {
  auto* owner = static_cast<RULEOWNER*>(user);
  return OSYS::YesNoBox(owner->Frame, owner->Caption.Buffer, message.Buffer);
}

// A quantity's spin field that takes the edit's text back as typed, clamped
// to 0..999: an emptied field is 0, where the up-down control reports an
// error and may give its last position.
class QUANTITYFIELD : public SPINFIELD {
 public:
  QUANTITYFIELD(int controlId, STRING* value) : SPINFIELD(controlId, value, 0, MaxQuantity) {}
  void Get(HWND dialog) override { *Value = QuantityText(ControlText(dialog, Id)); }
};

// The quantities the spin fields bind: the order data's values stay where
// they are while the page runs. A row whose price is malformed shows its
// product and price, but its quantity cannot be changed.
void BindRow(DATADIALOG* page, int n) {
  HWND p = page->Hwnd();
  bool offered = IsOfferedRow(DistributorData, n);
  ShowControl(p, IDC_PRODUCTS_NAME0 + n, offered);
  ShowControl(p, IDC_PRODUCTS_PRICE0 + n, offered);
  ShowControl(p, IDC_PRODUCTS_AMOUNT0 + n, offered);
  if (!offered) return;
  SetControlText(p, IDC_PRODUCTS_NAME0 + n, Text(DistributorData, RowKey("Prod", n).Buffer));
  SetControlText(p, IDC_PRODUCTS_PRICE0 + n, UnitPriceText(DistributorData, n));
  page->AddField(new QUANTITYFIELD(IDC_PRODUCTS_AMOUNT0 + n, &OrderData.Value(RowKey("Amt", n).Buffer)));
  EnableWindow(GetDlgItem(p, IDC_PRODUCTS_AMOUNT0 + n), IsOrderableRow(DistributorData, n) ? TRUE : FALSE);
}

// Malformed prices are said once for each distributor file loaded.
void ShowPriceFaults(HWND frame) {
  static STRING saidFor;
  STRING file = Text(OrderData, "DefaultDistributor");
  STRING faults = PriceFaults(DistributorData, file, LanguageString);
  if (faults.StrLen == 0 || (saidFor.Buffer != nullptr && StrICmp(saidFor.Buffer, file.Buffer) == 0)) return;
  saidFor = file;
  OSYS::ErrorBox(frame, WINDOW(frame).Text().Buffer, faults.Buffer);
}

void ShowExpiredPriceList(HWND frame) {
  OSYS::InfoBox(nullptr, Text(OrderData, "AppName").Buffer, ExpiredPriceMessage(OrderData, LanguageString).Buffer);
  OpenAddress(frame, VendorPricePage(LanguageNumber).Buffer);
}

}  // namespace

int ProductsPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  SetControlText(p, IDC_PRODUCTS_REMARK, PriceRemarkSuffix(DistributorData, LanguageString).Mid(1));
  SetControlText(p, IDC_PRODUCTS_PRICEHEAD, ControlText(p, IDC_PRODUCTS_PRICEHEAD) || CurrencySuffix(DistributorData));
  for (int n = 0; n < CatalogueRows; ++n) BindRow(page, n);
  ShowPriceFaults(frame->Hwnd());
  if (PriceListExpired) ShowExpiredPriceList(frame->Hwnd());
  int result = frame->Run();
  RULEOWNER owner{frame->Hwnd(), WINDOW(frame->Hwnd()).Text()};
  return LeaveProductsPage(result, LanguageString, OSYS::DateISO(), AskAboutRule, &owner);
}

}  // namespace ORDER
