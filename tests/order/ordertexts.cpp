/*
 * Provides the short language texts, string conversion and list building that the order form's
 * tests share. Texts maps each LANGSTR id to a brief marker text, so an expectation shows which
 * text was used and where its placeholders went. Str turns a STRING into a std::string for
 * comparisons and keeps a null string distinct from an empty one. List builds a keyed list from
 * "key=value" lines for the functions that read order and distributor files.
 */
#include "tests/order/ordertexts.h"

#include "resources/langstrings.h"

namespace ordertest {

// Each rule message begins with a letter and a colon, and the "?" of RuleQuestion follows it, so a
// rule test can tell which rule fired. An id with no text here gives "<STR-ERR>", which shows up
// plainly in a failed expectation.
STRING Texts(int id) {
  switch (id) {
    case LANGSTR::RuleExcludes: return STRING("X:$PRODSOURCE-$PRODDEPEND");
    case LANGSTR::RuleRequires: return STRING("I:$PRODSOURCE-$PRODDEPEND");
    case LANGSTR::RuleNeedsOneOf: return STRING("D:$PRODSOURCE-$PRODDEPEND");
    case LANGSTR::RuleQuestion: return STRING("?");
    case LANGSTR::RuleOfferExpired: return STRING("T:$PRODSOURCE-$PRODDEPEND");
    case LANGSTR::RuleProductNotice: return STRING("U:$PRODSOURCE");
    case LANGSTR::RuleSpecialTerms: return STRING("S:$PRODSOURCE");
    case LANGSTR::AmountLabels: return STRING("Subtotal|Shipping|Total");
    case LANGSTR::PaymentMethodNames: return STRING("Visa|Mastercard|Transfer|Cash|Direct debit|Invoice");
    case LANGSTR::DocumentSectionTitles: return STRING("Supplier|Customer|Order|Payment|Comments");
    case LANGSTR::PriceRemark: return STRING("All prices in");
    case LANGSTR::OrderFileWord: return STRING("order");
    case LANGSTR::MailSubjectWords: return STRING("Order form|Order");
    case LANGSTR::OrderCaptionPrefix: return STRING("Order ");
    case LANGSTR::OrderClosingIssued: return STRING("Thanks for $PROGRAM");
    case LANGSTR::OrderClosingNotIssued: return STRING("No $PROGRAM yet");
    case LANGSTR::OrderWelcome1: return STRING("About $PROG.");
    case LANGSTR::OrderWelcome2: return STRING("Order $PROGRAM here.");
    case LANGSTR::OrderWelcome3: return STRING("Note one. ");
    case LANGSTR::OrderWelcome4: return STRING("Note two.");
    case LANGSTR::PriceListExpired1: return STRING("Old prices for $PROG. ");
    case LANGSTR::PriceListExpired2: return STRING("See the Web.");
    case LANGSTR::TransferNotice: return STRING("Transfer to:");
    case LANGSTR::OperationNames: return STRING("Sending|Printing|Saving");
    case LANGSTR::OperationSucceeded: return STRING("$OPERATION done.");
    case LANGSTR::OperationFailed: return STRING("$OPERATION failed.");
    case LANGSTR::PriceMalformed: return STRING("$FILE:$KEY=$VALUE!");
    case LANGSTR::ExpireMalformed: return STRING("$FILE:$KEY=$VALUE?");
    default: return STRING("<STR-ERR>");
  }
}

// Copies StrLen bytes from Buffer. A null Buffer gives "<null>", so a value never computed, such
// as TotalText after PageAgain, differs from an empty "".
std::string Str(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer, s.StrLen) : "<null>"; }

// The whole text goes to STRINGARRAY as one STRING; the tests feed it lines ending in "\n" or
// "\r\n".
STRINGARRAY List(const char* text) { return STRINGARRAY(STRING(text)); }

}  // namespace ordertest
