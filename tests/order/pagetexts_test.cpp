// The texts of the order form's pages and messages.
#include <gtest/gtest.h>

#include <string>

#include "order/pagetexts.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::List;
using ordertest::Str;

TEST(PageTexts, AreMadeOfTheLanguageStringsAndTheOrderFiles) {
  STRINGARRAY order = List("AppName=Tool\n");
  // shop has a currency, a bank account and BankEinzug=1. bare has only BankEinzug=0, so its
  // currency suffix is empty parentheses and its transfer notice ends after the '\r' with no
  // account.
  STRINGARRAY shop = List("Currency=EUR\nDistributorBank=IBAN 1\nBankEinzug=1\n");
  STRINGARRAY bare = List("BankEinzug=0\n");
  const struct {
    STRING Got;
    const char* Expected;
  } cases[] = {
      {ORDER::FrameCaption(order, ordertest::Texts), "Order Tool"},
      {ORDER::ClosingCaption(order, ordertest::Texts), "Order Tool"},
      {ORDER::ClosingMessage(order, ordertest::Texts, true), "Thanks for Tool"},
      {ORDER::ClosingMessage(order, ordertest::Texts, false), "No Tool yet"},
      {ORDER::WelcomeText(order, ordertest::Texts), "About Tool.\r\n\r\nOrder Tool here."},
      {ORDER::WelcomeNote(ordertest::Texts), "Note one. Note two."},
      {ORDER::PriceRemarkSuffix(shop, ordertest::Texts), " (All prices in EUR)"},
      {ORDER::CurrencySuffix(shop), " (EUR)"},
      {ORDER::CurrencySuffix(bare), " ()"},
      {ORDER::ExpiredPriceMessage(order, ordertest::Texts), "Old prices for Tool. See the Web."},
      {ORDER::AmountWithCurrency(STRING(" 99.00"), shop), " 99.00 EUR"},
      {ORDER::TransferNotice(shop, ordertest::Texts), "Transfer to:\rIBAN 1"},
      {ORDER::TransferNotice(bare, ordertest::Texts), "Transfer to:\r"},
      {ORDER::OperationMessage(ordertest::Texts, ORDER::OperationPrinting, true), "Printing done."},
      {ORDER::OperationMessage(ordertest::Texts, ORDER::OperationSaving, false), "Saving failed."},
      {ORDER::WithProg(STRING("$PROG prices"), order), "Tool prices"},
      {ORDER::FrameCaption(List(""), ordertest::Texts), "Order "},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.Got), c.Expected);
  // shop offers both transfer and debit, and bare offers neither. An empty list offers no bank
  // debit either.
  EXPECT_TRUE(ORDER::TransferAvailable(shop));
  EXPECT_FALSE(ORDER::TransferAvailable(bare));
  EXPECT_TRUE(ORDER::BankDebitAvailable(shop));
  EXPECT_FALSE(ORDER::BankDebitAvailable(bare));
  EXPECT_FALSE(ORDER::BankDebitAvailable(List("")));
}

}  // namespace
