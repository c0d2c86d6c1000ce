#!/usr/bin/env bash
# Upgrades while Quillpad runs from the installed folder (the test's own
# process, ended by its id afterwards if still there): interactively, the
# holders page names it and "close" closes it (exit 0); with /SILENT it is
# closed (0); with /SILENT /NOCLOSEAPPLICATIONS it keeps running, the new
# quillpad.exe waits beside the old one, the system is told to move it
# over at its next start (3010), and after a simulated restart it is in
# place; the record says RestartPending until then, and an upgrade that
# comes before the restart takes back what the earlier one left pending.
# The page in four languages, looked at.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/holders/lib.sh"
fresh_prefix holders-upgrade
test_output holders_upgrade
DEST="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"

make_dist 2.0
setup_run /SILENT
[ "$CODE" = 0 ] || fail "2.0: exit code $CODE"
cmp -s "$OUT/tree-2.0/quillpad.exe" "$DEST/quillpad.exe" || fail "2.0: quillpad.exe not installed"
ok "2.0 installed"

make_dist 2.1
start_quillpad
drive holders-close.robot
quillpad_ended || fail "interactive: Quillpad still runs"
cmp -s "$OUT/tree-2.1/quillpad.exe" "$DEST/quillpad.exe" || fail "interactive: quillpad.exe is not 2.1's"
[ "$(record_value DisplayVersion)" = 2.1 ] || fail "interactive: 2.1 not recorded"
ok "interactively: the page named Quillpad (quillpad.exe), closing closed it, 2.1 installed, exit 0"

make_dist 2.2
start_quillpad
setup_run /SILENT /LOG="$(winpath "$OUT/silent.log")"
[ "$CODE" = 0 ] || fail "/SILENT: exit code $CODE"
quillpad_ended || fail "/SILENT: Quillpad still runs"
cmp -s "$OUT/tree-2.2/quillpad.exe" "$DEST/quillpad.exe" || fail "/SILENT: quillpad.exe is not 2.2's"
log_text "$OUT/silent.log" | grep 'SETUP::SettleHolders Quillpad (quillpad.exe) is running' >/dev/null ||
  fail "/SILENT: the log (given by /LOG=) does not name Quillpad"
ok "/SILENT: Quillpad closed, 2.2 installed, exit 0, the log where /LOG= put it"

make_dist 2.3
start_quillpad
setup_run /SILENT /NOCLOSEAPPLICATIONS /LOGIT
[ "$CODE" = 3010 ] || fail "/NOCLOSEAPPLICATIONS: exit code $CODE"
kill -0 "$QUILLPAD" 2>/dev/null || fail "/NOCLOSEAPPLICATIONS: Quillpad was closed"
cmp -s "$OUT/tree-2.2/quillpad.exe" "$DEST/quillpad.exe" || fail "the running quillpad.exe changed"
cmp -s "$OUT/tree-2.3/quillpad.exe" "$DEST/quillpad.exe.setup-new" || fail "2.3's quillpad.exe is not staged beside it"
[ ! -e "$DEST/~setup-staging" ] || fail "the staging folder is left"
pending_renames >"$OUT/pending-names.txt"
grep -n 'Quillpad\\quillpad.exe.setup-new$' "$OUT/pending-names.txt" >/dev/null ||
  fail "no pending rename of the staged file: $(cat "$OUT/pending.txt")"
from=$(grep -n 'Quillpad\\quillpad.exe.setup-new$' "$OUT/pending-names.txt" | head -1 | cut -d: -f1)
to=$(sed -n "$((from + 1))p" "$OUT/pending-names.txt")
[[ "$to" == '!\??\'*'Quillpad\quillpad.exe' ]] || fail "the staged file is not moved over quillpad.exe: '$to'"
[ "$(record_value DisplayVersion)" = 2.3 ] || fail "/NOCLOSEAPPLICATIONS: 2.3 not recorded"
record_value UninstallFiles | grep -i 'setup-new' >/dev/null && fail "the staged name went into the record"
ok "/SILENT /NOCLOSEAPPLICATIONS: exit 3010, Quillpad runs on, 2.3's quillpad.exe staged and named in PendingFileRenameOperations"

[ "$(restart_pending)" = 0x1 ] || fail "the record does not say a restart is pending: $(record)"
[[ "$(clearing_command)" == '"C:\windows\system32\reg.exe" delete "HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillpad2" /v RestartPending /f' ]] ||
  fail "no RunOnce command of the system's reg.exe clears it: '$(clearing_command)'"
ok "the record says RestartPending (1), and the system's reg.exe deletes it at the next start"

# Another upgrade before the restart, Quillpad still running: the staged
# 2.3 is taken back and 2.4 staged in its place, the rename listed once.
make_dist 2.4
setup_run /SILENT /NOCLOSEAPPLICATIONS
[ "$CODE" = 3010 ] || fail "the second /NOCLOSEAPPLICATIONS: exit code $CODE"
cmp -s "$OUT/tree-2.4/quillpad.exe" "$DEST/quillpad.exe.setup-new" || fail "2.4's quillpad.exe is not staged"
[ "$(pending_renames | grep -c 'Quillpad\\quillpad.exe.setup-new$')" = 1 ] ||
  fail "the staged file is not listed exactly once: $(cat "$OUT/pending.txt")"
[ "$(restart_pending)" = 0x1 ] || fail "the second run: no RestartPending"
record | grep -v RestartPending >"$OUT/record-before.txt"
ok "a second upgrade before the restart: 2.4 staged in the place of 2.3, listed once, exit 3010"

kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
restart
cmp -s "$OUT/tree-2.4/quillpad.exe" "$DEST/quillpad.exe" || fail "after the restart quillpad.exe is not 2.4's"
[ ! -e "$DEST/quillpad.exe.setup-new" ] || fail "the staged file is left after the restart"
pending_renames | grep -i 'quillpad' >/dev/null && fail "the rename is still pending after the restart"
[ -z "$(restart_pending)" ] || fail "RestartPending is still in the record after the restart"
[ -z "$(clearing_command)" ] || fail "the RunOnce command is left after the restart"
record >"$OUT/record-after.txt"
diff "$OUT/record-before.txt" "$OUT/record-after.txt" >"$OUT/record.diff" ||
  fail "the record changed at the restart beyond RestartPending: $(cat "$OUT/record.diff")"
[ "$(record_value DisplayVersion)" = 2.4 ] || fail "the record changed at the restart"
ok "after a simulated restart (wineboot -r): 2.4's quillpad.exe in place, nothing pending, RestartPending gone, the record of 2.4 otherwise as it was"

# An upgrade that replaces everything before the restart: 2.5, staged while
# Quillpad ran, would land over 2.6 at the restart; the 2.6 run takes it back.
make_dist 2.5
start_quillpad
setup_run /SILENT /NOCLOSEAPPLICATIONS
[ "$CODE" = 3010 ] || fail "2.5 /NOCLOSEAPPLICATIONS: exit code $CODE"
kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
make_dist 2.6
setup_run /SILENT /LOG="$(winpath "$OUT/takeback.log")"
[ "$CODE" = 0 ] || fail "2.6 before the restart: exit code $CODE"
cmp -s "$OUT/tree-2.6/quillpad.exe" "$DEST/quillpad.exe" || fail "2.6: quillpad.exe is not 2.6's"
[ ! -e "$DEST/quillpad.exe.setup-new" ] || fail "2.6: the staged 2.5 is left"
pending_renames | grep -i 'quillpad' >/dev/null && fail "2.6: the rename of 2.5 is still pending: $(cat "$OUT/pending.txt")"
[ -z "$(restart_pending)" ] || fail "2.6: RestartPending is left in the record"
[ -z "$(clearing_command)" ] || fail "2.6: the RunOnce command is left"
log_text "$OUT/takeback.log" | grep 'SETUP::TakeBackPendingRestart .*quillpad.exe.setup-new taken back' >/dev/null ||
  fail "2.6: the log does not say what was taken back"
restart
cmp -s "$OUT/tree-2.6/quillpad.exe" "$DEST/quillpad.exe" || fail "after the restart quillpad.exe is not 2.6's"
ok "an upgrade before the restart takes the earlier staged file back: 2.6 stays 2.6 after the restart"

# A run that leaves files to the restart and is then undone (its hook
# crashes it after the copy; the next start of setup.exe recovers) takes
# everything back: the staged file, the rename, RestartPending, its command.
pending_renames >"$OUT/pending-before-crash.txt"
start_quillpad
make_dist 2.65
hook "$DIST"
HALVIX_HOOK_CRASH_AT=7 setup_run /SILENT /NOCLOSEAPPLICATIONS
[ "$CODE" != 0 ] && [ "$CODE" != 3010 ] || fail "crashed by the hook: exit code $CODE"
grep -q '^NewSetupHook code=7' "$DIST/hookcalls.txt" || fail "the hook was not called with 7"
[ "$(restart_pending)" = 0x1 ] && [ -e "$DEST/quillpad.exe.setup-new" ] ||
  fail "the crashed run had not staged its file and marked the record"
setup_run /RECOVER
[ "$CODE" = 0 ] || fail "recovery: exit code $CODE"
cmp -s "$OUT/tree-2.6/quillpad.exe" "$DEST/quillpad.exe" || fail "after the recovery quillpad.exe is not 2.6's"
[ ! -e "$DEST/quillpad.exe.setup-new" ] || fail "the staged file is left after the recovery"
pending_renames | diff "$OUT/pending-before-crash.txt" - >/dev/null || fail "the system's list is not as before: $(cat "$OUT/pending.txt")"
[ -z "$(restart_pending)" ] || fail "RestartPending is left after the recovery"
[ -z "$(clearing_command)" ] || fail "the RunOnce command is left after the recovery"
[ "$(record_value DisplayVersion)" = 2.6 ] || fail "the record is not 2.6's after the recovery"
kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
ok "a run with files left to the restart, crashed and recovered: the staged file, the rename, RestartPending and its command all taken back"

# The page in every language, while Quillpad runs again.
make_dist 2.7
start_quillpad
for lang in ENGL GER FRENCH HUNGARIAN; do
  locale=en_US.UTF-8
  case $lang in GER) locale=de_DE.UTF-8 ;; FRENCH) locale=fr_FR.UTF-8 ;; HUNGARIAN) locale=hu_HU.UTF-8 ;; esac
  LC_ALL=$locale drive holders-shot.robot -D "LANG=$lang"
  [ -s "$OUT/holders-$lang.png" ] || fail "no screenshot in $lang"
done
ok "the page in four languages: $OUT/holders-*.png"
