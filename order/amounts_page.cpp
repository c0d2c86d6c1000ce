// Step 5, the amounts with the currency and the reference to a licence the
// customer holds.
#include <windows.h>

#include "foundation/language.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "order/pagetexts.h"

namespace ORDER {

int AmountsPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  SetControlText(p, IDC_AMOUNTS_REMARK, PriceRemarkSuffix(DistributorData, LanguageString).Mid(1));
  SetControlText(p, IDC_AMOUNTS_SUBTOTAL, AmountWithCurrency(SubtotalText, DistributorData));
  SetControlText(p, IDC_AMOUNTS_SHIPPING, AmountWithCurrency(ShippingText, DistributorData));
  SetControlText(p, IDC_AMOUNTS_TOTAL, AmountWithCurrency(TotalText, DistributorData));
  BindText(page, IDC_AMOUNTS_LICENCE, "UserLicense", 80);
  return frame->Run();
}

}  // namespace ORDER
