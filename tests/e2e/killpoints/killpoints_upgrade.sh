#!/usr/bin/env bash
# The sample's upgrade from 2.0 to 2.1 (/SILENT) stopped at spread points
# (every point with HALVIX_KILLPOINTS_ALL=1) by the stop build, each time
# from the installed 2.0: after the recovery that the next start of the
# system runs, the machine is 2.0 as it was or 2.1 as an upgrade leaves it,
# files with their bytes, attributes and times, registry values and
# shortcuts.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/killpoints/lib.sh"
fresh_prefix killpoints-upgrade
test_output killpoints_upgrade

stop_dist "$OUT/dist-2.0" 2.0
(cd "$DIST" && win ./setup.exe /SILENT </dev/null >"$OUT/install.out" 2>&1) || fail "2.0 not installed: $?"
snapshot before
save_state before
ok "2.0 installed"

stop_dist "$OUT/dist-2.1" 2.1
upgrade="\"$(winpath "$DIST/setup.exe")\" /SILENT"
since=$(now)
count_calls first "$upgrade"
[ "$CODE" = 0 ] || fail "the upgrade to 2.1 without a stop: exit code $CODE"
snapshot after "$since"
! same_as before "$OUT/after.txt" || fail "the upgrade changed nothing"
ok "2.0 upgraded to 2.1 without a stop: $CALLS calls"

checked=0
for n in $(points "$CALLS"); do
  restore_state before
  since=$(now)
  run_stopped "$n" "$upgrade"
  [ "$CODE" = "$STOPPED" ] || fail "call $n of $CALLS: the run was not stopped (exit code $CODE)"
  recover
  snapshot point "$since"
  before_or_after "stopped at call $n of $CALLS"
  checked=$((checked + 1))
done
ok "$checked points of $CALLS: 2.0 or 2.1 after each"
