# Helpers of the tests of a product that runs while it is upgraded or
# removed (on top of the install tests' helpers):
#
#   make_dist VERSION        DIST: the sample distribution as VERSION, its
#                            quillpad.exe marked as that version's (bytes
#                            appended, so the file it installs tells which)
#   setup_run [ARG]...       setup.exe of DIST as a deployment tool runs it,
#                            within 180 s; its whole exit code in CODE
#   start_quillpad           the installed quillpad.exe started from its
#                            folder, as the test's own process (QUILLPAD), its
#                            window awaited; ended by its id at exit. It is
#                            started by its Z: path, another spelling of the
#                            folder setup.exe knows as C:\Program Files\...
#   quillpad_ended           true once it has ended (within 20 s)
#   pending_renames          the PendingFileRenameOperations value, one
#                            name a line
#   restart                  the system's start, simulated: wineboot -r
#   restart_pending          the record's RestartPending value (0x1), or
#                            nothing when it has none
#   clearing_command         the RunOnce command that deletes it at the
#                            next start, or nothing
#
# DEST, the installed folder, is set once the test has its prefix.
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"

HERE=$HALVIX_SOURCE/tests/e2e/holders
ZIPPACK=$HALVIX_BUILD/hosttools/bin/zippack
QUILLPAD=

make_dist() { # version
  DIST=$OUT/dist-$1
  dist "$DIST"
  cfg_set "$DIST" AppVersion "$1"
  cfg_del "$DIST" WelcomeWarning
  rm -rf "$OUT/tree-$1"
  cp -r "$SAMPLE/setup-tree" "$OUT/tree-$1" || fail "cannot copy the product tree"
  printf 'Quillpad build %s\n' "$1" >>"$OUT/tree-$1/quillpad.exe" || fail "cannot mark quillpad.exe"
  rm -f "$DIST/setup.fil"
  "$ZIPPACK" -q "$DIST/setup.fil" "$OUT/tree-$1" || fail "cannot pack setup.fil of $1"
}

setup_run() { # args...
  printf '"%s"%s\n' "$(winpath "$DIST/setup.exe")" "${*:+ $*}" >"$OUT/command.txt"
  (cd "$DIST" && run_exact "$OUT/command.txt")
  CODE=$(cat "$OUT/code.txt" 2>/dev/null) || CODE=none
}

# The command line in FILE run verbatim within 180 s (runcmd), its whole
# exit code (a Unix parent sees only its low 8 bits) written to OUT/code.txt.
run_exact() { # file
  rm -f "$OUT/code.txt"
  HALVIX_EXIT_CODE_FILE=$(winpath "$OUT/code.txt") timeout 180 "$HALVIX_WINE" "$HALVIX_BUILD/tests/e2e/runcmd.exe" \
    "$(winpath "$1")" </dev/null >>"$OUT/setup.out" 2>&1
}

_end_quillpad() { [ -z "$QUILLPAD" ] || kill "$QUILLPAD" 2>/dev/null; }

start_quillpad() {
  [ -f "$DEST/quillpad.exe" ] || fail "no quillpad.exe installed"
  (cd "$DEST" && exec "$HALVIX_WINE" "$(winpath "$DEST/quillpad.exe")" >"$OUT/quillpad.out" 2>&1) &
  QUILLPAD=$!
  at_exit _end_quillpad
  local tries=0
  until xwininfo -root -tree 2>/dev/null | grep -i 'quillpad' >/dev/null; do
    kill -0 "$QUILLPAD" 2>/dev/null || fail "quillpad.exe ended at once: $(cat "$OUT/quillpad.out")"
    [ $((tries += 1)) -le 300 ] || fail "no Quillpad window within 30 s"
    sleep 0.1
  done
}

quillpad_ended() {
  local tries=0
  while kill -0 "$QUILLPAD" 2>/dev/null; do
    [ $((tries += 1)) -le 200 ] || return 1
    sleep 0.1
  done
  QUILLPAD=
}

pending_renames() {
  win reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations \
    >"$OUT/pending.txt" 2>&1
  tr -d '\r' <"$OUT/pending.txt" | sed -n 's/.*REG_MULTI_SZ *//p' | sed 's/\\0/\n/g'
}

restart() {
  win wineboot -r >"$OUT/wineboot.out" 2>&1 || fail "wineboot -r: $(cat "$OUT/wineboot.out")"
}

restart_pending() {
  record | sed -n 's/^    RestartPending    REG_DWORD    //p'
}

clearing_command() {
  win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' /v KorvexRestartPending.Quillpad2 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *KorvexRestartPending.Quillpad2    REG_SZ    //p'
}

log_text() { tr -d '\r' <"$1"; }
