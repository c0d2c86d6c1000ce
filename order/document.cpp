/*
 * Composes the order document section by section: OrderDocument appends the distributor, the
 * customer, the products with their amounts, the article and licence lines, the payment and the
 * comment, in that fixed order, with each section led by a SectionHeading. The helpers all write
 * into one growing string. Language texts come through DOCUMENTINPUT's TEXTSOURCE and are split on
 * "|" by index, so a missing token only yields empty text. The totals arrive already formatted in
 * DOCUMENTINPUT; only the amount of each line is formatted here.
 */
#include "order/document.h"

#include <initializer_list>

#include "order/bankdebit.h"
#include "order/orderdata.h"
#include "resources/langstrings.h"

namespace ORDER {

namespace {

constexpr const char* Indent = "  ";
constexpr int HeadingWidth = 45;
// The payment method number that replaces the signature block with the bank-debit form.
constexpr int PaymentDirectDebit = 4;

// A token of a "|"-list language string; empty when it is missing.
STRING TextToken(TEXTSOURCE texts, int id, int index) { return texts(id).Token(index, "|", TOKEN_NONULL); }

STRING Decimal(int value) {
  STRING text;
  text.Format("%d", value);
  return text;
}

// Text of s, "" for a null string: for printf arguments.
const char* Chars(const STRING& s) { return s.Buffer != nullptr ? s.Buffer : ""; }

void AppendIndented(STRING& out, const STRING& text) { out.Append(Indent).Append(Chars(text)).Append("\r\n"); }

// Three lines of a single blank separate sections, then come the heading and one more such line.
void AppendSectionBreak(STRING& out, const STRINGARRAY& order, TEXTSOURCE texts, int k) {
  out.Append(" \r\n \r\n \r\n").Append(SectionHeading(order, texts, k)).Append("\r\n \r\n");
}

// The distributor's name and address, one indented line per line of the
// text; a line keeps a CR of its own and gets one when it has none.
void AppendDistributor(STRING& out, const STRINGARRAY& distributor) {
  STRING text = Lookup(distributor, "Distributor");
  if (text.Buffer == nullptr) return;
  for (int i = 0;; ++i) {
    STRING line = text.Token(i, "\n");
    if (line.Buffer == nullptr) break;
    out.Append(Indent).Append(line);
    // Example: "Main St\r" keeps its CR and gets only LF, while "Main St" gets CR LF.
    if (line.StrLen == 0 || line.Buffer[line.StrLen - 1] != '\r') out.Append("\r");
    out.Append("\n");
  }
}

void AppendCustomer(STRING& out, const STRINGARRAY& order) {
  for (const char* key : {"UserName", "UserAddress1", "UserAddress2", "UserCity", "UserCountry"})
    AppendIndented(out, Text(order, key));
  // A line of one blank divides the postal lines from the phone, fax and mail lines.
  out.Append(" \r\n");
  for (const char* key : {"UserPhone", "UserFax", "UserEmail"}) AppendIndented(out, Text(order, key));
}

void AppendPayment(STRING& out, const STRINGARRAY& order, const STRINGARRAY& distributor,
                   const DOCUMENTINPUT& input) {
  const int m = Number(order, "UserPayMethod");
  // The method number indexes the "|"-list of method names; a number without a token shows no
  // name.
  out.Append(Indent).Append(TextToken(input.Texts, LANGSTR::PaymentMethodNames, m));
  switch (m) {
    // Methods 0 and 1 put the card number and expiry on the method's own line.
    case 0:
    case 1:
      out.Append(": ").Append(Text(order, "UserPayCreditcard")).Append("   ").Append(Text(order, "UserPayExp"));
      out.Append("\r\n");
      break;
    case 2:
      out.Append("\r\n");
      AppendIndented(out, Text(distributor, "DistributorBank"));
      break;
    case 3: out.Append("\r\n"); break;
    case PaymentDirectDebit:
      out.Append("\r\n").Append(Indent).Append(Text(order, "UserPayAccount")).Append(" - ");
      out.Append(Text(order, "UserPayBank"));
      // The form starts with a form feed, so it begins a printed page of its own and carries its
      // own signature line; that is why no signature block follows for this method.
      out.Append(BankDebitForm(order, distributor, input.Amounts.Total, input.DateISO));
      break;
    default: break;
  }
  if (m != PaymentDirectDebit) {
    out.Append(" \r\n \r\n \r\n \r\n");
    AppendIndented(out, STRING("----------------------------------------"));
    out.Append(Indent).Append(Chars(input.DateShort)).Append(" (Unterschrift/Signature)\r\n");
  }
}

void AppendComment(STRING& out, const STRINGARRAY& order, TEXTSOURCE texts) {
  STRING comment = Text(order, "UserComment");
  // The comment page rewraps the text and ends every line in CR LF: a
  // comment of one character is one character followed by its line end.
  STRING written = comment;
  written.Strip('R', "\r\n");
  // Only a comment of two or more characters gets the section, and the unstripped text is what is
  // written.
  if (written.StrLen <= 1) return;
  // The form feed puts the comment section on a new printed page.
  out.Append("\f \r\n \r\n\r\n").Append(SectionHeading(order, texts, 4)).Append("\r\n \r\n");
  out.Append(comment).Append("\r\n\r\n");
  out.Append(Text(order, "UserName")).Append("\r\n").Append(Text(order, "UserEmail")).Append("\r\n");
}

}  // namespace

STRING SectionHeading(const STRINGARRAY& order, TEXTSOURCE texts, int k) {
  STRING title = TextToken(texts, LANGSTR::DocumentSectionTitles, k);
  STRING product = Text(order, "AppName") || " " || Text(order, "AppVersion");
  STRING heading = STRING("--- ") || title;
  switch (k) {
    case 0:
    case 1: heading.Append(" --------------------------------------"); break;
    case 2: heading.Append(" [").Append(product).Append("] ------------------------"); break;
    case 3: heading.Append(" ---------------------------------------"); break;
    default: heading.Append(" ").Append(product).Append("  ------------------------"); break;
  }
  // The cut gives every heading the same width whatever the title's length; a long title or
  // product name loses the dashes and may itself be cut.
  return heading.Left(HeadingWidth);
}

STRING ArticleList(const STRINGARRAY& order, const STRINGARRAY& distributor) {
  STRING list("");
  for (int n = 0; n < CatalogueRows; ++n) {
    if (!IsOrderedRow(order, distributor, n)) continue;
    STRING article = Lookup(distributor, RowKey("ArtNo", n).Buffer);
    // Rows whose article number is missing, or is the "*" filler from the distributor defaults,
    // are left out.
    if (article.Buffer == nullptr || article == "*") continue;
    list.Append(article).Append("x").Append(Decimal(Quantity(order, n))).Append("x");
    list.Append(UnitPriceText(distributor, n)).Append(", ");
  }
  // Stripping commas and blanks from the right removes the last separator; with no rows the list
  // stays empty and OrderDocument writes no "=>" line.
  list.Strip('R', ", ");
  return list;
}

STRING ProductLines(const STRINGARRAY& order, const STRINGARRAY& distributor, const DOCUMENTINPUT& input) {
  STRING lines("");
  for (int n = 0; n < CatalogueRows; ++n) {
    if (!IsOrderedRow(order, distributor, n)) continue;
    const int q = Quantity(order, n);
    lines.Append(Indent);
    // %-4s holds the quantity and its "x"; %-30.29s pads the name to 30 but prints at most 29
    // characters, so at least one blank follows it; %6s right-aligns the amount.
    lines.AppendFormat("%-4s%-30.29s %6s\r\n", (Decimal(q) || "x").Buffer, Chars(ProductName(distributor, n)),
                       FormatAmount(LineAmount(order, distributor, n)).Buffer);
  }
  STRING currency = Text(distributor, "Currency");
  const ORDERAMOUNTS& a = input.Amounts;
  // All amount columns end at character 43: 2+4+30+1+6 for product and shipping lines, 2+28+1+12
  // for the rules, and 2+4+20+1+16 for subtotal and total.
  lines.Append(Indent).AppendFormat("%-28s %12s\r\n", "", "----------");
  lines.Append(Indent).AppendFormat("    %-20s %16s\r\n", TextToken(input.Texts, LANGSTR::AmountLabels, 0).Buffer,
                                    (currency || " " || Chars(a.Subtotal)).Buffer);
  lines.Append(Indent).AppendFormat("    %-30s %6s\r\n", TextToken(input.Texts, LANGSTR::AmountLabels, 1).Buffer,
                                    Chars(a.Shipping));
  lines.Append(Indent).AppendFormat("%-28s %12s\r\n", "", "==========");
  lines.Append(Indent).AppendFormat("    %-20s %16s\r\n", TextToken(input.Texts, LANGSTR::AmountLabels, 2).Buffer,
                                    (currency || " " || Chars(a.Total)).Buffer);
  return lines;
}

STRING OrderDocument(const STRINGARRAY& order, const STRINGARRAY& distributor, const DOCUMENTINPUT& input) {
  STRING doc("");
  doc.Append(SectionHeading(order, input.Texts, 0)).Append("\r\n  \r\n");
  AppendDistributor(doc, distributor);
  AppendSectionBreak(doc, order, input.Texts, 1);
  AppendCustomer(doc, order);
  AppendSectionBreak(doc, order, input.Texts, 2);
  doc.Append(ProductLines(order, distributor, input));
  doc.Append("  \r\n").Append(Indent).Append("     (").Append(input.Texts(LANGSTR::PriceRemark)).Append(" ");
  doc.Append(Text(distributor, "Currency")).Append(")\r\n  \r\n");
  STRING articles = ArticleList(order, distributor);
  // The article list and the licence reference get a line only when they are not empty.
  if (articles.StrLen > 0) doc.Append(Indent).Append("=> ").Append(articles).Append("\r\n");
  STRING licence = Text(order, "UserLicense");
  if (licence.StrLen > 0) doc.Append(Indent).Append("=> Ref: ").Append(licence).Append("\r\n");
  AppendSectionBreak(doc, order, input.Texts, 3);
  AppendPayment(doc, order, distributor, input);
  AppendComment(doc, order, input.Texts);
  return doc;
}

}  // namespace ORDER
