// The plain pieces of the order's output: the proposed file name, the mail's
// fields, which payment methods may be mailed, the vendor's price page.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/ordertexts.h"

namespace ORDER {

// ".\" followed by AppName, "-", the file word (string 3182) and ".txt".
STRING ProposedOrderFileName(const STRINGARRAY& order, TEXTSOURCE texts);

// Payment methods 3, 4 and 5 are not sent by mail (string 3179 says so).
bool MailAllowed(int paymentMethod);

// AppName, AppVersion and token 1 of string 3199, separated by blanks.
STRING OrderMailSubject(const STRINGARRAY& order, TEXTSOURCE texts);

// The vendor's price page; German (language 7) asks for ".htm".
STRING VendorPricePage(int languageNumber);

}  // namespace ORDER
