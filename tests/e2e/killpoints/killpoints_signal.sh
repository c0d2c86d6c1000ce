#!/usr/bin/env bash
# The real setup.exe's upgrade of the sample from 2.0 to 2.1 (/SILENT)
# killed by SIGKILL, the Unix process of that run by its id, at random
# moments, each time from the installed 2.0; then the RunOnce command the
# installer registered, read back with "wine reg query" and run as the
# system runs it at its next start: the machine is 2.0 as it was or 2.1 as
# the upgrade leaves it.
#
# The moments are fractions of the run's length (a fixed seed;
# HALVIX_KILLPOINTS_SEED for another), and the length is the machine's of
# the moment: measured by a run without a kill, and measured again by any
# run that ends before its kill (the machine got faster), which must then
# leave 2.1 exactly. Runs go on until KILLPOINTS_KILLS (30) were killed
# while running, at most three times as many runs in all.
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

kills=${KILLPOINTS_KILLS:-30}
fractions=$(python3 -c "
import random, sys
r = random.Random(int(sys.argv[2]))
print('\n'.join('%.4f' % r.uniform(0, 1.05) for _ in range(3 * int(sys.argv[1]))))" \
  "$kills" "${HALVIX_KILLPOINTS_SEED:-1213}")
killed=0
ended=0
for fraction in $fractions; do
  [ "$killed" -lt "$kills" ] || break
  restore_state before
  delay=$(python3 -c "import sys; print('%.3f' % (float(sys.argv[1]) * float(sys.argv[2])))" "$fraction" "$length")
  since=$(now)
  (cd "$DIST" && exec "$HALVIX_WINE" ./setup.exe /SILENT </dev/null >"$OUT/run.out" 2>&1) &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  if [ "$status" = 137 ]; then
    killed=$((killed + 1))
    recover
    snapshot point "$since"
    before_or_after "killed after $delay s"
    continue
  fi
  # Ended before its kill: a whole run, and the length of today's runs.
  [ "$status" = 0 ] || fail "a run that ended before its kill after $delay s: exit code $status"
  length=$(python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$since" "$(now)")
  ended=$((ended + 1))
  recover
  snapshot point "$since"
  if ! same_as after "$OUT/point.txt"; then
    before_or_after "ended before its kill after $delay s"  # keeps the differences when it is neither
    fail "a run that ended before its kill after $delay s left the state before"
  fi
done
[ "$killed" -ge "$kills" ] || fail "only $killed runs were still running when killed ($ended ended before)"
ok "$killed runs killed mid-way, $ended ended before their kill: 2.0 or 2.1 after each"
