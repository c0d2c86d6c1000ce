// One run of the order form below its pages: start, the distributor's
// confirmation, leaving the products and comment pages, the document and
// the final save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderstate.h"
#include "tests/foundation/support.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::Str;

// Scripted reply to the form's yes/no question callback. Correct is returned for every question,
// and Asked keeps each message in the order it came, so a test can check both whether a question
// was asked and its exact text.
struct ANSWERS {
  bool Correct = false;
  std::vector<std::string> Asked;
};

// Has the callback shape that LeaveProductsPage takes. user is the address of an ANSWERS and is
// cast back here. The message goes through Str, so a null message is recorded as "<null>".
bool Answer(void* user, const STRING& message) {
  auto* a = static_cast<ANSWERS*>(user);
  a->Asked.push_back(Str(message));
  return a->Correct;
}

// A path as the key=value form writes it: every backslash doubled.
std::string Escaped(std::string path) {
  // After a backslash is inserted at at, the original one sits at at+1, so the search resumes at
  // at+2 to pass both; resuming at at+1 would find the same backslash again and never end. For
  // example, "a\b" finds 1, becomes "a\\b", and the next search from 3 finds nothing.
  for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2)) path.insert(at, 1, '\\');
  return path;
}

class OrderFlow : public testsupport::ScratchTest {
 protected:
  // Two distributor files are listed as "path;name" entries separated by '|'. Korvex Schweiz
  // (ch.dis) comes first, so picking "Korvex" by name must reach the second entry. In k.dis,
  // Rule1=I0 makes Kit (row 1) need Tool (row 0). The 60-character UserComment is longer than the
  // 50-character wrap width seen below.
  void SetUp() override {
    ScratchTest::SetUp();
    Cfg = In("order.cfg");
    testsupport::WriteFile(In("k.dis"), "Currency=EUR\r\nProd0=Tool\r\nPrice0=49.00|5\r\nProd1=Kit\r\nPrice1=10|8\r\nRule1=I0\r\n");
    testsupport::WriteFile(In("ch.dis"), "Currency=CHF\r\nProd0=Tool\r\nPrice0=52.00|9\r\n");
    testsupport::WriteFile(Cfg, "AppName=Tool\r\nExpire=2026-12-12\r\nUserPayCreditcard=4111\r\nDistributor=" + Escaped(In("ch.dis")) +
                                    ";Korvex Schweiz|" + Escaped(In("k.dis")) + ";Korvex\r\nUserComment=" +
                                    std::string(60, 'c') + "\r\n");
  }
  // A test also fails if it raised any report condition. Emptying the shared OrderData and
  // DistributorData lists keeps one test's order from leaking into the next.
  void TearDown() override {
    EXPECT_EQ(Reports.Conditions(), std::vector<std::string>{});
    OrderData = STRINGARRAY();
    DistributorData = STRINGARRAY();
  }
  std::string Cfg;
  testsupport::ReportCapture Reports;
};

// Expire=2026-12-12 in the config. Passing that same day is not expired, and the next day is.
// Nothing is saved, so OrderIssued stays false.
TEST_F(OrderFlow, ExpiryIsFixedAtTheStart) {
  ORDER::BeginOrder(Cfg.c_str(), ".ENG", STRING("2026-12-12"));
  EXPECT_FALSE(PriceListExpired);
  ORDER::BeginOrder(Cfg.c_str(), ".ENG", STRING("2026-12-13"));
  EXPECT_TRUE(PriceListExpired);
  EXPECT_FALSE(OrderIssued);
}

TEST_F(OrderFlow, ARunFromTheDistributorToTheSave) {
  ORDER::BeginOrder(Cfg.c_str(), ".ENG", STRING("2026-12-12"));
  ORDER::ConfirmDistributor(STRING("Korvex"), ".ENG");
  // The stored DefaultDistributor holds the plain path; the doubled backslashes appear only in the
  // saved file.
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "DefaultDistributor")), In("k.dis")) << "not Korvex Schweiz";
  EXPECT_EQ(Str(ORDER::Lookup(DistributorData, "Currency")), "EUR");

  // Row 1 needs row 0: Yes keeps the page, with nothing computed.
  OrderData.Value("Amt1") = "1";
  // Amt1 is set without Amt0, so Rule1=I0 fires with Texts' "I:$PRODSOURCE-$PRODDEPEND" followed
  // by the "?" of RuleQuestion. Yes keeps the page and computes nothing, so TotalText stays null.
  ANSWERS yes{true, {}};
  EXPECT_EQ(ORDER::LeaveProductsPage(ORDER::PageNext, ordertest::Texts, STRING("2026-12-12"), Answer, &yes),
            ORDER::PageAgain);
  EXPECT_EQ(yes.Asked, std::vector<std::string>{"I:Kit-Tool?"});
  EXPECT_EQ(TotalText.Buffer, nullptr);
  // No goes on and computes; Cancel computes without asking.
  ANSWERS no;
  // ANSWERS defaults to false, so the same rule answered No lets the page go back. The total is
  // Kit's 10 plus its 8, giving 18.00.
  EXPECT_EQ(ORDER::LeaveProductsPage(ORDER::PageBack, ordertest::Texts, STRING("2026-12-12"), Answer, &no),
            ORDER::PageBack);
  EXPECT_EQ(Str(TotalText), " 18.00");
  OrderData.Value("Amt0") = "2";
  ANSWERS none;
  // Cancel computes without running the rules. With Amt0=2 the subtotal is 2 × 49 + 10 = 108.
  EXPECT_EQ(ORDER::LeaveProductsPage(ORDER::PageCancel, ordertest::Texts, STRING("2026-12-12"), Answer, &none),
            ORDER::PageCancel);
  EXPECT_TRUE(none.Asked.empty());
  EXPECT_EQ(Str(SubtotalText), "108.00");

  // The comment: cancelled it stays, confirmed it is rewrapped.
  ORDER::LeaveCommentPage(ORDER::PageCancel);
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserComment")), std::string(60, 'c'));
  ORDER::LeaveCommentPage(ORDER::PageNext);
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserComment")), std::string(50, 'c') + "\r\n" + std::string(10, 'c') + "\r\n");

  // The document shows the total as 108 + 8 = 116 in the distributor's currency, and the card
  // number from the config on a Visa line.
  ORDER::ComposeOrderText(ordertest::Texts, STRING("2026-12-12"), STRING("12.12.2026"));
  std::string text = Str(OrderText);
  EXPECT_NE(text.find("      Total                      EUR 116.00\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Visa: 4111   00/00\r\n"), std::string::npos) << text;

  // The save leaves out the card number and any UserPayExp key. It keeps the amounts and writes
  // the chosen distributor's path escaped, just as the config was read.
  ASSERT_TRUE(ORDER::EndOrder(Cfg.c_str()));
  std::string saved = testsupport::ReadFile(Cfg);
  EXPECT_EQ(saved.find("4111"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("UserPayExp"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Amt0=2\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("DefaultDistributor=" + Escaped(In("k.dis")) + "\r\n"), std::string::npos) << saved;
}

// The comment page rewraps what was typed before the document is made: one
// character with its new line end still makes no comment page.
TEST_F(OrderFlow, ACommentOfOneCharacterGivesNoCommentPageThroughTheRewrap) {
  ORDER::BeginOrder(Cfg.c_str(), ".ENG", STRING("2026-12-12"));
  ORDER::ConfirmDistributor(STRING("Korvex"), ".ENG");
  // Page tells whether the document is expected to contain the "--- Comments" section after the
  // comment is rewrapped.
  const struct {
    const char* Typed;
    bool Page;
  } cases[] = {{"x", false}, {"x\r\n", false}, {"\r\nx\r\n\r\n", false}, {"", false}, {"xy", true}, {"x\r\ny", true}};
  for (const auto& c : cases) {
    OrderData.Value("UserComment") = c.Typed;
    ORDER::LeaveCommentPage(ORDER::PageNext);
    ORDER::ComposeOrderText(ordertest::Texts, STRING("2026-12-12"), STRING("12.12.2026"));
    EXPECT_EQ(Str(OrderText).find("--- Comments") != std::string::npos, c.Page) << c.Typed;
  }
}

// A payment method kept from another distributor, or one that names none,
// falls back to the first this distributor offers.
TEST_F(OrderFlow, APaymentMethodTheDistributorDoesNotOfferFallsBack) {
  // debit.dis offers bank debit and a bank account. ch.dis, named Plain here, offers neither.
  // Saved methods 2 and 4 survive only with Debit, while 1, 3 and 5 survive with Plain. The values
  // 9, x and -1 fall back to 0.
  testsupport::WriteFile(In("debit.dis"), "BankEinzug=1\r\nDistributorBank=IBAN 1\r\nPrice0=5\r\n");
  testsupport::WriteFile(Cfg, "AppName=Tool\r\nDistributor=" + Escaped(In("ch.dis")) + ";Plain|" +
                                  Escaped(In("debit.dis")) + ";Debit\r\n");
  const struct {
    const char* Saved;
    const char* Distributor;
    const char* Method;
  } cases[] = {
      {"4", "Plain", "0"}, {"2", "Plain", "0"}, {"4", "Debit", "4"}, {"2", "Debit", "2"}, {"1", "Plain", "1"},
      {"3", "Plain", "3"}, {"5", "Plain", "5"}, {"9", "Debit", "0"}, {"x", "Debit", "0"}, {"-1", "Plain", "0"},
  };
  for (const auto& c : cases) {
    // BeginOrder runs again for each case so the previous case's choice is gone. The saved method
    // is set between BeginOrder and ConfirmDistributor, which is the step that applies the
    // fallback.
    ORDER::BeginOrder(Cfg.c_str(), ".ENG", STRING("2026-12-12"));
    OrderData.Value("UserPayMethod") = c.Saved;
    ORDER::ConfirmDistributor(STRING(c.Distributor), ".ENG");
    EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserPayMethod")), c.Method) << c.Saved << " " << c.Distributor;
    ORDER::ComposeOrderText(ordertest::Texts, STRING("2026-12-12"), STRING("12.12.2026"));
    // The "E I N Z U G" block appears in the document exactly when the method ends up as 4.
    EXPECT_EQ(Str(OrderText).find("E I N Z U G") != std::string::npos, std::string(c.Method) == "4") << c.Saved;
  }
}

}  // namespace
