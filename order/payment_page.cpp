// Step 7, the payment: the method, the card, the bank debit's account and
// bank (shown only when the distributor offers bank debit), transfer only
// when it has an account; leaving with transfer shows that account.
#include <windows.h>

#include <initializer_list>

#include "foundation/language.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "order/pagetexts.h"
#include "osys/boxes.h"
#include "ui/datafield.h"

namespace ORDER {

int PaymentPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  STRING& method = OrderData.Value("UserPayMethod");
  for (int m = 0; m <= 5; ++m) page->AddField(new RADIOFIELD(IDC_PAYMENT_METHOD0 + m, &method, m));
  BindText(page, IDC_PAYMENT_CARD, "UserPayCreditcard", 64);
  BindText(page, IDC_PAYMENT_EXPIRY, "UserPayExp", 64);
  BindText(page, IDC_PAYMENT_ACCOUNT, "UserPayAccount", 64);
  BindText(page, IDC_PAYMENT_BANK, "UserPayBank", 64);
  SetControlText(p, IDC_PAYMENT_DISTRIBUTORBANK, Text(DistributorData, "DistributorBank"));
  EnableWindow(GetDlgItem(p, IDC_PAYMENT_METHOD2), TransferAvailable(DistributorData) ? TRUE : FALSE);
  bool debit = BankDebitAvailable(DistributorData);
  for (int id : {IDC_PAYMENT_METHOD4, IDC_PAYMENT_ACCOUNTLABEL, IDC_PAYMENT_ACCOUNT, IDC_PAYMENT_BANKLABEL,
                 IDC_PAYMENT_BANK})
    ShowControl(p, id, debit);
  int result = frame->Run();
  if ((result == PageBack || result == PageNext) && Number(OrderData, "UserPayMethod") == 2)
    OSYS::InfoBox(frame->Hwnd(), WINDOW(frame->Hwnd()).Text().Buffer,
                  TransferNotice(DistributorData, LanguageString).Buffer);
  return result;
}

}  // namespace ORDER
