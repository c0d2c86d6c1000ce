/*
 * Fills the bank-debit authorisation template with the customer's address, the distributor's text,
 * the account, the bank, the date and the amount. The document composer calls BankDebitForm for
 * payment by direct debit and appends its result after the account line. Every value is first
 * built as a string of its own, and the template then gets a single replacement pass.
 */
#include "order/bankdebit.h"

#include <initializer_list>

#include "order/orderdata.h"
#include "foundation/texttools.h"

namespace ORDER {

// Each line ends in CR LF and blank lines hold a single blank, as in the rest of the document; the
// \x escapes are single bytes of that code page, so the array must keep its encoding.
const char BankDebitTemplate[] =
    "\f \r\n"
    " \r\n"
    " \r\n"
    "     E I N Z U G S E R M \xC4 C H T I G U N G\r\n"
    " \r\n"
    " \r\n"
    "Von:\r\n"
    "$USER\r\n"
    " \r\n"
    " \r\n"
    " \r\n"
    "An:\r\n"
    "$DISTRIBUTOR\r\n"
    " \r\n"
    " \r\n"
    " \r\n"
    "Hiermit erm\xE4" "chtige ich Sie widerruflich, den von\r\n"
    "mir zu entrichtenden Betrag einmalig in H\xF6he von\r\n"
    "$TOTAL bei F\xE4lligkeit durch Lastschrift\r\n"
    "von meinem unten angegebenen Girokonto einzuziehen.\r\n"
    "F\xE4llig ist er ab dem Tag, an dem mir die\r\n"
    "Registrierung oder das Programm versandt wird.\r\n"
    " \r\n"
    " \r\n"
    " \r\n"
    "Konto: $ACCOUNT\r\n"
    "Bank:  $BANK\r\n"
    " \r\n"
    " \r\n"
    "Wenn mein Konto die erforderliche Deckung nicht\r\n"
    "aufweist, ist das kontof\xFChrende Kreditinstitut\r\n"
    "nicht verpflichtet, die Lastschrift einzul\xF6sen.\r\n"
    " \r\n"
    "Teileinl\xF6sungen erfolgen nicht.\r\n"
    " \r\n"
    " \r\n"
    "$DATE\r\n"
    "_________________________________________________\r\n"
    "(Ort und Unterschrift des Kontoinhabers)\r\n";

STRING BankDebitForm(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& total,
                     const STRING& dateISO) {
  STRING user("");
  for (const char* key : {"UserName", "UserAddress1", "UserAddress2", "UserCity", "UserCountry"})
    user.Append(Text(order, key)).Append("\r\n");
  // The distributor's lines end in LF in its file; the form's lines in CR LF.
  STRING distributorText = Text(distributor, "Distributor");
  // Removing every CR before widening LF keeps an existing CR LF from turning into CR CR LF.
  distributorText.Replace("\r", "");
  distributorText.Replace("\n", "\r\n");
  STRING account = Text(order, "UserPayAccount");
  STRING bank = Text(order, "UserPayBank");
  // A null total counts as empty, so the amount becomes a blank and the currency rather than
  // reading a null buffer.
  STRING amount = (total.Buffer != nullptr ? total : STRING("")) || " " || Text(distributor, "Currency");
  // One pass: what is put in is never searched for placeholders again.
  const PLACEHOLDER p[] = {
      {"$USER", user.Buffer},   {"$DISTRIBUTOR", distributorText.Buffer},
      {"$ACCOUNT", account.Buffer}, {"$BANK", bank.Buffer},
      {"$DATE", dateISO.Buffer}, {"$TOTAL", amount.Buffer},
  };
  // The count 6 must match the entries of p; their buffers stay valid because the strings live
  // until this call returns.
  return ReplacePlaceholders(STRING(BankDebitTemplate), p, 6);
}

}  // namespace ORDER
