#!/usr/bin/env bash
# An unattended upgrade (2.0 to 2.1) killed by a signal at a random moment,
# then recovered as the system would: the RunOnce command the installer
# registered, run at the next logon (the value deleted before it runs).
# Afterwards the machine is as it was before the upgrade (compared with a
# snapshot: files with bytes, attributes and times, the registry, shortcuts)
# or, when the kill came after the commit, the upgrade is complete (and
# the next runs reinstall 2.1 over it). Then a
# plain start of setup.exe finds nothing left to recover.
# KILLS (30) runs; KILL_SEED fixes the moments.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-killed
test_output install_killed
KILLS=${KILLS:-30}
RANDOM=${KILL_SEED:-$$}

dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"
destwin='C:\Program Files\Korvex'
runonce='HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce'
journals="$WINEPREFIX/drive_c/windows/temp"

DIST=$OUT/dist-2.0
dist "$DIST"
cfg_set "$DIST" AppVersion 2.0
(cd "$DIST" && win ./setup.exe /SILENT) || fail "2.0 not installed"
printf 'my own notes\r\n' >"$dest/readme.txt"
touch -d '2001-02-03 04:05:06' "$dest/help/index.htm"
snapshot_machine "$OUT/before.txt" "$destwin"
DIST=$OUT/dist-2.1
dist "$DIST"

journals_left() { find "$journals" -maxdepth 2 -path '*SetupJournal-*' -name journal.txt; }

# The version in the record as a snapshot holds it: read from the snapshot
# taken anyway, rather than by one more program started under Wine (which
# has been seen, rarely, not to start one right after a kill).
snapshot_version() { # file
  local hex
  hex=$(tr -d '\r' <"$1" | grep -aF '\Uninstall\Quillpad2 [DisplayVersion] type=1 ' | sed 's/.* data=//')
  python3 -c 'import sys; print(bytes.fromhex(sys.argv[1]).rstrip(b"\0").decode())' "$hex" 2>/dev/null
}

# The command of each recovery value, run as the system runs RunOnce.
run_recovery_commands() {
  local name command
  while IFS= read -r line; do
    name=$(sed -n 's/^    \(SetupJournal-[0-9a-f]*\)    REG_SZ    .*/\1/p' <<<"$line")
    [ -n "$name" ] || continue
    command=$(sed 's/^    SetupJournal-[0-9a-f]*    REG_SZ    //' <<<"$line")
    win reg delete "$runonce" /v "$name" /f >/dev/null 2>&1
    printf '%s' "$command" >"$OUT/recover.cmd"
    win "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/recover.cmd")" ||
      fail "run $i: the recovery command failed ($?): $command"
    recovered=$((recovered + 1))
  done < <(win reg query "$runonce" 2>/dev/null | tr -d '\r')
}

rolled=0 completed=0
for i in $(seq "$KILLS"); do
  # Start-up takes about 0.3 s under a warm Wine, the upgrade about 0.5 s.
  delay=$(printf '%d.%03d' $((ms = 150 + RANDOM % 1100, ms / 1000)) $((ms % 1000)))
  (cd "$DIST" && exec "$HALVIX_WINE" ./setup.exe /SILENT /LOGIT >/dev/null 2>&1) &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  recovered=0
  run_recovery_commands
  snapshot_machine "$OUT/after-$i.txt" "$destwin"
  if "$HALVIX_WINE" "$SNAPSHOT_PROGRAM" compare "$(winpath "$OUT/before.txt")" "$(winpath "$OUT/after-$i.txt")" >"$OUT/diff-$i.txt"; then
    rolled=$((rolled + 1))
    continue
  fi
  # Not as before: then the upgrade committed (no journal is left), and is
  # whole.
  version=$(snapshot_version "$OUT/after-$i.txt")
  [ -z "$(journals_left)" ] && [ "$version" = 2.1 ] ||
    fail "run $i (killed after ${delay}s): neither as before nor upgraded (version \"$version\"): $(tr -d '\r' <"$OUT/diff-$i.txt" | head -20) $(journals_left)"
  completed=$((completed + 1))
  # The next runs reinstall 2.1 over this one.
  cp "$OUT/after-$i.txt" "$OUT/before.txt"
done
say "$KILLS kills: $rolled rolled back, $completed completed"
ok "killed at $KILLS random moments: recovered through RunOnce, as before or upgraded"

(cd "$DIST" && win ./setup.exe /RECOVER /LOGIT) || fail "a last recovery found something left"
left=$(journals_left)
[ -z "$left" ] || fail "journals left: $left"
ok "nothing left to recover"
