// The amounts of an order: subtotal, shipping as the largest cost of the
// ordered rows, total, each "%6.2lf"; which rows count as ordered.
#include <gtest/gtest.h>

#include "order/amounts.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::List;
using ordertest::Str;

TEST(Amounts, AddUpTheOrderedRowsAndTakeTheLargestShipping) {
  const struct {
    const char* Order;
    const char* Distributor;
    const char* Subtotal;
    const char* Shipping;
    const char* Total;
  } cases[] = {
      // Shipping is the larger cost, not the sum.
      {"Amt0=2\nAmt1=1\n", "Price0=49.00|5\nPrice1=10|8\n", "108.00", "  8.00", "116.00"},
      // Nothing ordered.
      {"Amt0=0\n", "Price0=49.00|5\n", "  0.00", "  0.00", "  0.00"},
      // A row without product never counts, whatever its quantity.
      {"Amt0=1\nAmt4=7\n", "Price0=10|2\nPrice4=*\n", " 10.00", "  2.00", " 12.00"},
      // Missing price, missing quantity, text that is no number.
      {"Amt0=3\nAmt2=x\n", "Price2=5|1\n", "  0.00", "  0.00", "  0.00"},
      {"Amt0=2\n", "Price0=abc|x\n", "  0.00", "  0.00", "  0.00"},
      // Shipping is read as a whole number; no shipping field is 0.
      {"Amt0=1\nAmt1=1\n", "Price0=0.5|3.9\nPrice1=0.25\n", "  0.75", "  3.00", "  3.75"},
      // Wider than six characters: nothing is cut.
      {"Amt0=999\n", "Price0=1234.5|10\n", "1233265.50", " 10.00", "1233275.50"},
  };
  for (const auto& c : cases) {
    ORDER::ORDERAMOUNTS a = ORDER::ComputeAmounts(List(c.Order), List(c.Distributor));
    EXPECT_EQ(Str(a.Subtotal), c.Subtotal) << c.Order << c.Distributor;
    EXPECT_EQ(Str(a.Shipping), c.Shipping) << c.Order << c.Distributor;
    EXPECT_EQ(Str(a.Total), c.Total) << c.Order << c.Distributor;
  }
}

TEST(Amounts, AStarPriceInAnyCaseMarksARowWithoutProduct) {
  STRINGARRAY order = List("Amt0=1\nAmt1=1\nAmt2=-1\n");
  STRINGARRAY distributor = List("Price0=*\nPrice1=5\nPrice2=5\n");
  EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 0));
  EXPECT_TRUE(ORDER::IsOrderedRow(order, distributor, 1));
  EXPECT_TRUE(ORDER::IsOrderedRow(order, distributor, 2)) << "a quantity that is not 0";
  EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 3));
  EXPECT_FALSE(order.Contains("Amt3")) << "reading a quantity adds no key";
}

}  // namespace
