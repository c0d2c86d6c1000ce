#!/usr/bin/env bash
# The real setup.exe's upgrade of the sample from 2.0 to 2.1 (/SILENT)
# killed by SIGKILL, the Unix process of that run by its id, at random
# moments (KILLPOINTS_KILLS, 30, spread over the run's length with a fixed
# seed; HALVIX_KILLPOINTS_SEED for another), each time from the installed
# 2.0; then the RunOnce command the installer registered, read back with
# "wine reg query" and run as the system runs it at its next start: the
# machine is 2.0 as it was or 2.1 as the upgrade leaves it.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/killpoints/lib.sh"
fresh_prefix killpoints-signal
test_output killpoints_signal

version_dist "$OUT/dist-2.0" 2.0
(cd "$DIST" && win ./setup.exe /SILENT </dev/null >"$OUT/install.out" 2>&1) || fail "2.0 not installed: $?"
snapshot before
save_state before
ok "2.0 installed"

version_dist "$OUT/dist-2.1" 2.1
started=$(now)
(cd "$DIST" && win ./setup.exe /SILENT </dev/null >"$OUT/run.out" 2>&1) || fail "the upgrade without a kill: exit code $?"
length=$(python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$started" "$(now)")
snapshot after "$started"
! same_as before "$OUT/after.txt" || fail "the upgrade changed nothing"
ok "2.0 upgraded to 2.1 without a kill in $length s"

delays=$(python3 -c "
import random, sys
r = random.Random(int(sys.argv[3]))
print('\n'.join('%.3f' % r.uniform(0, float(sys.argv[1]) * 1.1) for _ in range(int(sys.argv[2]))))" \
  "$length" "${KILLPOINTS_KILLS:-30}" "${HALVIX_KILLPOINTS_SEED:-1213}")
killed=0
for delay in $delays; do
  restore_state before
  since=$(now)
  (cd "$DIST" && exec "$HALVIX_WINE" ./setup.exe /SILENT </dev/null >"$OUT/run.out" 2>&1) &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ $? != 137 ] || killed=$((killed + 1))
  recover
  snapshot point "$since"
  before_or_after "killed after $delay s"
done
[ "$killed" -ge $(( ${KILLPOINTS_KILLS:-30} / 2 )) ] || fail "only $killed of the runs were still running when killed"
ok "$killed runs killed mid-way (of ${KILLPOINTS_KILLS:-30}): 2.0 or 2.1 after each"
