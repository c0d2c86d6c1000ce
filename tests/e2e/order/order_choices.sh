#!/usr/bin/env bash
# The choices of the order form and their consequences (choices.robot): a
# rule answered Yes, bank debit and transfer offered by the distributor,
# Back and Next keeping every value, no mail for bank debit; the document
# then carries the German bank-debit form with the customer's account.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-choices
order_output order_choices
drive choices.robot
doc=$(iconv -f CP1252 -t UTF-8 "$OUT/document.txt")
for want in 'E I N Z U G S E R M Ä C H T I G U N G' 'Konto: DE12 3456' 'Bank:  First Bank' ' 73.00 EUR bei Fälligkeit'; do
  grep -F "$want" <<<"$doc" >/dev/null || { echo "$doc"; fail "the document lacks '$want'"; }
done
ok "a rule answered Yes, the payment choices, Back and Next keep the values, no mail for bank debit"
