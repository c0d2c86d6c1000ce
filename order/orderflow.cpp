/*
 * Runs the order form's steps between pages on the process-wide order state. BeginOrder loads
 * OrderData and clears the run's outputs. ConfirmDistributor loads DistributorData,
 * LeaveProductsPage fills the three amount texts, and ComposeOrderText builds OrderText from them.
 * EndOrder saves OrderData. Because BeginOrder empties the amount texts, LeaveProductsPage has to
 * run before ComposeOrderText has amounts to show.
 */
#include "order/orderflow.h"

#include "order/amounts.h"
#include "order/comment.h"
#include "order/distributors.h"
#include "order/document.h"
#include "order/orderdata.h"
#include "order/orderstate.h"
#include "order/pagetexts.h"

namespace ORDER {

bool BeginOrder(const char* fileName, const char* suffix, const STRING& today) {
  bool loaded = LoadOrderData(fileName, suffix);
  // This is decided once per run, right after loading. A missing Expire gives false; an Expire
  // that is no date gives true.
  PriceListExpired = IsPriceListExpired(OrderData, today);
  OrderIssued = false;
  // These are cleared so that nothing left from an earlier run in the same process reaches the
  // document or output page before the products page is left.
  OrderText = STRING();
  SubtotalText = ShippingText = TotalText = STRING();
  return loaded;
}

bool EndOrder(const char* fileName) { return SaveOrderData(OrderData, fileName); }

void ConfirmDistributor(const STRING& chosenName, const char* suffix) {
  // The chosen display name is mapped to a file through the order's Distributor entry. That file
  // also becomes the default saved with the order.
  STRING file = FileOfChoice(Lookup(OrderData, "Distributor"), chosenName);
  OrderData.Value("DefaultDistributor") = file;
  LoadDistributorData(file.Buffer, suffix);
  STRING& method = OrderData.Value("UserPayMethod");
  // method refers into OrderData, so the result is written straight into the order. A method the
  // distributor does not offer becomes "0", which PaymentOffered always accepts.
  method = OfferedPayMethod(method, DistributorData);
}

int LeaveProductsPage(int result, TEXTSOURCE texts, const STRING& today, RULEQUESTION ask, void* user) {
  // A failed rule check returns before the amounts are computed. Cancel and other results skip the
  // rules but still get amounts.
  if ((result == PageBack || result == PageNext) &&
      CheckOrderRules(OrderData, DistributorData, texts, today, ask, user))
    return PageAgain;
  ORDERAMOUNTS amounts = ComputeAmounts(OrderData, DistributorData);
  SubtotalText = amounts.Subtotal;
  ShippingText = amounts.Shipping;
  TotalText = amounts.Total;
  return result;
}

void LeaveCommentPage(int result) {
  if (result == PageCancel) return;
  STRING& comment = OrderData.Value("UserComment");
  comment = RewrapComment(comment);
}

void ComposeOrderText(TEXTSOURCE texts, const STRING& dateISO, const STRING& dateShort) {
  DOCUMENTINPUT input{{SubtotalText, ShippingText, TotalText}, texts, dateISO, dateShort};
  OrderText = OrderDocument(OrderData, DistributorData, input);
}

}  // namespace ORDER
