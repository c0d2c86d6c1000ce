/*
 * Builds the order pages' display texts from language strings and the order or distributor data,
 * and decides which payment methods a distributor offers. Placeholders are filled one at a time
 * through Replaced. Missing keys give empty text, so a missing AppName or Currency leaves gaps
 * rather than failing.
 */
#include "order/pagetexts.h"

#include "order/orderdata.h"
#include "resources/langstrings.h"
#include "foundation/texttools.h"

namespace ORDER {

namespace {

// A one-entry placeholder table; a null value is passed through as it stands.
STRING Replaced(const STRING& text, const char* placeholder, const STRING& value) {
  const PLACEHOLDER p[] = {{placeholder, value.Buffer}};
  return ReplacePlaceholders(text, p, 1);
}

}  // namespace

STRING FrameCaption(const STRINGARRAY& order, TEXTSOURCE texts) {
  return texts(LANGSTR::OrderCaptionPrefix) || Text(order, "AppName");
}

STRING ClosingCaption(const STRINGARRAY& order, TEXTSOURCE texts) {
  STRING prefix = texts(LANGSTR::OrderCaptionPrefix);
  // Trailing blanks of the prefix are cut and exactly one blank is put back. FrameCaption, by
  // contrast, joins the prefix as it stands.
  prefix.Strip('R', " ");
  return prefix || " " || Text(order, "AppName");
}

STRING ClosingMessage(const STRINGARRAY& order, TEXTSOURCE texts, bool issued) {
  return Replaced(texts(issued ? LANGSTR::OrderClosingIssued : LANGSTR::OrderClosingNotIssued), "$PROGRAM",
                  Text(order, "AppName"));
}

STRING WelcomeText(const STRINGARRAY& order, TEXTSOURCE texts) {
  STRING name = Text(order, "AppName");
  // The two welcome strings use different placeholders, $PROG and $PROGRAM, and both are filled
  // with AppName.
  return Replaced(texts(LANGSTR::OrderWelcome1), "$PROG", name) || "\r\n\r\n" ||
         Replaced(texts(LANGSTR::OrderWelcome2), "$PROGRAM", name);
}

STRING WelcomeNote(TEXTSOURCE texts) { return texts(LANGSTR::OrderWelcome3) || texts(LANGSTR::OrderWelcome4); }

STRING PriceRemarkSuffix(const STRINGARRAY& distributor, TEXTSOURCE texts) {
  return STRING(" (") || texts(LANGSTR::PriceRemark) || " " || Text(distributor, "Currency") || ")";
}

STRING CurrencySuffix(const STRINGARRAY& distributor) { return STRING(" (") || Text(distributor, "Currency") || ")"; }

STRING ExpiredPriceMessage(const STRINGARRAY& order, TEXTSOURCE texts) {
  return Replaced(texts(LANGSTR::PriceListExpired1) || texts(LANGSTR::PriceListExpired2), "$PROG",
                  Text(order, "AppName"));
}

STRING AmountWithCurrency(const STRING& amount, const STRINGARRAY& distributor) {
  // A null amount counts as empty, leaving only the blank and the currency.
  return (amount.Buffer != nullptr ? amount : STRING("")) || " " || Text(distributor, "Currency");
}

bool TransferAvailable(const STRINGARRAY& distributor) { return Text(distributor, "DistributorBank").StrLen > 0; }

bool BankDebitAvailable(const STRINGARRAY& distributor) { return Number(distributor, "BankEinzug") != 0; }

// Methods 0, 1, 3 and 5 are always offered. Method 2 needs DistributorBank text, method 4 needs a
// nonzero BankEinzug, and any other number is refused.
bool PaymentOffered(const STRINGARRAY& distributor, int method) {
  switch (method) {
    case 0:
    case 1:
    case 3:
    case 5: return true;
    case 2: return TransferAvailable(distributor);
    case 4: return BankDebitAvailable(distributor);
    default: return false;
  }
}

STRING OfferedPayMethod(const STRING& method, const STRINGARRAY& distributor) {
  const int m = StrAtoi(method.Buffer);
  STRING text;
  // For example, "4" with BankEinzug 0 gives "0", "9" gives "0", and "2" with bank text gives "2".
  text.Format("%d", PaymentOffered(distributor, m) ? m : 0);
  return text;
}

STRING TransferNotice(const STRINGARRAY& distributor, TEXTSOURCE texts) {
  // The bank details follow on a new line started by a lone CR.
  return texts(LANGSTR::TransferNotice) || "\r" || Text(distributor, "DistributorBank");
}

STRING OperationMessage(TEXTSOURCE texts, int operation, bool succeeded) {
  // operation picks the matching "|"-token of the names, so OperationPrinting and OperationSaving
  // each get their own word.
  STRING name = texts(LANGSTR::OperationNames).Token(operation, "|", TOKEN_NONULL);
  return Replaced(texts(succeeded ? LANGSTR::OperationSucceeded : LANGSTR::OperationFailed), "$OPERATION", name);
}

STRING WithProg(const STRING& text, const STRINGARRAY& order) { return Replaced(text, "$PROG", Text(order, "AppName")); }

}  // namespace ORDER
