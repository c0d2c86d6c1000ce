// The texts the order form's pages and messages show, made from the order
// data, the distributor data and the language strings.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/ordertexts.h"

namespace ORDER {

// The wizard frame's caption: string 3100 directly followed by AppName.
STRING FrameCaption(const STRINGARRAY& order, TEXTSOURCE texts);
// The caption of the closing message: string 3100, a blank and AppName (one
// blank, also when 3100 ends in one).
STRING ClosingCaption(const STRINGARRAY& order, TEXTSOURCE texts);
// After the wizard: 3181 when the order was issued, else 3184; $PROGRAM is
// AppName.
STRING ClosingMessage(const STRINGARRAY& order, TEXTSOURCE texts, bool issued);

// The welcome page: 3287 ($PROG), an empty line, 3288 ($PROGRAM); and the
// note 3289 and 3290 that follows the page's own text.
STRING WelcomeText(const STRINGARRAY& order, TEXTSOURCE texts);
STRING WelcomeNote(TEXTSOURCE texts);

// " (" 3197 " " Currency ")" after the frame's description, and
// " (" Currency ")" after the price column's heading.
STRING PriceRemarkSuffix(const STRINGARRAY& distributor, TEXTSOURCE texts);
STRING CurrencySuffix(const STRINGARRAY& distributor);
// The expired price list: 3185 and 3186, $PROG is AppName.
STRING ExpiredPriceMessage(const STRINGARRAY& order, TEXTSOURCE texts);

// An amount, a blank and the currency (the amounts page).
STRING AmountWithCurrency(const STRING& amount, const STRINGARRAY& distributor);

// Payment by transfer needs the distributor's bank account, payment by
// bank debit its BankEinzug.
bool TransferAvailable(const STRINGARRAY& distributor);
bool BankDebitAvailable(const STRINGARRAY& distributor);
// Whether the distributor takes payment method 0..5.
bool PaymentOffered(const STRINGARRAY& distributor, int method);
// UserPayMethod for this distributor: the method when it is offered, else
// the first offered one, "0" (a method kept from another distributor, or a
// value that names none).
STRING OfferedPayMethod(const STRING& method, const STRINGARRAY& distributor);
// Shown when the payment page is left with transfer: 3183, CR, the account.
STRING TransferNotice(const STRINGARRAY& distributor, TEXTSOURCE texts);

// Operations of the output page (tokens of 3191).
constexpr int OperationPrinting = 1;
constexpr int OperationSaving = 2;
// 3192 (done) or 3193 (failed) with $OPERATION the operation's name.
STRING OperationMessage(TEXTSOURCE texts, int operation, bool succeeded);

// A text with $PROG replaced by AppName (the output page's expiry notice).
STRING WithProg(const STRING& text, const STRINGARRAY& order);

}  // namespace ORDER
