// The order rules: every letter with its message and $PRODDEPEND, the
// notice that comes once per check, dates, and what Yes and No do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/rules.h"
#include "tests/foundation/support.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::List;

struct ASKED {
  std::vector<std::string> Messages;
  size_t AnswerYesAt = 100;  // the question answered Yes
};

bool Ask(void* user, const STRING& message) {
  auto* asked = static_cast<ASKED*>(user);
  asked->Messages.push_back(ordertest::Str(message));
  return asked->Messages.size() - 1 == asked->AnswerYesAt;
}

const char* const Catalogue = "Prod0=Base\nProd1=Plus\nProd2=Addon\nProd3=Lite\nProd4=Pro\nProd5=Gift\n";

std::vector<std::string> Check(const std::string& order, const std::string& rules, const char* today = "2026-12-12") {
  ASKED asked;
  EXPECT_FALSE(ORDER::CheckOrderRules(List(order.c_str()), List((Catalogue + rules).c_str()), ordertest::Texts,
                                      STRING(today), Ask, &asked));
  return asked.Messages;
}

using Msgs = std::vector<std::string>;

TEST(OrderRules, EachLetterGivesItsMessage) {
  const struct {
    const char* Order;
    const char* Rules;
    Msgs Expected;
  } cases[] = {
      {"Amt0=1\n", "Rule0=*\n", {}},
      // D: one of the listed rows; $PRODDEPEND is the last one listed.
      {"Amt2=1\n", "Rule2=D0;1\n", {"D:Addon-Plus?"}},
      {"Amt2=1\nAmt0=1\n", "Rule2=D0;1\n", {}},
      {"Amt2=1\nAmt1=-1\n", "Rule2=DD0;1\n", {"D:Addon-Plus?"}},  // above 0; every leading D goes
      // I: row k ordered at all.
      {"Amt4=1\n", "Rule4=I0\n", {"I:Pro-Base?"}},
      {"Amt4=1\nAmt0=2\n", "Rule4=I0\n", {}},
      // X: row k with 1 or more.
      {"Amt1=1\nAmt3=1\n", "Rule1=X3\n", {"X:Plus-Lite?"}},
      {"Amt1=1\nAmt3=0\n", "Rule1=X3\n", {}},
      // T: a notice after the date, only for a well-formed date.
      {"Amt0=1\n", "Rule0=T2003-03-31\n", {"T:Base-?"}},
      {"Amt0=1\n", "Rule0=T2003-3-31\n", {}},
      {"Amt0=1\n", "Rule0=T2026-12-12\n", {}},
      // U: always; S: only the first of one check.
      {"Amt5=1\n", "Rule5=U\n", {"U:Gift?"}},
      {"Amt0=1\nAmt1=1\n", "Rule0=S\nRule1=S|U\n", {"S:Base?", "U:Plus?"}},
      // Rules of rows without quantity are not tested; several rules of a
      // row in order.
      {"Amt1=0\n", "Rule1=U\n", {}},
      {"Amt0=1\n", "Rule0=U|I9|X0\n", {"U:Base?", "I:Base-?", "X:Base-Base?"}},
      // A row that cannot be ordered for its malformed price asks nothing.
      {"Amt0=1\n", "Price0=49,50\nRule0=U\n", {}},
      {"Amt0=1\n", "Price0=49.50\nRule0=U\n", {"U:Base?"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.Order, c.Rules), c.Expected) << c.Order << c.Rules;
}

TEST(OrderRules, AnUnknownOrEmptyRuleIsReportedAndSkipped) {
  testsupport::ReportCapture reports;
  EXPECT_EQ(Check("Amt0=1\n", "Rule0=Q1||U\n"), Msgs{"U:Base?"});
  EXPECT_EQ(reports.Conditions(), (std::vector<std::string>{"FALSE", "FALSE"}));
}

TEST(OrderRules, YesEndsTheCheckAndAsksForCorrectionNoGoesOn) {
  STRINGARRAY order = List("Amt0=1\nAmt1=1\nAmt3=1\n");
  STRINGARRAY distributor = List((std::string(Catalogue) + "Rule0=X3\nRule1=U\n").c_str());
  ASKED no;
  EXPECT_FALSE(ORDER::CheckOrderRules(order, distributor, ordertest::Texts, STRING("2026-12-12"), Ask, &no));
  EXPECT_EQ(no.Messages, (Msgs{"X:Base-Lite?", "U:Plus?"}));
  ASKED yes;
  yes.AnswerYesAt = 0;
  EXPECT_TRUE(ORDER::CheckOrderRules(order, distributor, ordertest::Texts, STRING("2026-12-12"), Ask, &yes));
  EXPECT_EQ(yes.Messages, Msgs{"X:Base-Lite?"});
}

TEST(OrderRules, ProductNamesAreNotSearchedForPlaceholders) {
  EXPECT_EQ(ordertest::Str(ORDER::RuleMessage(ordertest::Texts, 3130, STRING("A $PRODDEPEND"), STRING("B"))),
            "X:A $PRODDEPEND-B?");
}

}  // namespace
