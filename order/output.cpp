/*
 * Formats the fixed pieces of the order output from AppName, AppVersion and language strings. A
 * missing key becomes empty text.
 */
#include "order/output.h"

#include "order/orderdata.h"
#include "resources/langstrings.h"

namespace ORDER {

STRING ProposedOrderFileName(const STRINGARRAY& order, TEXTSOURCE texts) {
  return STRING(".\\") || Text(order, "AppName") || "-" || texts(LANGSTR::OrderFileWord) || ".txt";
}

// Only 3, 4 and 5 refuse mail; negative and larger values are allowed.
bool MailAllowed(int paymentMethod) { return paymentMethod < 3 || paymentMethod > 5; }

STRING OrderMailSubject(const STRINGARRAY& order, TEXTSOURCE texts) {
  return Text(order, "AppName") || " " || Text(order, "AppVersion") || " " ||
         texts(LANGSTR::MailSubjectWords).Token(1, "|", TOKEN_NONULL);
}

STRING VendorPricePage(int languageNumber) {
  STRING address("https://www.korvex.example/common/order.html#pricing");
  // Only language number 7 gets the shorter extension.
  if (languageNumber == 7) address.Replace(".html", ".htm");
  return address;
}

}  // namespace ORDER
