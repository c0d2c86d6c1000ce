#include "order/amounts.h"

#include <cstdlib>

#include "order/orderdata.h"

namespace ORDER {

STRING RowKey(const char* prefix, int n) {
  STRING key;
  key.Format("%s%d", prefix, n);
  return key;
}

int Quantity(const STRINGARRAY& order, int n) { return Number(order, RowKey("Amt", n).Buffer); }

STRING ProductName(const STRINGARRAY& distributor, int n) { return Lookup(distributor, RowKey("Prod", n).Buffer); }

STRING Price(const STRINGARRAY& distributor, int n) { return Lookup(distributor, RowKey("Price", n).Buffer); }

STRING UnitPriceText(const STRINGARRAY& distributor, int n) { return Price(distributor, n).Token(0, "|", TOKEN_NONULL); }

double UnitPrice(const STRINGARRAY& distributor, int n) {
  STRING text = UnitPriceText(distributor, n);
  return std::strtod(text.Buffer, nullptr);
}

bool IsOrderedRow(const STRINGARRAY& order, const STRINGARRAY& distributor, int n) {
  STRING price = Price(distributor, n);
  return price.Buffer != nullptr && !(price == "*") && Quantity(order, n) != 0;
}

ORDERAMOUNTS ComputeAmounts(const STRINGARRAY& order, const STRINGARRAY& distributor) {
  double subtotal = 0;
  int shipping = 0;
  for (int n = 0; n < CatalogueRows; ++n) {
    if (!IsOrderedRow(order, distributor, n)) continue;
    subtotal += UnitPrice(distributor, n) * Quantity(order, n);
    int s = StrAtoi(Price(distributor, n).Token(1, "|").Buffer);
    if (shipping < s) shipping = s;
  }
  ORDERAMOUNTS amounts;
  amounts.Subtotal.Format("%6.2lf", subtotal);
  amounts.Shipping.Format("%6.2lf", static_cast<double>(shipping));
  amounts.Total.Format("%6.2lf", subtotal + shipping);
  return amounts;
}

}  // namespace ORDER
