// The German bank-debit authorisation form that the document carries for
// payment by direct debit (method 4): a fixed template of 728 characters in
// Windows-1252, beginning with a form feed, with its own signature block.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace ORDER {

// The template with its placeholders $USER, $DISTRIBUTOR, $ACCOUNT, $BANK,
// $DATE and $TOTAL.
extern const char BankDebitTemplate[];

// The form filled in: $USER the name and address lines (UserName,
// UserAddress1, UserAddress2, UserCity, UserCountry, each followed by CR
// LF), $DISTRIBUTOR the distributor's text, $ACCOUNT and $BANK the
// customer's account and bank, $DATE today ("%04d-%02d-%02d"), $TOTAL the
// total amount, a blank and the currency. The customer's entries are put in
// as they are: a "$DATE" typed into a name stays a "$DATE".
STRING BankDebitForm(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& total,
                     const STRING& dateISO);

}  // namespace ORDER
