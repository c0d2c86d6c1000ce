// The order document: one plain text in a fixed-pitch layout (lines end
// with CR LF, body lines are indented by two blanks, a form feed starts a
// new printed page), composed from the order data, the distributor data and
// the amounts. The same text is shown, printed, saved and mailed.
//
//   --- Supplier ------------------------------  H0, the distributor
//   --- Customer ------------------------------  H1, the address
//   --- Order [Tool 2.0] ----------------------  H2, products and amounts,
//                                                    article list, licence
//   --- Payment -------------------------------  H3, the payment method, a
//                                                    signature block or the
//                                                    bank-debit form
//   <form feed> --- Comments Tool 2.0 ---------  H4, only with a comment
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/amounts.h"
#include "order/ordertexts.h"

namespace ORDER {

// Everything besides the two lists that the document is made of.
struct DOCUMENTINPUT {
  ORDERAMOUNTS Amounts;
  TEXTSOURCE Texts;
  STRING DateISO;    // today as "%04d-%02d-%02d" (the bank-debit form)
  STRING DateShort;  // today in the user's short date format (signature)
};

// Section heading k (0 to 4), cut to its first 45 characters.
STRING SectionHeading(const STRINGARRAY& order, TEXTSOURCE texts, int k);

// The product lines of the ordered rows followed by the amount lines.
STRING ProductLines(const STRINGARRAY& order, const STRINGARRAY& distributor, const DOCUMENTINPUT& input);

// The article list: "ArtNo x quantity x price as written" of the ordered
// rows that have an article number, separated by ", ".
STRING ArticleList(const STRINGARRAY& order, const STRINGARRAY& distributor);

// The whole document.
STRING OrderDocument(const STRINGARRAY& order, const STRINGARRAY& distributor, const DOCUMENTINPUT& input);

}  // namespace ORDER
