// The order form's two key=value lists: the order data from order.cfg, which
// every page binds its fields to and which is saved back at the end, and the
// distributor data from the chosen distributor's file (catalogue, prices,
// rules, bank and mail details).
//
// Reading a key through Lookup or Text never adds it to a list: a key that
// only was read (Expire, say) must not come back empty from the save, where
// an empty Expire would make every later run's price list expired.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/ordertexts.h"

extern STRINGARRAY OrderData;
extern STRINGARRAY DistributorData;

namespace ORDER {

// The value of key, or a null string when the list has none.
STRING Lookup(const STRINGARRAY& list, const char* key);
// The value of key; the empty text when it is missing.
STRING Text(const STRINGARRAY& list, const char* key);
// The value of key read as a number (leading decimal digits); 0 when missing.
int Number(const STRINGARRAY& list, const char* key);

// Loads fileName into OrderData, applies the language variants of suffix
// (language string 2980), fills in the defaults and clamps the quantities
// to 0..999. A file that cannot be read is the report "rc"; the form then
// runs on the defaults alone. The file's language variants are remembered
// for the save.
bool LoadOrderData(const char* fileName, const char* suffix);
// The defaults of the keys that are missing: Amt0..Amt5 "0", the customer's
// fields "", UserPayMethod "0", the card and bank samples, IdIcon "3" (also
// when empty), AppHelp "*|0" when it has no second token.
void FillOrderDefaults(STRINGARRAY& order);

// Loads fileName into DistributorData (emptied first), applies the language
// variants and fills "*" into missing Prod, Price, ArtNo and Rule keys. A
// file that cannot be read is the report "ok" with the file name.
bool LoadDistributorData(const char* fileName, const char* suffix);
void FillDistributorDefaults(STRINGARRAY& distributor);

// A date of the calendar written "%04d-%02d-%02d" ("2026-12-31").
bool IsExpireDate(const STRING& text);
// Expire compared with today ("%04d-%02d-%02d") is less: a missing Expire
// never expires; one that is no such date (an empty one too) has expired,
// and ExpireFault says so.
bool IsPriceListExpired(const STRINGARRAY& order, const STRING& today);
// String 3161 with $FILE fileName, $KEY "Expire" and $VALUE its text when
// Expire is present but no date; the empty text otherwise.
STRING ExpireFault(const STRINGARRAY& order, const char* fileName, TEXTSOURCE texts);

// The help file (first "|"-token of AppHelp) and context (second, as a
// number; help is active when it is not 0).
STRING HelpFile(const STRINGARRAY& order);
int HelpContext(const STRINGARRAY& order);

// The text up to its first CR or LF; empty for a null text.
STRING FirstLine(const STRING& text);

// Removes every entry of key, also the duplicates a hand-edited file may
// hold (STRINGARRAY::Remove takes only the first).
void RemoveEveryKey(STRINGARRAY& list, const char* key);

// Saves list to fileName so that a crash at any moment leaves either the old
// file or the new one whole: the text is written to fileName followed by
// ".new", beside it, written through to disk, then moved over fileName in
// one step. On failure the old file stays and the new one is removed.
bool SaveReplacing(const STRINGARRAY& list, const char* fileName);

// The final save of the order data: every UserPayCreditcard and UserPayExp
// entry removed (language variants too), the language variants of the
// loaded file put back (every dotted key, and the plain value a variant of
// this run's language stood in for, while that variant takes the value the
// form holds now), then SaveReplacing. So a German run leaves WelcomeMsg and
// WelcomeMsg.FRE as they were, and a German customer's new UserCountry goes
// to UserCountry.GER when the file has one.
bool SaveOrderData(STRINGARRAY& order, const char* fileName);

}  // namespace ORDER
