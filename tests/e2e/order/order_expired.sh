#!/usr/bin/env bash
# Expire yesterday and today (expired.robot): an expired price list is said
# on the products page and noted on the output page; a price list that ends
# today is still valid. The vendor's price page is not opened for real: the
# test turns Wine's browser off.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-expired
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winebrowser.exe=d"

run_expiry() { # output name, Expire, robot step for the notice
  order_output "$1"
  sed -i "s/^Expire=.*/Expire=$2/" "$DIST/order.cfg"
  sed "s|^# NOTICE:.*|$3|" "$HERE/expired.robot" >"$OUT/expired.robot"
  robot -D "DIST=$(winpath "$DIST")" -D "OUT=$(winpath "$OUT")" "$(winpath "$OUT/expired.robot")" \
    </dev/null >"$OUT/robot.out" 2>"$OUT/robot.err" || { cat "$OUT/robot.err"; fail "$1"; }
}

run_expiry order_expired "$(date -d yesterday +%F)" 'answer ok title=Quillpad contains="no longer valid"'
grep -q 'Static id=201 "The prices of Quillpad may have changed.*visible' "$OUT/output.txt" ||
  { cat "$OUT/output.txt"; fail "the output page's notice of the expired price list"; }
ok "Expire yesterday: the notice on the products page and on the output page"

# (A run that crosses midnight saw two days: it runs again, within one.)
today=$(date +%F)
run_expiry order_expires_today "$today" 'echo no notice'
if [ "$(date +%F)" != "$today" ]; then
  today=$(date +%F)
  run_expiry order_expires_today "$today" 'echo no notice'
  [ "$(date +%F)" = "$today" ] || fail "the day changed twice during a run"
fi
grep -q 'Static id=201 "The prices of $PROG may have changed.*hidden' "$OUT/output.txt" ||
  { cat "$OUT/output.txt"; fail "a notice for a price list that ends today"; }
ok "Expire today: still valid"
