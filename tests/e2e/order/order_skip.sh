#!/usr/bin/env bash
# An order.cfg with a single distributor: the choice is passed over in both
# directions and that distributor's file is the one loaded (skip.robot); a
# cancelled order is saved too, as DefaultDistributor shows.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
fresh_prefix order-skip
order_output order_skip
sed -i 's/^Distributor=.*/Distributor=korvexch.dis;Korvex Schweiz/; /^DefaultDistributor=/d' "$DIST/order.cfg"
drive skip.robot
grep -q 'Button id=101 .* hidden' "$OUT/distributor.txt" || { cat "$OUT/distributor.txt"; fail "the web button of a distributor without OrderURL"; }
grep -q '^DefaultDistributor=korvexch.dis' "$DIST/order.cfg" || { cat "$DIST/order.cfg"; fail "DefaultDistributor"; }
ok "a single distributor: passed over both ways, its file loaded, no web button"
