#!/usr/bin/env bash
# A product hook turns against an upgrade (2.0 to 2.1) once the copy is
# done and the record written, before the commit: hooks cannot return a
# veto, so it does what a hook can. It clicks the wizard's Cancel (No to the
# cancel question: exit 2), or it crashes the unattended run (the process
# ends; the next start of setup.exe recovers). Either way the machine is
# exactly as before, compared with a snapshot, and the log says
# "rolled back".
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-hookveto
test_output install_hookveto

dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"
destwin='C:\Program Files\Korvex'
journals="$WINEPREFIX/drive_c/windows/temp"
journals_left() { find "$journals" -maxdepth 2 -path '*SetupJournal-*' -name journal.txt; }

DIST=$OUT/dist-2.0
dist "$DIST"
cfg_set "$DIST" AppVersion 2.0
silent_run ./setup.exe /SILENT
[ "$CODE" = 0 ] || fail "2.0: exit code $CODE"
printf 'my own notes\r\n' >"$dest/readme.txt"
snapshot_machine "$OUT/before.txt" "$destwin"

DIST=$OUT/dist-2.1
dist "$DIST"
cfg_del "$DIST" WelcomeWarning
hook "$DIST"
printf '/LOGIT\r\n' >"$DIST/setup_commandline.ini"
HALVIX_HOOK_CANCEL_AT=7 drive hook-veto.robot
grep -q '^cancelling' "$DIST/hookcalls.txt" || fail "the hook did not cancel"
tr -d '\r' <"$DIST/logit.log" | grep -q 'rolled back' || fail "cancelled by the hook: no \"rolled back\" in the log"
snapshot_machine "$OUT/after-cancel.txt" "$destwin"
snapshot_same "$OUT/before.txt" "$OUT/after-cancel.txt" "cancelled by the hook"
[ -z "$(journals_left)" ] || fail "cancelled by the hook: a journal is left"
ok "a hook cancels after the copy: exit 2, rolled back, 2.0 as it was"

rm -f "$DIST/setup_commandline.ini" "$DIST/logit.log"
HALVIX_HOOK_CRASH_AT=7 silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" != 0 ] || fail "crashed by the hook: exit code 0"
grep -q '^NewSetupHook code=7' "$DIST/hookcalls.txt" || fail "the hook was not called with 7"
[ -n "$(journals_left)" ] || fail "crashed by the hook: no journal left to recover"
silent_run ./setup.exe /RECOVER /LOGIT
[ "$CODE" = 0 ] || fail "recovery: exit code $CODE"
tr -d '\r' <"$DIST/logit.log" | grep -q 'rolled back' || fail "recovery: no \"rolled back\" in the log"
snapshot_machine "$OUT/after-crash.txt" "$destwin"
snapshot_same "$OUT/before.txt" "$OUT/after-crash.txt" "crashed by the hook, recovered"
[ -z "$(journals_left)" ] || fail "crashed by the hook: a journal is left after the recovery"
ok "a hook crashes the unattended run after the copy: recovered at the next start, 2.0 as it was"
