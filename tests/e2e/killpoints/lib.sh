# Helpers of the kill-point tests, over those of the uninstaller's tests
# (tests/e2e/uninstall/lib.sh). Each test owns its prefix and stops and
# starts that prefix's wineserver: a stopped server has written the registry
# out, which the snapshots read and the restores put back.
#
#   version_dist DIR VERSION the sample distribution in DIR as VERSION; 2.1
#                            also changes two files and adds one, so that an
#                            upgrade replaces files and makes new ones
#   stop_dist DIR VERSION    the same with the stop build (setup_stop.exe) as
#                            its setup.exe
#   snapshot NAME [SINCE]    the prefix's state (snapshot.py) into
#                            $OUT/NAME.txt; a file modified at or after SINCE
#                            (seconds since the epoch, with fraction) shows
#                            "mtime=new", so that a run's freshly written
#                            files compare with another run's
#   save_state NAME          the prefix's changeable parts kept aside
#   restore_state NAME       and put back
#   run_line LINE            run the Windows command line LINE from DIST as
#                            the system would (runcmd); its exit code in CODE
#   run_stopped N LINE       the same with the stop armed at call N
#                            (HALVIX_STOP_AT_CALL); CODE is STOPPED when the
#                            run was stopped there
#   count_calls PASS LINE    run LINE unarmed; the number of calls of its
#                            PASS ("first" or "final") in CALLS
#   recover                  what the system does at the next start: each
#                            RunOnce value that names /RECOVER read back with
#                            "wine reg query", deleted and run (runcmd);
#                            then DIST's setup.exe /RECOVER, as any later
#                            start of ours recovers
#   points COUNT             the call numbers to stop at, one a line: all of
#                            1..COUNT with HALVIX_KILLPOINTS_ALL=1, else
#                            KILLPOINTS_SAMPLE (30) of them spread with a
#                            fixed seed, the first and the last among them;
#                            KILLPOINTS_AT=N,M... those calls only
#   same_as NAME FILE        FILE equals $OUT/NAME.txt
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"

KHERE=$HALVIX_SOURCE/tests/e2e/killpoints
STOPPED=77
RUNONCE='HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce'
# The parts of the prefix a run may change; the rest (the Windows folder's
# system files) no run of ours touches.
CHANGEABLE=("drive_c/Program Files" "drive_c/ProgramData" "drive_c/users" "drive_c/windows/temp"
  system.reg user.reg userdef.reg)

stop_dist() { # dir version
  version_dist "$@"
  cp "$HALVIX_BUILD/tests/e2e/setup_stop.exe" "$DIST/setup.exe" || fail "no stop build of setup.exe"
}

version_dist() { # dir version
  DIST=$1
  dist "$DIST"
  cfg_del "$DIST" WelcomeWarning
  cfg_set "$DIST" AppVersion "$2"
  [ "$2" != 2.1 ] || python3 - "$DIST/setup.fil" <<'PY' || fail "cannot make version 2.1 of setup.fil"
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as old:
    members = [(info, old.read(info)) for info in old.infolist()]
changed = {"readme.txt": b"Quillpad 2.1\r\n", "help/index.htm": b"<html><body>Quillpad 2.1</body></html>\r\n"}
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as new:
    for info, data in members:
        if info.filename in changed:
            info = zipfile.ZipInfo(info.filename, (2025, 6, 1, 12, 0, 0))
            data = changed[info.filename]
        new.writestr(info, data, zipfile.ZIP_DEFLATED if data else zipfile.ZIP_STORED)
    new.writestr(zipfile.ZipInfo("help/whatsnew21.htm", (2025, 6, 1, 12, 0, 0)), b"<html>new in 2.1</html>\r\n",
                 zipfile.ZIP_DEFLATED)
PY
}

# True while a setup.exe of this prefix runs (a second pass deletes the
# first pass's files after that has ended).
setup_running() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = setup.exe ] || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

setup_ended() {
  local tries=0
  while setup_running; do
    [ $((tries += 1)) -le 300 ] || fail "setup.exe still runs 30 s after the run"
    sleep 0.1
  done
}

server_down() {
  setup_ended
  "$HALVIX_MACHINE" end "$WINEPREFIX"
}
server_up() { "$HALVIX_MACHINE" serve "$WINEPREFIX" || fail "no wineserver for $WINEPREFIX"; }

snapshot() { # name [since]
  server_down
  python3 "$KHERE/snapshot.py" "$WINEPREFIX" ${2:+--since "$2"} >"$OUT/$1.txt" || fail "snapshot $1"
  server_up
}

save_state() { # name
  local part
  server_down
  rm -rf "$OUT/state-$1"
  for part in "${CHANGEABLE[@]}"; do
    mkdir -p "$OUT/state-$1/$(dirname "$part")" &&
      cp -a "$WINEPREFIX/$part" "$OUT/state-$1/$part" || fail "cannot keep $part aside"
  done
  server_up
}

restore_state() { # name
  local part
  server_down
  for part in "${CHANGEABLE[@]}"; do
    rm -rf "${WINEPREFIX:?}/$part" && cp -a "$OUT/state-$1/$part" "$WINEPREFIX/$part" || fail "cannot put $part back"
  done
  server_up
}

now() { date +%s.%N; }

# A Windows command line run as the system runs it (runcmd), from DIST.
run_line() { # command-line
  printf '%s' "$1" >"$OUT/command.txt"
  (cd "$DIST" && timeout 120 "$HALVIX_WINE" "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/command.txt")" \
    </dev/null >"$OUT/run.out" 2>&1)
  CODE=$?
  [ "$CODE" != 124 ] || fail "$1 has not ended within 120 s"
}

run_stopped() { # n command-line
  HALVIX_STOP_AT_CALL=$1 run_line "$2"
}

count_calls() { # pass command-line
  rm -f "$OUT/calls.txt"
  HALVIX_CALL_COUNT=$(winpath "$OUT/calls.txt") run_line "$2"
  setup_ended
  CALLS=$(tr -d '\r' <"$OUT/calls.txt" 2>/dev/null | sed -n "s/^$1 //p" | tail -1)
  [ -n "$CALLS" ] && [ "$CALLS" -gt 0 ] || fail "$2: no count of the $1 pass's calls"
}

recover() {
  local name data
  RECOVER_CODE=none
  while IFS= read -r line; do
    name=$(sed -n 's/^    \(.*\)    REG_[A-Z_]*    .*$/\1/p' <<<"$line")
    data=$(sed -n 's/^    .*    REG_[A-Z_]*    //p' <<<"$line")
    [ -n "$name" ] && grep -qi '/RECOVER' <<<"$data" || continue
    win reg delete "$RUNONCE" /v "$name" /f >/dev/null 2>&1 || fail "cannot take the RunOnce value $name"
    printf '%s' "$data" >"$OUT/recover.txt"
    win "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/recover.txt")" >"$OUT/recover.out" 2>&1
    RECOVER_CODE=$?
  done < <(win reg query "$RUNONCE" 2>/dev/null | tr -d '\r')
  # Then the next start of a setup.exe of ours, which finishes a commit
  # whose clean-up was cut short (its RunOnce value goes first).
  recover_start || recover_start
}

# DIST's setup.exe /RECOVER, logging; false when it did not end with 0, the
# output and the log shown. False only once when Wine did not start the
# program at all (no log): that is Wine's, the program is then started again.
recover_start() {
  local log=$OUT/recover.log code
  rm -f "$log"
  (cd "$DIST" && "$HALVIX_WINE" ./setup.exe /RECOVER "/LOG=$(winpath "$log")" </dev/null >>"$OUT/recover.out" 2>&1)
  code=$?
  [ "$code" = 0 ] && return 0
  echo "setup.exe /RECOVER: exit code $code; its output and log:"
  tail -n 40 "$OUT/recover.out" "$log" 2>/dev/null
  if [ ! -s "$log" ] && [ -z "${RECOVER_RESTARTED:-}" ]; then
    RECOVER_RESTARTED=1
    echo "setup.exe /RECOVER did not start (no log): started again"
    return 1
  fi
  fail "setup.exe /RECOVER: exit code $code"
}

points() { # count
  python3 - "$1" "${HALVIX_KILLPOINTS_ALL:-}" "${KILLPOINTS_SAMPLE:-30}" "${KILLPOINTS_AT:-}" <<'PY'
import random, sys
count, every, sample = int(sys.argv[1]), sys.argv[2] == "1", int(sys.argv[3])
if sys.argv[4]:
    chosen = [int(n) for n in sys.argv[4].split(",")]
elif every or count <= sample:
    chosen = range(1, count + 1)
else:
    chosen = sorted({1, count} | set(random.Random(20261213).sample(range(2, count), sample - 2)))
print("\n".join(map(str, chosen)))
PY
}

same_as() { # name file
  cmp -s "$OUT/$1.txt" "$2"
}

# The state after a stop and its recovery is the one before or the one
# after; else the differences are kept and the test fails with what.
before_or_after() { # what
  same_as before "$OUT/point.txt" && return 0
  same_as after "$OUT/point.txt" && return 0
  local name=${1// /-}
  diff "$OUT/before.txt" "$OUT/point.txt" >"$OUT/$name-vs-before.diff"
  diff "$OUT/after.txt" "$OUT/point.txt" >"$OUT/$name-vs-after.diff"
  # What the recovery left of journals, for a look.
  cp -r "$WINEPREFIX/drive_c/windows/temp" "$OUT/$name-temp" 2>/dev/null
  cp "$OUT/recover.out" "$OUT/$name-recover.out" 2>/dev/null
  fail "$1, recovered (exit code $RECOVER_CODE): neither the state before nor the one after ($OUT/$name-vs-*.diff)"
}
