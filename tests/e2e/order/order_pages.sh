#!/usr/bin/env bash
# Every page of the order form in English, German, French and Hungarian (the
# locale of the Wine run chooses the language library), with screenshots: a
# run from the welcome page to the final page without any output, so the
# final page's thanks is empty; the output page says that a mail to this
# distributor (no certificate) is only obscured; order.cfg afterwards holds
# the customer's entries but no card.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-pages

run_pages() { # output name, code page, product name of row 3, note of the welcome page, notice of the output page
  order_output "$1"
  drive pages.robot -D "MANUAL=$3"
  iconv -f "$2" -t UTF-8 "$OUT/welcome.txt" | grep -F "$4" >/dev/null || fail "$1: the welcome page lacks \"$4\""
  iconv -f "$2" -t UTF-8 "$OUT/output.txt" | grep -F "$5" >/dev/null ||
    fail "$1: the output page does not say that a mail to this distributor is only obscured"
  grep -q '^  Static id=202 ""' "$OUT/final.txt" || { cat "$OUT/final.txt"; fail "$1: thanks without an order"; }
  grep -q '^UserName=Ann Smith' "$DIST/order.cfg" || fail "$1: order.cfg lost the name"
  ! grep -qi '^UserPay\(Creditcard\|Exp\)=' "$DIST/order.cfg" || fail "$1: order.cfg keeps the card"
}

nbsp=$(printf '\302\240')
run_pages order_pages CP1252 "Printed manual" "Please note: Your details stay on this computer" \
  "only obscured, not protected"
ok "every page in English; no thanks without an order; order.cfg without the card"
LC_ALL=de_DE.UTF-8 run_pages order_pages_german CP1252 "Gedrucktes Handbuch" "Bitte beachten Sie: " \
  "nur verschleiert, nicht geschützt"
ok "every page in German"
LC_ALL=fr_FR.UTF-8 run_pages order_pages_french CP1252 "Manuel imprimé" "Remarque$nbsp: " "seulement masqué, pas protégé"
ok "every page in French"
LC_ALL=hu_HU.UTF-8 run_pages order_pages_hungarian CP1250 "Nyomtatott kézikönyv" "Figyelem: " "csak el van rejtve"
ok "every page in Hungarian"
