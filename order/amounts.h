// The products of the catalogue that are ordered and the money amounts of
// the order: the subtotal of unit price times quantity, shipping as the
// largest shipping cost of the ordered rows (not their sum), and the total.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace ORDER {

constexpr int CatalogueRows = 6;

// Amt(n) of the order data and Prod(n), Price(n), ArtNo(n), Rule(n) of the
// distributor data; null when missing.
STRING RowKey(const char* prefix, int n);
int Quantity(const STRINGARRAY& order, int n);
STRING ProductName(const STRINGARRAY& distributor, int n);
STRING Price(const STRINGARRAY& distributor, int n);
// The unit price as written in the file: the first "|"-token of Price(n).
STRING UnitPriceText(const STRINGARRAY& distributor, int n);
// The unit price read as a floating-point number (0 when not numeric).
double UnitPrice(const STRINGARRAY& distributor, int n);

// A row with a price (not "*") and a quantity that is not 0.
bool IsOrderedRow(const STRINGARRAY& order, const STRINGARRAY& distributor, int n);

struct ORDERAMOUNTS {
  STRING Subtotal;  // each "%6.2lf"
  STRING Shipping;
  STRING Total;
};

ORDERAMOUNTS ComputeAmounts(const STRINGARRAY& order, const STRINGARRAY& distributor);

}  // namespace ORDER
