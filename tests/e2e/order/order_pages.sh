#!/usr/bin/env bash
# Every page of the order form in English and in German (thread locale
# 0x407), with screenshots: a run from the welcome page to the final page
# without any output, so the final page's thanks is empty; order.cfg
# afterwards holds the customer's entries but no card.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-pages

run_pages() { # output name, product name of row 3, note of the welcome page
  order_output "$1"
  drive pages.robot -D "MANUAL=$2"
  iconv -f CP1252 -t UTF-8 "$OUT/welcome.txt" | grep -F "$3" >/dev/null || fail "$1: the welcome page lacks \"$3\""
  grep -q '^  Static id=202 ""' "$OUT/final.txt" || { cat "$OUT/final.txt"; fail "$1: thanks without an order"; }
  grep -q '^UserName=Ann Smith' "$DIST/order.cfg" || fail "$1: order.cfg lost the name"
  ! grep -qi '^UserPay\(Creditcard\|Exp\)=' "$DIST/order.cfg" || fail "$1: order.cfg keeps the card"
}

run_pages order_pages "Printed manual" "Please note: Your details stay on this computer"
ok "every page in English; no thanks without an order; order.cfg without the card"
LC_ALL=de_DE.UTF-8 run_pages order_pages_german "Gedrucktes Handbuch" "Bitte beachten Sie: "
ok "every page in German"
