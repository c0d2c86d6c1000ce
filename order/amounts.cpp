/*
 * Reads the order and distributor tables by keys built from a prefix and a row number, turning
 * quantity texts into clamped numbers and price texts into whole cents. The row tests build on
 * each other: offered, then orderable when ParseAmount accepts its prices, then ordered when its
 * quantity is not 0. LineAmount and ComputeAmounts count only rows that pass all three, and
 * amounts leave as text only through FormatAmount.
 */
#include "order/amounts.h"

#include "order/orderdata.h"
#include "resources/langstrings.h"
#include "foundation/texttools.h"

namespace ORDER {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

STRING Trimmed(const STRING& text) {
  // A null Buffer becomes an empty string, so Strip and the parser always see a valid string.
  STRING t = text.Buffer != nullptr ? text : STRING("");
  t.Strip('B', " \t");
  return t;
}

// The leading decimal number of text after blanks, saturated at limit (a
// sign is read, so "-5" is below 0); 0 when there is none.
int SaturatedNumber(const char* text, int limit) {
  // Capping after each digit keeps value at most limit before the next multiply, so int never
  // overflows: "65537" runs 6, 65, 655, then 999 for good. Text after the digits is ignored, so
  // "12abc" is 12.
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int value = 0;
  for (; IsDigit(*text); ++text) {
    value = value * 10 + (*text - '0');
    if (value > limit) value = limit;
  }
  return negative ? -value : value;
}

}  // namespace

STRING RowKey(const char* prefix, int n) {
  STRING key;
  key.Format("%s%d", prefix, n);
  return key;
}

STRING QuantityText(const STRING& typed) {
  int q = SaturatedNumber(typed.Buffer, MaxQuantity);
  STRING text;
  text.Format("%d", q < 0 ? 0 : q);
  return text;
}

int Quantity(const STRINGARRAY& order, int n) {
  int q = SaturatedNumber(Lookup(order, RowKey("Amt", n).Buffer).Buffer, MaxQuantity);
  return q < 0 ? 0 : q;
}

void ClampQuantities(STRINGARRAY& order) {
  for (int n = 0; n < CatalogueRows; ++n) {
    STRING key = RowKey("Amt", n);
    // Only keys already present are rewritten; a missing row stays missing rather than becoming
    // "0".
    if (order.Contains(key.Buffer)) order.Value(key.Buffer) = QuantityText(Lookup(order, key.Buffer));
  }
}

STRING ProductName(const STRINGARRAY& distributor, int n) { return Lookup(distributor, RowKey("Prod", n).Buffer); }

STRING Price(const STRINGARRAY& distributor, int n) { return Lookup(distributor, RowKey("Price", n).Buffer); }

STRING UnitPriceText(const STRINGARRAY& distributor, int n) { return Price(distributor, n).Token(0, "|", TOKEN_NONULL); }

// "49.5" gives whole 49 and one decimal 5, scaled to 50: 4950 cents. "1.005" keeps 00, and the
// third decimal 5 sets roundUp: 101. Decimals beyond the third are skipped but must be digits.
// "49." (no decimals), ".5" (no whole digits) and trailing text are rejected.
bool ParseAmount(const STRING& text, CENTS* cents) {
  STRING t = Trimmed(text);
  const char* p = t.Buffer;
  CENTS whole = 0;
  int digits = 0;
  for (; IsDigit(*p); ++p, ++digits) {
    whole = whole * 10 + (*p - '0');
    // Stopping here bounds whole before every multiply, so a long digit string cannot overflow.
    if (whole > MaxPriceCents) return false;  // far beyond the limit already
  }
  CENTS fraction = 0;  // in cents
  int decimals = 0;
  bool roundUp = false;
  if (*p == '.') {
    for (++p; IsDigit(*p); ++p, ++decimals) {
      if (decimals < 2) fraction = fraction * 10 + (*p - '0');
      if (decimals == 2) roundUp = *p >= '5';
    }
    if (decimals == 1) fraction *= 10;
    if (decimals == 0) return false;
  }
  if (digits == 0 || *p != 0) return false;
  CENTS value = whole * 100 + fraction + (roundUp ? 1 : 0);
  if (value > MaxPriceCents) return false;
  if (cents != nullptr) *cents = value;
  return true;
}

STRING FormatAmount(CENTS cents) {
  STRING digits;
  // The sign and the magnitude are printed apart so that -5 cents reads "-0.05"; "%6s" pads on the
  // left, so 4950 becomes " 49.50".
  digits.Format("%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>((cents < 0 ? -cents : cents) / 100),
                static_cast<long long>((cents < 0 ? -cents : cents) % 100));
  STRING text;
  text.Format("%6s", digits.Buffer);
  return text;
}

bool IsOfferedRow(const STRINGARRAY& distributor, int n) {
  STRING price = Price(distributor, n);
  return price.Buffer != nullptr && !(price == "*");
}

bool RowPrices(const STRINGARRAY& distributor, int n, CENTS* unit, CENTS* shipping) {
  STRING price = Price(distributor, n);
  if (price.Buffer == nullptr) return false;
  if (!ParseAmount(price.Token(0, "|", TOKEN_NONULL), unit)) return false;
  // A missing or blank second token means no shipping cost, which counts as 0.
  STRING cost = price.Token(1, "|");
  if (cost.Buffer == nullptr || Trimmed(cost).StrLen == 0) {
    if (shipping != nullptr) *shipping = 0;
    return true;
  }
  return ParseAmount(cost, shipping);
}

bool IsOrderableRow(const STRINGARRAY& distributor, int n) {
  return IsOfferedRow(distributor, n) && RowPrices(distributor, n, nullptr, nullptr);
}

bool IsOrderedRow(const STRINGARRAY& order, const STRINGARRAY& distributor, int n) {
  return Quantity(order, n) != 0 && IsOrderableRow(distributor, n);
}

CENTS LineAmount(const STRINGARRAY& order, const STRINGARRAY& distributor, int n) {
  CENTS unit = 0;
  // IsOrderedRow has already checked that the prices parse, so RowPrices here only fetches the
  // unit price.
  if (!IsOrderedRow(order, distributor, n) || !RowPrices(distributor, n, &unit, nullptr)) return 0;
  return unit * Quantity(order, n);
}

STRING PriceFaults(const STRINGARRAY& distributor, const STRING& fileName, TEXTSOURCE texts) {
  STRING faults("");
  for (int n = 0; n < CatalogueRows; ++n) {
    // Only offered rows whose prices fail to parse are reported; rows without a product never are.
    if (!IsOfferedRow(distributor, n) || IsOrderableRow(distributor, n)) continue;
    STRING key = RowKey("Price", n);
    STRING value = Price(distributor, n);
    const PLACEHOLDER p[] = {{"$FILE", fileName.Buffer}, {"$KEY", key.Buffer}, {"$VALUE", value.Buffer}};
    if (faults.StrLen > 0) faults.Append("\n\n");
    faults.Append(ReplacePlaceholders(texts(LANGSTR::PriceMalformed), p, 3));
  }
  return faults;
}

ORDERAMOUNTS ComputeAmounts(const STRINGARRAY& order, const STRINGARRAY& distributor) {
  CENTS subtotal = 0;
  CENTS shipping = 0;
  for (int n = 0; n < CatalogueRows; ++n) {
    CENTS unit = 0, cost = 0;
    if (!IsOrderedRow(order, distributor, n) || !RowPrices(distributor, n, &unit, &cost)) continue;
    subtotal += unit * Quantity(order, n);
    // Rows shipping 5.00 and 7.50 give 750 cents of shipping, not 1250.
    if (shipping < cost) shipping = cost;
  }
  return {FormatAmount(subtotal), FormatAmount(shipping), FormatAmount(subtotal + shipping)};
}

}  // namespace ORDER
