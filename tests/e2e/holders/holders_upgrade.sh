#!/usr/bin/env bash
# Upgrades while Quillpad runs from the installed folder (the test's own
# process, ended by its id afterwards if still there): interactively, the
# holders page names it and "close" closes it (exit 0); with /SILENT it is
# closed (0); with /SILENT /NOCLOSEAPPLICATIONS it keeps running, the new
# quillpad.exe waits beside the old one, the system is told to move it
# over at its next start (3010), and after a simulated restart it is in
# place. The page in four languages, looked at.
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

kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
restart
cmp -s "$OUT/tree-2.3/quillpad.exe" "$DEST/quillpad.exe" || fail "after the restart quillpad.exe is not 2.3's"
[ ! -e "$DEST/quillpad.exe.setup-new" ] || fail "the staged file is left after the restart"
pending_renames | grep -i 'quillpad' >/dev/null && fail "the rename is still pending after the restart"
[ "$(record_value DisplayVersion)" = 2.3 ] || fail "the record changed at the restart"
ok "after a simulated restart (wineboot -r): 2.3's quillpad.exe in place, nothing pending, the record of 2.3"

# The page in every language, while Quillpad runs again.
make_dist 2.4
start_quillpad
for lang in ENGL GER FRENCH HUNGARIAN; do
  locale=en_US.UTF-8
  case $lang in GER) locale=de_DE.UTF-8 ;; FRENCH) locale=fr_FR.UTF-8 ;; HUNGARIAN) locale=hu_HU.UTF-8 ;; esac
  LC_ALL=$locale drive holders-shot.robot -D "LANG=$lang"
  [ -s "$OUT/holders-$lang.png" ] || fail "no screenshot in $lang"
done
ok "the page in four languages: $OUT/holders-*.png"
