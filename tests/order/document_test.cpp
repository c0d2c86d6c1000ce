// The order document: the whole layout, the product lines, the article
// list, each payment method's block, the bank-debit form, the headings and
// the comment page; and the comment's rewrapping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "order/amounts.h"
#include "order/bankdebit.h"
#include "order/comment.h"
#include "order/document.h"
#include "order/output.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::List;
using ordertest::Str;

// Builds the document input from the amounts of the two lists, the shared texts and two fixed date
// texts. The first date text is what the bank-debit form's date field receives, and the second
// stands before the signature line.
ORDER::DOCUMENTINPUT Input(const STRINGARRAY& order, const STRINGARRAY& distributor) {
  return {ORDER::ComputeAmounts(order, distributor), ordertest::Texts, STRING("2026-12-12"), STRING("12/12/2026")};
}

// Parses both texts into lists and renders the whole order document as one std::string, so a test
// can compare or search it byte for byte.
std::string Document(const std::string& order, const std::string& distributor) {
  STRINGARRAY o = List(order.c_str()), d = List(distributor.c_str());
  return Str(ORDER::OrderDocument(o, d, Input(o, d)));
}

// The text between two markers of a document (from the first to the end
// when to is empty).
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  // A missing start marker yields a "<no ...>" text instead of an index, so a failing EXPECT_EQ
  // shows which marker was absent.
  size_t begin = text.find(from);
  if (begin == std::string::npos) return "<no " + from + ">";
  // The end marker is searched only after the start marker, so an end marker that also occurs
  // inside the start one is not matched at begin. A missing end marker takes the rest of the text.
  size_t end = to.empty() ? text.size() : text.find(to, begin + from.size());
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

const std::string Customer =
    "AppName=Tool\nAppVersion=2.0\nUserName=Ann Smith\nUserAddress1=1 Main St\nUserAddress2=\n"
    "UserCity=Town\nUserCountry=Land\nUserPhone=555\nUserFax=\nUserEmail=ann@example.org\n"
    "UserPayCreditcard=4111\nUserPayExp=12/29\nUserPayAccount=12345\nUserPayBank=First Bank\n";
// The escaped line breaks in Distributor become separate lines of the supplier block. ArtNo1=*
// keeps the manual out of the article list while it is still printed as a product line.
const std::string Shop =
    "Distributor=Korvex Ltd\\nShop St 1\\r\\n\nCurrency=EUR\nDistributorBank=IBAN DE00 1234\n"
    "Prod0=Tool\nPrice0=49.00|5\nArtNo0=A1\nProd1=Tool Manual\nPrice1=10|8\nArtNo1=*\n";

TEST(OrderDocument, IsLaidOutSectionBySection) {
  // Subtotal 2 x 49.00 + 10 = 108.00, shipping is the larger of 5 and 8, and the total is 116.00.
  // Method 0 gives the Visa line, and the comment page follows a form feed.
  std::string doc = Document(Customer + "Amt0=2\nAmt1=1\nUserPayMethod=0\nUserLicense=L-77\nUserComment=Fast please\\r\\n\n",
                             Shop);
  // Only row 0 enters the article list, as A1x2x49.00, and UserLicense appears as the Ref line.
  // The comment page ends with the customer's name and mail address.
  EXPECT_EQ(doc,
            "--- Supplier --------------------------------\r\n"
            "  \r\n"
            "  Korvex Ltd\r\n"
            "  Shop St 1\r\n"
            "  \r\n"
            " \r\n \r\n \r\n"
            "--- Customer --------------------------------\r\n"
            " \r\n"
            "  Ann Smith\r\n"
            "  1 Main St\r\n"
            "  \r\n"
            "  Town\r\n"
            "  Land\r\n"
            " \r\n"
            "  555\r\n"
            "  \r\n"
            "  ann@example.org\r\n"
            " \r\n \r\n \r\n"
            "--- Order [Tool 2.0] ------------------------\r\n"
            " \r\n"
            "  2x  Tool                            98.00\r\n"
            "  1x  Tool Manual                     10.00\r\n"
            "                                 ----------\r\n"
            "      Subtotal                   EUR 108.00\r\n"
            "      Shipping                         8.00\r\n"
            "                                 ==========\r\n"
            "      Total                      EUR 116.00\r\n"
            "  \r\n"
            "       (All prices in EUR)\r\n"
            "  \r\n"
            "  => A1x2x49.00\r\n"
            "  => Ref: L-77\r\n"
            " \r\n \r\n \r\n"
            "--- Payment ---------------------------------\r\n"
            " \r\n"
            "  Visa: 4111   12/29\r\n"
            " \r\n \r\n \r\n \r\n"
            "  ----------------------------------------\r\n"
            "  12/12/2026 (Unterschrift/Signature)\r\n"
            "\f \r\n \r\n"
            "\r\n"
            "--- Comments Tool 2.0  ----------------------\r\n"
            " \r\n"
            "Fast please\r\n"
            "\r\n\r\n"
            "Ann Smith\r\n"
            "ann@example.org\r\n");
}

TEST(OrderDocument, ProductLinesCutLongNamesAndEndEveryAmountInColumn43) {
  // The prefix "  2x  " is 6 characters and the 35-character name is cut to 29. Two spaces and the
  // six-wide amount " 99.00" (2 x 49.5) bring the line to 43.
  std::string doc = Document("Amt3=2\n", "Currency=EUR\nProd3=" + std::string(35, 'N') + "\nPrice3=49.5|0\n");
  EXPECT_EQ(Between(doc, "  2x", "\r\n"), "  2x  " + std::string(29, 'N') + "  " + " 99.00");
  // Every line from the product line through the Total line, the dividers included, must be
  // exactly 43 characters before its CR LF.
  std::string lines = Between(doc, "  2x", "  \r\n       (");
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find("\r\n", at);
    EXPECT_EQ(end - at, 43u) << lines.substr(at, end - at);
    at = end + 2;
  }
}

TEST(OrderDocument, WithoutAnOrderedRowOnlyTheAmountsStand) {
  // Row 0 is ordered at 0, and row 4 has quantity 3 but a star price, so no product line and no
  // "=> " line appear and all amounts stay 0.00.
  std::string doc = Document(Customer + "Amt0=0\nAmt4=3\n", Shop + "Price4=*\n");
  EXPECT_EQ(Between(doc, "--- Order", "  \r\n       ("),
            "--- Order [Tool 2.0] ------------------------\r\n"
            " \r\n"
            "                                 ----------\r\n"
            "      Subtotal                   EUR   0.00\r\n"
            "      Shipping                         0.00\r\n"
            "                                 ==========\r\n"
            "      Total                      EUR   0.00\r\n");
  EXPECT_EQ(doc.find("=> "), std::string::npos);
}

TEST(OrderDocument, TheArticleListNamesOrderedRowsWithArticleNumbers) {
  const struct {
    const char* Order;
    const char* Distributor;
    const char* List;
  } cases[] = {
      {"Amt0=2\nAmt1=1\n", "Price0=10|1\nArtNo0=A1\nPrice1=5\nArtNo1=*\n", "A1x2x10"},
      {"Amt0=1\nAmt2=3\n", "Price0=1.50\nArtNo0=P-1\nPrice2=7|2\nArtNo2=Q 2\n", "P-1x1x1.50, Q 2x3x7"},
      {"Amt0=1\n", "Price0=1\nArtNo0=a\n", "ax1x1"},
      {"Amt0=0\n", "Price0=1\nArtNo0=A1\n", ""},
  };
  // Each ordered row with an article number gives number x quantity x price, the price as written
  // in the file without its shipping part, joined by ", ". A star article number or a zero
  // quantity leaves the row out.
  for (const auto& c : cases) EXPECT_EQ(Str(ORDER::ArticleList(List(c.Order), List(c.Distributor))), c.List) << c.Order;
}

TEST(OrderDocument, EachPaymentMethodWritesItsBlock) {
  // In these cases each block ends with four blank lines, the rule, the second date text and the
  // signature label.
  const std::string signature =
      " \r\n \r\n \r\n \r\n  ----------------------------------------\r\n  12/12/2026 (Unterschrift/Signature)\r\n";
  const struct {
    const char* Method;
    std::string Block;
  } cases[] = {
      {"0", "  Visa: 4111   12/29\r\n" + signature},
      {"1", "  Mastercard: 4111   12/29\r\n" + signature},
      {"2", "  Transfer\r\n  IBAN DE00 1234\r\n" + signature},
      {"3", "  Cash\r\n" + signature},
      {"5", "  Invoice" + signature},
      {"9", "  " + signature},
  };
  // Method 2 adds the distributor's bank line. Invoice is followed straight by the signature lines
  // with no CR LF of its own, and method 9 leaves only the indent.
  for (const auto& c : cases) {
    std::string doc = Document(Customer + "Amt0=1\nUserPayMethod=" + c.Method + "\n", Shop);
    EXPECT_EQ(Between(doc, "--- Payment", ""),
              "--- Payment ---------------------------------\r\n \r\n" + c.Block)
        << "method " << c.Method;
  }
}

TEST(OrderDocument, DirectDebitCarriesTheAuthorisationFormInPlaceOfTheSignature) {
  // The form's length is pinned, so any edit to the template text fails here and must be checked
  // against the structure tested below.
  EXPECT_EQ(std::strlen(ORDER::BankDebitTemplate), 728u);
  std::string form = ORDER::BankDebitTemplate;
  for (const char* p : {"$USER", "$DISTRIBUTOR", "$ACCOUNT", "$BANK", "$DATE", "$TOTAL"})
    EXPECT_NE(form.find(p), std::string::npos) << p;
  EXPECT_EQ(form.substr(0, 10), "\f \r\n \r\n \r\n");
  EXPECT_NE(form.find("\r\nKonto: $ACCOUNT\r\nBank:  $BANK\r\n \r\n \r\n"), std::string::npos);
  EXPECT_NE(form.find("\r\n$DATE\r\n" + std::string(49, '_') + "\r\n"), std::string::npos);
  // Every line ends in CR LF; $TOTAL stands in the paragraph's third line.
  EXPECT_EQ(form.substr(form.size() - 2), "\r\n");
  // 28 is the length of the "An:" marker with its four line ends, so paragraph is the index just
  // after it.
  size_t paragraph = form.find("An:\r\n$DISTRIBUTOR\r\n \r\n \r\n \r\n") + 28;
  // The first find ends the paragraph's first line and the second ends its second line. Adding 2
  // past that CR LF gives the start of the third line.
  size_t third = form.find("\r\n", form.find("\r\n", paragraph) + 2) + 2;
  EXPECT_EQ(form.find("$TOTAL"), form.find("$TOTAL", third)) << "in the third line";
  EXPECT_LT(form.find("$TOTAL"), form.find("\r\n", third));

  std::string customer = Customer;
  // The customer name gets a "$DATE" prefix to show that the form puts values in as typed and does
  // not substitute placeholders inside them.
  customer.replace(customer.find("Ann Smith"), 9, "$DATE Ann");
  std::string shop = Shop;
  // Dropping the shipping part makes the total 2 x 49.5 = 99.00, which is what the form's $TOTAL
  // must show.
  shop.replace(shop.find("49.00|5"), 7, "49.5");
  std::string doc = Document(customer + "Amt0=2\nUserPayMethod=4\n", shop);
  std::string payment = Between(doc, "--- Payment", "");
  // The direct-debit block gives account and bank on one line, and the form follows it without a
  // line end between them.
  EXPECT_EQ(payment.substr(0, payment.find(" E I N")),
            "--- Payment ---------------------------------\r\n \r\n"
            "  Direct debit\r\n  12345 - First Bank\f \r\n \r\n \r\n    ");
  EXPECT_EQ(payment.find("Unterschrift/Signature"), std::string::npos) << "the form has its own";
  EXPECT_NE(payment.find("\r\nVon:\r\n$DATE Ann\r\n1 Main St\r\n\r\nTown\r\nLand\r\n\r\n \r\n"), std::string::npos)
      << "the name is put in as typed" << payment;
  EXPECT_NE(payment.find("\r\nAn:\r\nKorvex Ltd\r\nShop St 1\r\n\r\n"), std::string::npos)
      << "the distributor's lines end in CR LF like the form's" << payment;
  EXPECT_NE(payment.find("\r\n 99.00 EUR bei F\xE4lligkeit"), std::string::npos) << "$TOTAL";
  EXPECT_NE(payment.find("\r\nKonto: 12345\r\nBank:  First Bank\r\n"), std::string::npos);
  EXPECT_NE(payment.find("\r\n2026-12-12\r\n"), std::string::npos);
  // Starting 12 characters past "Von:" skips the typed "$DATE" of the name, so any other '$' would
  // be an unfilled placeholder.
  EXPECT_EQ(payment.find('$', payment.find("Von:") + 12), std::string::npos) << "no placeholder is left";
}

TEST(OrderDocument, HeadingsAreCutTo45Characters) {
  STRINGARRAY order = List("AppName=A Rather Long Product Name\nAppVersion=12.5\n");
  EXPECT_EQ(Str(ORDER::SectionHeading(order, ordertest::Texts, 2)), "--- Order [A Rather Long Product Name 12.5] -");
  EXPECT_EQ(Str(ORDER::SectionHeading(order, ordertest::Texts, 3)), "--- Payment ---------------------------------");
  EXPECT_EQ(Str(ORDER::SectionHeading(List("AppName=Tool\n"), ordertest::Texts, 4)),
            "--- Comments Tool   ------------------------");
}

TEST(OrderDocument, ACommentOfOneCharacterAddsNoCommentPage) {
  // A one-character comment adds no comment page, so this document holds no form feed at all. Two
  // characters add the page after a form feed and two line ends.
  EXPECT_EQ(Document(Customer + "UserComment=x\n", Shop).find('\f'), std::string::npos);
  EXPECT_NE(Document(Customer + "UserComment=xy\n", Shop).find("\f \r\n \r\n\r\n--- Comments"), std::string::npos);
}

TEST(Comment, IsRewrappedAt50CharactersWithoutEmptyLines) {
  // Lines break at 50 characters, and a word longer than the room left is split rather than moved:
  // "one word at a time " is 19 characters, so 31 a's fill that line and 19 go on. Empty lines are
  // dropped and each kept line ends in CR LF.
  const std::string a50(50, 'a'), b50(50, 'b');
  const struct {
    std::string In;
    std::string Out;
  } cases[] = {
      {a50 + b50 + std::string(20, 'c'), a50 + "\r\n" + b50 + "\r\n" + std::string(20, 'c') + "\r\n"},
      {"First para.\r\n\r\nSecond para.", "First para.\r\nSecond para.\r\n"},
      {a50, a50 + "\r\n"},
      {"one word at a time " + a50, "one word at a time " + std::string(31, 'a') + "\r\n" + std::string(19, 'a') + "\r\n"},
      {"\r\n\n\r", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(ORDER::RewrapComment(STRING(c.In.c_str()))), c.Out) << c.In;
  EXPECT_EQ(Str(ORDER::RewrapComment(STRING())), "");
}

TEST(OrderOutput, NamesSubjectAndThePriceList) {
  STRINGARRAY order = List("AppName=Tool\nAppVersion=2.0\n");
  // The proposed file name lies in the current folder and is built from AppName, and the subject
  // from AppName and AppVersion. Mail is allowed for methods 0 to 2 and 6 but not 3 to 5, and the
  // price-page link's ending depends on the number passed.
  EXPECT_EQ(Str(ORDER::ProposedOrderFileName(order, ordertest::Texts)), ".\\Tool-order.txt");
  EXPECT_EQ(Str(ORDER::OrderMailSubject(order, ordertest::Texts)), "Tool 2.0 Order");
  for (int m = 0; m <= 6; ++m) EXPECT_EQ(ORDER::MailAllowed(m), m < 3 || m > 5) << m;
  EXPECT_EQ(Str(ORDER::VendorPricePage(9)), "https://www.korvex.example/common/order.html#pricing");
  EXPECT_EQ(Str(ORDER::VendorPricePage(7)), "https://www.korvex.example/common/order.htm#pricing");
}

}  // namespace
