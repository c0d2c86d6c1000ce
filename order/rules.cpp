#include "order/rules.h"

#include "foundation/log.h"
#include "order/amounts.h"
#include "order/orderdata.h"
#include "resources/langstrings.h"
#include "foundation/texttools.h"

namespace ORDER {

namespace {

// Rule "T": the argument is a date of exactly ten characters with "-" as
// fifth and eighth character; anything else is skipped.
bool IsRuleDate(const STRING& date) { return date.StrLen == 10 && date.Buffer[4] == '-' && date.Buffer[7] == '-'; }

// One rule's verdict: the message id (0 for none) and the product named.
struct VERDICT {
  int MessageId;
  STRING Depend;
};

class RULECHECK {
 public:
  RULECHECK(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& today)
      : Order(order), Distributor(distributor), Today(today) {}

  VERDICT Evaluate(const STRING& rule) {
    const char letter = rule.StrLen > 0 ? rule.Buffer[0] : 0;
    STRING argument = rule.Mid(1);
    switch (letter) {
      case '*': return {0, STRING()};
      case 'D': return NeedsOneOf(rule);
      case 'I': {
        int k = StrAtoi(argument.Buffer);
        return {Quantity(Order, k) == 0 ? LANGSTR::RuleRequires : 0, ProductName(Distributor, k)};
      }
      case 'X': {
        int k = StrAtoi(argument.Buffer);
        return {Quantity(Order, k) >= 1 ? LANGSTR::RuleExcludes : 0, ProductName(Distributor, k)};
      }
      case 'S':
        if (SpecialTermsShown) return {0, STRING()};
        SpecialTermsShown = true;
        return {LANGSTR::RuleSpecialTerms, STRING()};
      case 'T':
        if (!IsRuleDate(argument)) return {0, STRING()};
        return {StrICmp(Today.Buffer, argument.Buffer) > 0 ? LANGSTR::RuleOfferExpired : 0, STRING("")};
      case 'U': return {LANGSTR::RuleProductNotice, STRING()};
      default:
        ReportAssertion(0, "FALSE", __FILE__, __LINE__, rule.Buffer, 0);
        return {0, STRING()};
    }
  }

 private:
  // "D" followed by row numbers separated by ";" (every leading "D" goes).
  VERDICT NeedsOneOf(const STRING& rule) {
    STRING rows = rule;
    rows.Strip('L', "D");
    bool anyOrdered = false;
    int last = -1;
    for (int i = 0;; ++i) {
      STRING row = rows.Token(i, ";");
      if (row.Buffer == nullptr) break;
      last = StrAtoi(row.Buffer);
      if (Quantity(Order, last) > 0) anyOrdered = true;
    }
    return {anyOrdered ? 0 : LANGSTR::RuleNeedsOneOf, ProductName(Distributor, last)};
  }

  const STRINGARRAY& Order;
  const STRINGARRAY& Distributor;
  const STRING& Today;
  bool SpecialTermsShown = false;
};

}  // namespace

STRING RuleMessage(TEXTSOURCE texts, int messageId, const STRING& source, const STRING& depend) {
  STRING text = texts(messageId) || texts(LANGSTR::RuleQuestion);
  const PLACEHOLDER p[] = {{"$PRODSOURCE", source.Buffer}, {"$PRODDEPEND", depend.Buffer}};
  return ReplacePlaceholders(text, p, 2);
}

bool CheckOrderRules(const STRINGARRAY& order, const STRINGARRAY& distributor, TEXTSOURCE texts,
                     const STRING& today, RULEQUESTION ask, void* user) {
  RULECHECK check(order, distributor, today);
  for (int n = 0; n < CatalogueRows; ++n) {
    if (Quantity(order, n) == 0) continue;
    // A row with a malformed price cannot be ordered, nor its quantity
    // changed: asking to correct its rules would ask the impossible.
    if (IsOfferedRow(distributor, n) && !IsOrderableRow(distributor, n)) continue;
    STRING rules = Lookup(distributor, RowKey("Rule", n).Buffer);
    if (rules.Buffer == nullptr) continue;
    DYNARRAY tokens(rules, "|");
    for (int i = 0; i < tokens.Count(); ++i) {
      VERDICT verdict = check.Evaluate(*tokens.ItemAt(i));
      if (verdict.MessageId == 0) continue;
      STRING message = RuleMessage(texts, verdict.MessageId, ProductName(distributor, n), verdict.Depend);
      if (ask(user, message)) return true;
    }
  }
  return false;
}

}  // namespace ORDER
