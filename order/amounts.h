// The products of the catalogue that are ordered and the money amounts of
// the order: the subtotal of unit price times quantity, shipping as the
// largest shipping cost of the ordered rows (not their sum), and the total.
//
// Money is counted in whole cents, never in floating point, so that every
// printed line, the subtotal and the total agree to the cent. A price (and a
// shipping cost) is written "49", "49.5" or "49.00": decimal digits, at most
// one point, no sign, no thousands separator, at most 9,999,999.99. More
// than two decimals are rounded to the cent, half up ("1.005" is 1.01). A
// row whose Price(n) is not of that form cannot be ordered: it never counts,
// and PriceFaults says which file and key hold what.
#pragma once

#include <cstdint>

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/ordertexts.h"

namespace ORDER {

constexpr int CatalogueRows = 6;
// The quantities a row can have; order.cfg values beyond are clamped.
constexpr int MaxQuantity = 999;

using CENTS = std::int64_t;
constexpr CENTS MaxPriceCents = 999999999;  // 9,999,999.99

// Amt(n) of the order data and Prod(n), Price(n), ArtNo(n), Rule(n) of the
// distributor data; null when missing.
STRING RowKey(const char* prefix, int n);
// Amt(n) read as a number and clamped to 0..999 (0 when missing or not a
// number; "65537" is 999, "-1" is 0).
int Quantity(const STRINGARRAY& order, int n);
// A quantity text as the order data keeps it: its number clamped to
// 0..999, in decimal; an empty text is "0".
STRING QuantityText(const STRING& typed);
// Amt0..Amt5 of the order data rewritten as QuantityText, where present.
void ClampQuantities(STRINGARRAY& order);

STRING ProductName(const STRINGARRAY& distributor, int n);
STRING Price(const STRINGARRAY& distributor, int n);
// The unit price as written in the file: the first "|"-token of Price(n).
STRING UnitPriceText(const STRINGARRAY& distributor, int n);

// text (blanks at both ends aside) read as an amount of money; false when
// it is not of the form above.
bool ParseAmount(const STRING& text, CENTS* cents);
// An amount as the document prints it: "%6.2lf" of the value, exactly.
STRING FormatAmount(CENTS cents);

// A row with a product: Price(n) present and not "*" (in any case).
bool IsOfferedRow(const STRINGARRAY& distributor, int n);
// Unit price and shipping cost of an offered row; false when Price(n) is
// not a well-formed price, optionally followed by "|" and a shipping cost
// (none, or an empty one, is 0).
bool RowPrices(const STRINGARRAY& distributor, int n, CENTS* unit, CENTS* shipping);
// An offered row whose prices are well formed.
bool IsOrderableRow(const STRINGARRAY& distributor, int n);
// An orderable row with a quantity that is not 0.
bool IsOrderedRow(const STRINGARRAY& order, const STRINGARRAY& distributor, int n);
// The amount of an ordered row's line: unit price times quantity.
CENTS LineAmount(const STRINGARRAY& order, const STRINGARRAY& distributor, int n);

// One message per offered row whose prices are malformed (string 3160 with
// $FILE the distributor file, $KEY "PriceN" and $VALUE its text), separated
// by an empty line; empty when every price is well formed.
STRING PriceFaults(const STRINGARRAY& distributor, const STRING& fileName, TEXTSOURCE texts);

struct ORDERAMOUNTS {
  STRING Subtotal;  // each "%6.2lf"
  STRING Shipping;
  STRING Total;
};

ORDERAMOUNTS ComputeAmounts(const STRINGARRAY& order, const STRINGARRAY& distributor);

}  // namespace ORDER
