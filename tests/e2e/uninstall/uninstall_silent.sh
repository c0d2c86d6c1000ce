#!/usr/bin/env bash
# The unattended removal (-remove KEY /SILENT), no robot: the record's
# QuietUninstallString run as it stands, as a deployment tool runs it
# (runcmd), while every top-level window of the display is watched (none may
# appear). A key without a record first (exit 1); then the sample, installed
# silently, removed three times: the program only (exit 0 once both passes
# are done, a file of the user's and the protected files kept, the settings
# key kept), with /REMOVEALL (the folder, the data folder and the settings
# keys gone), and with one installed file that cannot be deleted (exit 3,
# carried from the second pass to the first; the rest removed).
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-silent
test_output uninstall_silent

dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
user=$(user_folder)
group="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quillpad 2.1"
desktop_icon="$user/Desktop/Quillpad.LNK"
data="$user/AppData/Roaming/Quillpad"
temp=$(second_pass_parent)
autostart='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

install_silently() {
  install_sample_silently "$OUT/dist"
  [ -d "$group" ] && [ -e "$desktop_icon" ] || fail "the install made no group or desktop icon"
  reg_put "$autostart" Quillpad2 'C:\x.exe'
  reg_put 'HKCU\Software\Korvex\Quillpad2' Options 1
  echo "mine" >"$dest/notes-of-my-own.txt" || fail "cannot write the user's file"
}

# The record's QuietUninstallString, with the switches given added as an
# administrator adds them, run verbatim; the first pass's exit code in CODE.
remove_quietly() { # [switch]...
  local command
  command=$(record_value QuietUninstallString)
  [ -n "$command" ] || fail "the record has no QuietUninstallString"
  printf '%s%s\n' "$command" "${*:+ $*}" >"$OUT/quiet.txt"
  rm -f "$DIST/hookcalls.txt"
  silent_run "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/quiet.txt")"
}

# Both passes loaded the hook library and have let it go.
hooks_done() {
  hooks_detached "$DIST/hookcalls.txt" && [ "$(tr -d '\r' <"$DIST/hookcalls.txt" | grep -c '^attach ')" = 2 ] ||
    fail "the hook library was not loaded and let go by both passes: $(cat "$DIST/hookcalls.txt")"
}

second_pass_folders() { find "$temp" "$(temp_folder)" -mindepth 1 -maxdepth 1 -type d -name 'setup-*' | sort; }

expect_shortcuts_record_autostart_gone() {
  [ ! -e "$group" ] || fail "the program group is still there: $(ls "$group")"
  [ ! -e "$desktop_icon" ] || fail "the desktop icon is still there"
  ! key_exists "$UNINSTALL_KEY\\Quillpad2" || fail "the uninstall record is still there"
  ! win reg query "$autostart" /v Quillpad2 >/dev/null 2>&1 || fail "the autostart value is still there"
}

# No record for the key: exit 1, nothing shown, no second pass.
sample_dist "$OUT/dist"
silent_run ./setup.exe -remove NoSuchKey /SILENT
[ "$CODE" = 1 ] || fail "-remove NoSuchKey /SILENT: exit code $CODE"
[ -z "$(second_pass_folders)" ] || fail "a second pass started for a missing record: $(second_pass_folders)"
ok "-remove NoSuchKey /SILENT: exit 1, no window, no second pass"

# The program only.
install_silently
remove_quietly
[ "$CODE" = 0 ] || fail "the quiet uninstall: exit code $CODE"
expect_shortcuts_record_autostart_gone
key_exists 'HKCU\Software\Korvex\Quillpad2' || fail "the settings key went although only the program was removed"
ok "QuietUninstallString: exit 0 with the record, the program group, the desktop icon and the autostart value gone, the settings kept, no window"
first_pass_files_gone "$dest" || fail "the installation folder's own setup.exe and libraries: $(ls "$dest")"
left=$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./notes-of-my-own.txt ./quillpad.ini ./quillpad.lic " ] ||
  fail "the installation folder holds more than the user's file and the protected quillpad.ini and quillpad.lic: $left"
ok "every installed file and folder removed, setup.exe and its libraries a moment after the exit; the user's file and the protected files kept"
folders=$(second_pass_folders)
[[ "$folders" =~ ^$temp/setup-[0-9a-f]{32}$ ]] || fail "not one second pass folder Windows\\Temp\\setup-<32 hex>: $folders"
hooks_done
hook_calls "$DIST" | grep -v '^attach\|^detach' |
  sed "s/^\(NewSetupHook code=2 .*data=\)[0-9a-f]*\$/\1KEY/" >"$OUT/hookcalls.txt"
diff -u "$UHERE/expected/silent-hookcalls.txt" "$OUT/hookcalls.txt" || fail "hook calls"
ok "the second pass ran from Windows\\Temp\\$(basename "$folders"), its hooks called with frame 0"

# Everything: the folder with the user's file, the data folder, the
# product's settings keys of both roots (one with a subkey of its own);
# another product's key stays.
install_silently
{ mkdir -p "$data/journal" && echo "entry" >"$data/journal/monday.txt"; } || fail "cannot write the data folder"
reg_put 'HKCU\Software\Korvex\Quillpad2' ApplicationDataDir 'C:\users\'"$(basename "$user")"'\AppData\Roaming\Quillpad'
reg_put 'HKCU\Software\Korvex\Quillpad2\Recent' 1 'C:\a.txt'
reg_put 'HKLM\Software\Korvex\Quillpad2' Licence x
reg_put 'HKCU\Software\Korvex\OtherProduct' Kept 1
remove_quietly /REMOVEALL
[ "$CODE" = 0 ] || fail "/REMOVEALL: exit code $CODE"
expect_shortcuts_record_autostart_gone
gone_soon "$dest" || fail "/REMOVEALL: the installation folder: $(cd "$dest" && find . -mindepth 1)"
[ ! -e "$data" ] || fail "/REMOVEALL: the data folder is still there"
! key_exists 'HKCU\Software\Korvex\Quillpad2' || fail "/REMOVEALL: HKCU settings key left"
! key_exists 'HKLM\Software\Korvex\Quillpad2' || fail "/REMOVEALL: HKLM settings key left"
key_exists 'HKCU\Software\Korvex\OtherProduct' || fail "/REMOVEALL: another product's key went"
hooks_done
tr -d '\r' <"$DIST/hookcalls.txt" | grep '^NewSetupHook code=8 .* data=1$' >/dev/null || fail "hook 8 without RemoveAll 1"
ok "/REMOVEALL: exit 0, the folder with the user's file, the data folder and both settings keys gone, another product's key kept"

# A file that cannot be deleted: read-only (Wine keeps a file without write
# bits from deletion, for root too, which a read-only folder does not).
install_silently
chmod a-w "$dest/dict/en.dic" || fail "cannot make dict/en.dic read-only"
remove_quietly /LOGIT
[ "$CODE" = 3 ] || fail "a file left: exit code $CODE"
expect_shortcuts_record_autostart_gone
first_pass_files_gone "$dest" || fail "a file left: the installation folder's own setup.exe and libraries: $(ls "$dest")"
left=$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./dict ./dict/en.dic ./logit.log ./notes-of-my-own.txt ./quillpad.ini ./quillpad.lic " ] ||
  fail "a file left: more is left than that file, the first pass's log and the kept files: $left"
folder=$(second_pass_folders | while read -r f; do [ -e "$f/logit.log" ] && echo "$f"; done)
[ -n "$folder" ] || fail "/LOGIT: no log of the second pass in its folder"
cp "$folder/logit.log" "$OUT/second-pass.log"
ok "a file that cannot be deleted: exit 3 from the first pass, the rest removed with the record, the second pass's log in its folder"
