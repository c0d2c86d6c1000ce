# Helpers of the install wizard's end-to-end tests: a copy of the sample
# distribution to install from, setup.cfg edits, the robot, the registry
# and the files the install leaves behind.
#
#   test_output NAME         the test's output folder OUT; the prefix's
#                            profile folders made its own (own_profile), so
#                            that a test's shortcuts stay in its own prefix
#   dist DIR                 copy the sample distribution into DIR
#   cfg_set DIR KEY VALUE    set KEY of DIR/setup.cfg (VALUE as the file has it)
#   cfg_del DIR KEY          remove KEY (and its language variants)
#   hook DIR                 the recording hook library as DIR/SETUPHOOK.dll;
#                            its record goes to DIR/hookcalls.txt
#   drive SCRIPT [-D N=V]... run a robot script of this folder with DIST, WALK
#                            (samples/walk, the steps between the pages) and
#                            OUT (the test's output folder) defined
#   record [KEY]             "wine reg query" of the uninstall record of KEY
#                            (default Quillpad2), without CRs
#   record_value NAME [KEY]  one value of it
#   record_values [KEY]      how many values it holds (0 also when the key is
#                            missing, as after a cancelled first install)
#   hook_calls DIR           the hook record with handles made symbolic
#   shown_windows            the window trees of every visible top-level
#                            window (the robot's dump-all); returns non-zero,
#                            with the reason on stderr, when there is no dump
#   silent_run PROGRAM [ARG]...
#                            run a Windows program from DIST as a script would,
#                            standard input open and never written, its exit
#                            code in CODE; fails when a top-level window showed
#                            while it ran (windowwatch, a window-event hook for
#                            the whole run) or is left after it, or when it
#                            has not ended within SILENT_LIMIT seconds (120)
. "$HALVIX_SOURCE/tests/wine/lib.sh"

SAMPLE=$HALVIX_BUILD/sample
HERE=$HALVIX_SOURCE/tests/e2e/install
WALK=$HALVIX_SOURCE/samples/walk
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# A folder of this test's own, kept after the run for a look.
test_output() { # name
  own_profile "$WINEPREFIX"
  OUT=$HALVIX_BUILD/e2e/$1
  rm -rf "$OUT"; mkdir -p "$OUT" || fail "cannot make $OUT"
}

dist() { # dir
  rm -rf "$1"
  mkdir -p "$1" && cp -r "$SAMPLE/dist/." "$1/" || fail "cannot copy the sample distribution to $1"
}

cfg_set() { # dir key value
  cfg_del "$1" "$2"
  printf '%s=%s\n' "$2" "$3" >>"$1/setup.cfg" || fail "cannot set $2 in $1/setup.cfg"
}

cfg_del() { # dir key
  sed -i "/^$2\(\.[A-Z]*\)\?=/d" "$1/setup.cfg" || fail "cannot remove $2 from $1/setup.cfg"
}

hook() { # dir
  cp "$HALVIX_BUILD/tests/hooks/recordhook_both.dll" "$1/SETUPHOOK.dll" || fail "no recording hook library"
  export HALVIX_HOOK_RECORD
  HALVIX_HOOK_RECORD=$(winpath "$1/hookcalls.txt")
}

drive() { # script [robot args...]
  local script=$1; shift
  robot -D "DIST=$(winpath "$DIST")" -D "OUT=$(winpath "$OUT")" -D "WALK=$(winpath "$WALK")" "$@" \
    "$(winpath "$HERE/$script")" \
    >"$OUT/robot.out" 2>"$OUT/robot.err" || { cat "$OUT/robot.err"; fail "$script"; }
  ok "$script"
}

record() { # [key]
  win reg query "$UNINSTALL_KEY\\${1:-Quillpad2}" 2>/dev/null | tr -d '\r'
}

record_values() { # [key]
  record "${1:-}" | grep -c '    REG_' || true
}

record_value() { # name [key]
  record "${2:-}" | sed -n "s/^    $1    REG_SZ    //p"
}

# The hook record with handles made symbolic so that a run compares with an
# expected text: the frame F, a step's page PAGE (codes 4 and 5 of one step
# must name the same one), the copy page's progress bar BAR (codes 6 and 7
# the same, not a page), the page functions f1, f2 ... in their order of
# appearance, the address of SetupCfg CFG; a handle 0 (an unattended run
# has no window) stays 0. A broken rule adds a line that says so.
hook_calls() { # dir
  tr -d '\r' <"$1/hookcalls.txt" | python3 -c '
import re, sys
frames, funcs, step_page, bar = {}, {}, {}, set()
pages = set()
def name(table, prefix, v):
    if v == "0": return "0"
    return table.setdefault(v, prefix + str(len(table) + 1))
for line in sys.stdin:
    line = line.rstrip("\n")
    if line.startswith("attach "): line = "attach"
    m = re.match(r"NewSetupHook code=(\d+) value=(-?\d+) frame=(\w+) page=(\w+) pagefunc=(\w+) data=(\w+)", line)
    if m:
        code, value, fr, pg, fn, data = m.groups()
        if code == "0" and data != "0": data = "CFG"
        page = "0"
        if code == "4":
            step_page[value] = pg; pages.add(pg); page = "PAGE" if pg != "0" else "0"
        elif code == "5":
            page = "PAGE" if step_page.get(value) == pg and pg != "0" else "page=" + pg + " (not that of code 4)"
        elif code in ("6", "7", "8", "9") and pg != "0":
            bar.add(pg); page = "BAR" if pg != "0" and len(bar) == 1 and pg not in pages else "bar=" + pg + " (another)"
        line = "NewSetupHook code=%s value=%s frame=%s page=%s pagefunc=%s data=%s" % (
            code, value, name(frames, "F", fr), page, name(funcs, "f", fn), data)
    print(line)
'
}

shown_windows() {
  rm -f "$OUT/windows.txt"
  if ! robot -D "OUT=$(winpath "$OUT")" "$(winpath "$HERE/windows.robot")" >"$OUT/windows.out" 2>&1; then
    echo "robot dump-all failed: $(cat "$OUT/windows.out")" >&2
    return 1
  fi
  [ -f "$OUT/windows.txt" ] || { echo "robot dump-all wrote no $OUT/windows.txt" >&2; return 1; }
  cat "$OUT/windows.txt"
}

# The window watch over one run: started (and its hook in place) before the
# program, its record complete ("end") after it. The programs the test
# starts inherit HALVIX_WINDOW_RECORD, where the hook writes.
watch_windows() {
  WATCH=$OUT/shown.txt
  rm -f "$WATCH" "$OUT/watch.out"
  [ ! -e "$WATCH" ] || fail "cannot empty $WATCH"
  export HALVIX_WINDOW_RECORD
  HALVIX_WINDOW_RECORD=$(winpath "$WATCH")
  (exec "$HALVIX_WINE" "$HALVIX_BUILD/tests/e2e/windowwatch.exe" "$HALVIX_WINDOW_RECORD" >"$OUT/watch.out" 2>&1) &
  WATCH_PID=$!
  local tries=0
  until grep -q '^watching' "$OUT/watch.out" 2>/dev/null; do
    kill -0 "$WATCH_PID" 2>/dev/null || fail "the window watch did not start: $(cat "$OUT/watch.out")"
    [ $((tries += 1)) -le 300 ] || fail "the window watch did not start within 30 s"
    sleep 0.1
  done
}

# Ends the watch and checks its record is whole (in this shell, which
# started it: not inside $( )); then the windows it saw are in WATCH.
stop_watch() {
  win "$HALVIX_BUILD/tests/e2e/windowwatch.exe" -stop >>"$OUT/watch.out" 2>&1 || fail "cannot stop the window watch"
  wait "$WATCH_PID" || fail "the window watch failed: $(cat "$OUT/watch.out")"
  [ "$(tail -n 1 "$WATCH" | tr -d '\r')" = end ] || fail "the window watch record is incomplete: $(cat "$WATCH")"
}

watched_windows() { tr -d '\r' <"$WATCH" | grep -vx end || true; }

silent_run() { # program [args...]
  local pid waited=0 limit=${SILENT_LIMIT:-120} input
  watch_windows
  rm -f "$OUT/stdin"; mkfifo "$OUT/stdin" || fail "no fifo for standard input"
  exec {input}<>"$OUT/stdin"
  (cd "$DIST" && exec "$HALVIX_WINE" "$@" <&"$input" >"$OUT/setup.out" 2>&1) &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt $((limit * 10)) ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    stop_watch
    fail "$* has not ended within $limit s (a box or a question waits); windows: $(watched_windows)"
  fi
  wait "$pid"; CODE=$?
  exec {input}>&-
  stop_watch
  [ -z "$(watched_windows)" ] || fail "$* showed windows: $(watched_windows)"
}
