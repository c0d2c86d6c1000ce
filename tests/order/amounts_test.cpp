// The amounts of an order: subtotal, shipping as the largest cost of the
// ordered rows, total, each "%6.2lf" and exact to the cent; which rows count
// as ordered; malformed prices and quantities.
#include <gtest/gtest.h>

#include <string>

#include "order/amounts.h"
#include "order/document.h"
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
      // Missing price, missing quantity, a quantity that is no number.
      {"Amt0=3\nAmt2=x\n", "Price2=5|1\n", "  0.00", "  0.00", "  0.00"},
      // Shipping has cents like every price; without cents it reads as before.
      {"Amt0=1\nAmt1=1\n", "Price0=0.5|4.95\nPrice1=0.25|4\n", "  0.75", "  4.95", "  5.70"},
      {"Amt0=1\n", "Price0=10|4\n", " 10.00", "  4.00", " 14.00"},
      // No shipping field, or an empty one, is no shipping.
      {"Amt0=1\nAmt1=1\n", "Price0=1\nPrice1=2|\n", "  3.00", "  0.00", "  3.00"},
      // Binary fractions: two rows of 1.005 are 1.01 each, 0.1 + 0.2 is 0.30.
      {"Amt0=1\nAmt1=1\n", "Price0=1.005\nPrice1=1.005\n", "  2.02", "  0.00", "  2.02"},
      {"Amt0=1\nAmt1=1\n", "Price0=0.1\nPrice1=0.2|0.1\n", "  0.30", "  0.10", "  0.40"},
      {"Amt0=3\n", "Price0=0.1|0.2\n", "  0.30", "  0.20", "  0.50"},
      // The largest row there can be, and wider than six characters.
      {"Amt0=999\n", "Price0=9999999.99|9999999.99\n", "9989999990.01", "9999999.99", "9999999990.00"},
      {"Amt0=999\nAmt1=999\n", "Price0=9999999.99\nPrice1=9999999.99\n", "19979999980.02", "  0.00",
       "19979999980.02"},
  };
  for (const auto& c : cases) {
    ORDER::ORDERAMOUNTS a = ORDER::ComputeAmounts(List(c.Order), List(c.Distributor));
    EXPECT_EQ(Str(a.Subtotal), c.Subtotal) << c.Order << c.Distributor;
    EXPECT_EQ(Str(a.Shipping), c.Shipping) << c.Order << c.Distributor;
    EXPECT_EQ(Str(a.Total), c.Total) << c.Order << c.Distributor;
  }
}

// The printed lines add up to the printed subtotal.
TEST(Amounts, TheLinesOfTheDocumentAgreeWithTheSubtotal) {
  STRINGARRAY order = List("Amt0=1\nAmt1=1\nAmt2=3\n");
  STRINGARRAY distributor = List("Prod0=A\nPrice0=1.005\nProd1=B\nPrice1=1.005\nProd2=C\nPrice2=0.1\n");
  ORDER::DOCUMENTINPUT input{ORDER::ComputeAmounts(order, distributor), ordertest::Texts, STRING(), STRING()};
  std::string lines = Str(ORDER::ProductLines(order, distributor, input));
  EXPECT_EQ(lines.substr(0, 3 * 45),
            "  1x  A                                1.01\r\n"
            "  1x  B                                1.01\r\n"
            "  3x  C                                0.30\r\n");
  EXPECT_NE(lines.find("Subtotal"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" 2.32\r\n", lines.find("Subtotal")), std::string::npos) << lines;
}

TEST(Amounts, AmountsAreReadInOneFormOnly) {
  const struct {
    const char* Text;
    bool Valid;
    ORDER::CENTS Cents;
  } cases[] = {
      {"49", true, 4900},          {"49.5", true, 4950},        {"49.00", true, 4900},
      {" 49.00 ", true, 4900},     {"0", true, 0},              {"1.005", true, 101},
      {"1.004", true, 100},        {"9999999.99", true, 999999999}, {"9999999.994", true, 999999999},
      {"49,50", false, 0},         {"nan", false, 0},           {"inf", false, 0},
      {"", false, 0},              {"-1", false, 0},            {"+1", false, 0},
      {"10000000", false, 0},      {"9999999.995", false, 0},   {"1e3", false, 0},
      {"49.", false, 0},           {".5", false, 0},            {"4 9", false, 0},
      {"1.234.5", false, 0},       {"99999999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    ORDER::CENTS cents = -1;
    EXPECT_EQ(ORDER::ParseAmount(STRING(c.Text), &cents), c.Valid) << c.Text;
    if (c.Valid) {
      EXPECT_EQ(cents, c.Cents) << c.Text;
    }
  }
  EXPECT_FALSE(ORDER::ParseAmount(STRING(), nullptr));
}

// A malformed price or shipping cost makes its row not orderable, whatever
// its quantity, and the message names the file, the key and the text.
TEST(Amounts, AMalformedPriceMakesItsRowNotOrderableAndSaysWhere) {
  const char* malformed[] = {"49,50",         "nan",           "inf",          "",
                             "-49.00",        "10000000.00",   "49.00|4,95",   "49.00|nan",
                             "49.00|-1",      "49.00|99999999", "49.00|x",     "1e2|5"};
  for (const char* price : malformed) {
    STRINGARRAY distributor = List((std::string("Prod1=Kit\nPrice0=10|2\nPrice1=") + price + "\n").c_str());
    STRINGARRAY order = List("Amt0=1\nAmt1=2\n");
    EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 1)) << price;
    ORDER::ORDERAMOUNTS a = ORDER::ComputeAmounts(order, distributor);
    EXPECT_EQ(Str(a.Total), " 12.00") << price;
    EXPECT_EQ(Str(ORDER::PriceFaults(distributor, STRING("korvex.dis"), ordertest::Texts)),
              std::string("korvex.dis:Price1=") + price + "!")
        << price;
  }
  STRINGARRAY two = List("Price0=1,5\nPrice2=*\nPrice3=nan\nPrice4=5|1\n");
  EXPECT_EQ(Str(ORDER::PriceFaults(two, STRING("k.dis"), ordertest::Texts)), "k.dis:Price0=1,5!\n\nk.dis:Price3=nan!");
  EXPECT_EQ(Str(ORDER::PriceFaults(List("Price0=5|1\nPrice1=*\n"), STRING("k.dis"), ordertest::Texts)), "");
}

TEST(Amounts, QuantitiesAreClampedToTheRangeOfTheField) {
  const struct {
    const char* Typed;
    const char* Kept;
  } cases[] = {
      {"65537", "999"}, {"1000", "999"}, {"999", "999"}, {"7", "7"},    {"-1", "0"},
      {"", "0"},        {"x", "0"},      {" 12", "12"}, {"99999999999999999999", "999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(ORDER::QuantityText(STRING(c.Typed))), c.Kept) << c.Typed;
    STRINGARRAY order = List((std::string("Amt0=") + c.Typed + "\n").c_str());
    EXPECT_EQ(ORDER::Quantity(order, 0), std::stoi(c.Kept)) << c.Typed;
    ORDER::ClampQuantities(order);
    EXPECT_EQ(Str(*order.Values.ItemAt(0)), c.Kept) << c.Typed;
  }
  EXPECT_EQ(Str(ORDER::QuantityText(STRING())), "0");
  STRINGARRAY none = List("AppName=Tool\n");
  ORDER::ClampQuantities(none);
  EXPECT_FALSE(none.Contains("Amt0")) << "a missing quantity stays missing";
}

TEST(Amounts, AStarPriceInAnyCaseMarksARowWithoutProduct) {
  STRINGARRAY order = List("Amt0=1\nAmt1=1\nAmt2=-1\n");
  STRINGARRAY distributor = List("Price0=*\nPrice1=5\nPrice2=5\n");
  EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 0));
  EXPECT_TRUE(ORDER::IsOrderedRow(order, distributor, 1));
  EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 2)) << "a quantity below 0 is 0";
  EXPECT_FALSE(ORDER::IsOrderedRow(order, distributor, 3));
  EXPECT_FALSE(order.Contains("Amt3")) << "reading a quantity adds no key";
}

}  // namespace
