#!/usr/bin/env bash
# The sample's removal (/SILENT, the record's QuietUninstallString) stopped
# at spread points of its second pass, the one that removes (every point
# with HALVIX_KILLPOINTS_ALL=1), each time from the installed 2.1: after the
# recovery that the next start of the system runs, the product is installed
# as it was or removed as a removal leaves it.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/killpoints/lib.sh"
fresh_prefix killpoints-removal
test_output killpoints_removal
export HALVIX_STOP_SECOND_PASS=1

stop_dist "$OUT/dist" 2.1
(cd "$DIST" && win ./setup.exe /SILENT </dev/null >"$OUT/install.out" 2>&1) || fail "2.1 not installed: $?"
quiet=$(record_value QuietUninstallString)
[ -n "$quiet" ] || fail "no QuietUninstallString"
snapshot before
save_state before
ok "2.1 installed"

since=$(now)
count_calls final "$quiet"
[ "$CODE" = 0 ] || fail "the removal without a stop: exit code $CODE"
snapshot after "$since"
! same_as before "$OUT/after.txt" || fail "the removal changed nothing"
ok "removed without a stop: $CALLS calls in the second pass"

checked=0
for n in $(points "$CALLS"); do
  restore_state before
  since=$(now)
  run_stopped "$n" "$quiet"
  # 3: stopped before it handed its result back; 0: after.
  [ "$CODE" = 3 ] || [ "$CODE" = 0 ] || fail "call $n of $CALLS: the first pass's exit code $CODE"
  recover
  snapshot point "$since"
  before_or_after "stopped at call $n of $CALLS"
  checked=$((checked + 1))
done
ok "$checked points of $CALLS: installed or removed after each"
