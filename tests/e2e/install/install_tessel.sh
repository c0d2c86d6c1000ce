#!/usr/bin/env bash
# The built-in hook of the product TESSEL (AppName "tessel", no hook
# library): an earlier installation's home in HKCU Software\Korvex\TESSEL4;
# leaving the destination page asks whether to carry its OPTIONS, SCRIPT and
# PHONEBK over. Yes: copied at the end of the copy, existing files
# overwritten; No: nothing copied. GlobalSCBs of the REXX options is 0 after
# both. A destination that holds tessel.exe asks nothing; a hook library
# with NewSetupHook replaces the built-in hook. An install cancelled after
# the carry-over is rolled back with all the hook did: the destination's
# files, the REXX option and its key as before (a snapshot compared), and
# with no earlier installation not even an empty key of its own is left.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-tessel
test_output install_tessel
old="$WINEPREFIX/drive_c/OldTessel"
{ mkdir -p "$old/OPTIONS/colours" "$old/SCRIPT" && echo "fast=1" >"$old/OPTIONS/modem.opt" &&
  echo "blue" >"$old/OPTIONS/colours/scheme.opt" && echo "say hello" >"$old/SCRIPT/login.rex" &&
  echo "Office;555-0100" >"$old/PHONEBK"; } || fail "cannot lay out the earlier installation"
win reg add 'HKCU\Software\Korvex\TESSEL4' /v HomePath /t REG_SZ /d 'C:\OldTessel' /f >/dev/null || fail "reg add HomePath"
rexx='HKCU\Software\Enterprise Alternatives\REXX\ExecOptions'
win reg add "$rexx" /v GlobalSCBs /t REG_DWORD /d 1 /f >/dev/null || fail "reg add GlobalSCBs"
scbs() { win reg query "$rexx" /v GlobalSCBs 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_DWORD *//p'; }

DIST=$OUT/dist
dist "$DIST"
cfg_del "$DIST" WelcomeWarning
cfg_del "$DIST" Advertise
cfg_set "$DIST" AppName tessel
cfg_set "$DIST" IniKey Tessel5

new="$WINEPREFIX/drive_c/Tessel5"
mkdir -p "$new/OPTIONS" && echo "fast=0" >"$new/OPTIONS/modem.opt" || fail "cannot lay out $new"
drive tessel.robot -D 'DEST=C:\Tessel5' -D ANSWER=yes
for f in OPTIONS/modem.opt OPTIONS/colours/scheme.opt SCRIPT/login.rex PHONEBK; do
  cmp -s "$old/$f" "$new/$f" || fail "Yes: $f not carried over"
done
[ "$(scbs)" = 0x0 ] || fail "GlobalSCBs $(scbs) after Yes"
ok "Yes: OPTIONS and SCRIPT trees and PHONEBK carried over, existing files overwritten; GlobalSCBs 0"

win reg add "$rexx" /v GlobalSCBs /t REG_DWORD /d 1 /f >/dev/null || fail "reg add GlobalSCBs"
cfg_set "$DIST" IniKey Tessel6
drive tessel.robot -D 'DEST=C:\Tessel6' -D ANSWER=no
[ ! -e "$WINEPREFIX/drive_c/Tessel6/OPTIONS" ] && [ ! -e "$WINEPREFIX/drive_c/Tessel6/PHONEBK" ] ||
  fail "No: something was carried over"
[ "$(scbs)" = 0x0 ] || fail "GlobalSCBs $(scbs) after No"
ok "No: nothing carried over; GlobalSCBs 0"

mkdir -p "$WINEPREFIX/drive_c/Tessel7" && echo "the program" >"$WINEPREFIX/drive_c/Tessel7/tessel.exe" ||
  fail "cannot lay out C:\\Tessel7"
cfg_set "$DIST" IniKey Tessel7
drive tessel-present.robot -D 'DEST=C:\Tessel7'
[ ! -e "$WINEPREFIX/drive_c/Tessel7/PHONEBK" ] || fail "carried over into an installation"
ok "a destination that holds tessel.exe: no question, nothing carried over"

# Rolled back after the carry-over: the REXX options' key did not exist, the
# destination held a file that the carry-over overwrites.
log_text() { tr -d '\r' <"$DIST/logit.log"; }
printf '/LOGIT\r\n' >"$DIST/setup_commandline.ini"
win reg delete 'HKCU\Software\Enterprise Alternatives' /f >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/Tessel9/OPTIONS" && echo "fast=0" >"$WINEPREFIX/drive_c/Tessel9/OPTIONS/modem.opt" ||
  fail "cannot lay out C:\\Tessel9"
cfg_set "$DIST" IniKey Tessel9
watched=('C:\Tessel9' 'HKCU\Software\Enterprise Alternatives')
snapshot_machine "$OUT/carry-before.txt" "${watched[@]}"
drive tessel-carry-cancel.robot -D 'DEST=C:\Tessel9'
log_text | grep -q 'SETUP::InstallJournal rolled back' || fail "carried over, cancelled: no \"rolled back\" in the log"
snapshot_machine "$OUT/carry-after.txt" "${watched[@]}"
snapshot_same "$OUT/carry-before.txt" "$OUT/carry-after.txt" "carried over, then cancelled"
ok "carried over, then cancelled: the destination's files and the REXX options' keys as before"

# Rolled back with no earlier installation: GlobalSCBs was 1.
win reg delete 'HKCU\Software\Korvex\TESSEL4' /f >/dev/null || fail "cannot forget the earlier installation"
win reg add "$rexx" /v GlobalSCBs /t REG_DWORD /d 1 /f >/dev/null || fail "reg add GlobalSCBs"
cfg_set "$DIST" IniKey Tessel10
snapshot_machine "$OUT/plain-before.txt" 'C:\Tessel10' 'HKCU\Software\Enterprise Alternatives'
drive tessel-cancel.robot -D 'DEST=C:\Tessel10'
log_text | grep -q 'SETUP::InstallJournal rolled back' || fail "cancelled: no \"rolled back\" in the log"
snapshot_machine "$OUT/plain-after.txt" 'C:\Tessel10' 'HKCU\Software\Enterprise Alternatives'
snapshot_same "$OUT/plain-before.txt" "$OUT/plain-after.txt" "no earlier installation, cancelled"
[ "$(scbs)" = 0x1 ] || fail "GlobalSCBs $(scbs) after a rolled-back install"
ok "no earlier installation, cancelled: GlobalSCBs 1 again, no key of the earlier installation made"
rm -f "$DIST/setup_commandline.ini"

# A hook library that exports NewSetupHook wins over the built-in hook: no
# question, and the library hears the calls.
cfg_set "$DIST" IniKey Tessel8
hook "$DIST"
drive tessel-present.robot -D 'DEST=C:\Tessel8'
[ ! -e "$WINEPREFIX/drive_c/Tessel8/PHONEBK" ] || fail "the built-in hook ran beside the library"
hook_calls "$DIST" | grep '^NewSetupHook code=5 value=3 ' >/dev/null || fail "the library did not hear the destination page"
ok "a hook library with NewSetupHook wins over the built-in hook"
