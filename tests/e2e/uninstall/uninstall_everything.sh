#!/usr/bin/env bash
# The sample installed under a product key of the "Drovane" family, then
# removed with "everything" in a German session: the installation folder with
# a file of the user's, the product's data folder (ApplicationDataDir) and
# its settings keys under Software\Ostrel of both roots go; the other keys
# of that company stay. The options page asks the confirmation on Back as on
# Next and starts again from "program only". Screenshots of the three pages
# stay in the test's output folder.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-everything
test_output uninstall_everything
install_sample "$OUT/dist" IniKey=DrovaneQuill

dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
user=$(user_folder)
data="$user/AppData/Roaming/Quillpad"
{ mkdir -p "$data/journal" && echo "entry" >"$data/journal/monday.txt" && echo "mine" >"$dest/notes-of-my-own.txt"; } ||
  fail "cannot write the data folder and the user's file"
reg_put 'HKCU\Software\Ostrel\DrovaneQuill' ApplicationDataDir 'C:\users\'"$(basename "$user")"'\AppData\Roaming\Quillpad'
reg_put 'HKLM\Software\Ostrel\DrovaneQuill' Licence x
reg_put 'HKCU\Software\Ostrel\OtherProduct' Kept 1
key_exists "$UNINSTALL_KEY\\DrovaneQuill" || fail "the install made no record under DrovaneQuill"

LC_ALL=de_DE.UTF-8 uninstall remove-everything.robot
hooks_detached "$OUT/dist/hookcalls.txt"

iconv -f CP1252 -t UTF-8 "$OUT/options.txt" | grep -F 'Alles entfernen' >/dev/null || fail "the options page is not German"
iconv -f CP1252 -t UTF-8 "$OUT/removal.txt" | grep -F 'Deinstallation abgeschlossen' >/dev/null ||
  fail "the German closing title: $(iconv -f CP1252 -t UTF-8 "$OUT/removal.txt" | head -5)"
ok "German pages and closing texts"
gone_soon "$dest" || fail "the installation folder is still there: $(ls -R "$dest" | head)"
[ ! -e "$data" ] || fail "ApplicationDataDir is still there"
ok "installation folder and data folder removed whole"
! key_exists 'HKCU\Software\Ostrel\DrovaneQuill' || fail "HKCU settings key left"
! key_exists 'HKLM\Software\Ostrel\DrovaneQuill' || fail "HKLM settings key left"
! key_exists 'HKCU\Software\Korvex\DrovaneQuill' || fail "a settings key was made under Korvex"
key_exists 'HKCU\Software\Ostrel\OtherProduct' ||
  fail "another product's key went: $(win reg query 'HKCU\Software\Ostrel' /s 2>&1 | tr -d '\r')"
! key_exists "$UNINSTALL_KEY\\DrovaneQuill" || fail "the uninstall record is still there"
ok "the product's keys under Software\\Ostrel of both roots and the record removed, others kept"
grep '^NewSetupHook code=8 .* data=1$' <(tr -d '\r' <"$OUT/dist/hookcalls.txt") >/dev/null || fail "hook 8 without RemoveAll 1"
ok "hook 8 told of everything"
