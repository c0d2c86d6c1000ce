#!/usr/bin/env bash
# Malformed values of the order files, in English, German, French and
# Hungarian (faults.robot): Expire "31.12.2099", Price1 "209,00|9" and
# Amt0 "65537". Each message names the file and the key with its text, in
# the language of the run; the row with the malformed price cannot be
# ordered; the quantity shows as 999, and emptied it is 0 in the amounts and
# in order.cfg; order.cfg keeps the file's Expire. The
# vendor's price page is not opened for real: Wine's browser is off.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-faults
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winebrowser.exe=d"

run_faults() { # output name
  order_output "$1"
  sed -i -e 's/^Expire=.*/Expire=31.12.2099/' -e 's/^DefaultDistributor=.*/DefaultDistributor=korvexch.dis/' \
    "$DIST/order.cfg"
  printf 'Amt0=65537\n' >>"$DIST/order.cfg"
  sed -i 's/^Price1=.*/Price1=209,00|9/' "$DIST/korvexch.dis"
  drive faults.robot
  grep -q '^Amt0=0' "$DIST/order.cfg" || fail "$1: the emptied quantity is not 0"
  grep -q '^Expire=31.12.2099' "$DIST/order.cfg" || fail "$1: the file's Expire was changed"
}

run_faults order_faults
ok "English: malformed Expire and price said, the row not orderable, the quantity clamped"
LC_ALL=de_DE.UTF-8 run_faults order_faults_german
ok "German"
LC_ALL=fr_FR.UTF-8 run_faults order_faults_french
ok "French"
LC_ALL=hu_HU.UTF-8 run_faults order_faults_hungarian
ok "Hungarian"
