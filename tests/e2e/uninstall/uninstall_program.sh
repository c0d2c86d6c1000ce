#!/usr/bin/env bash
# The sample product installed by the real installer, then removed through
# its registered UninstallString as the system runs it: the first pass from
# the installation folder asks and restarts from TEMP, the second pass runs
# the wizard with "program only". Before it, the record gains entries that
# the removal must not follow (a protected data\user.ini, a name that climbs
# out of the folder) and the product gets an autostart value and settings.
# Checks: every recorded file, folder, shortcut, the group, the desktop link,
# the record and the autostart value gone; protected files, a file the
# product did not install, the settings key and the file outside kept; the
# copies in TEMP left for the system to delete; the hook calls in order.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-program
test_output uninstall_program
install_sample "$OUT/dist"

dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
user=$(user_folder)
group="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quillpad 2.1"
[ -d "$group" ] && [ -e "$user/Desktop/Quillpad.LNK" ] || fail "the install made no group or desktop link"
files=$(record_value UninstallFiles)

# What the removal must leave.
[ -n "$files" ] || fail "the install recorded no UninstallFiles"
{ mkdir -p "$dest/data" && echo "mine" >"$dest/data/user.ini" && echo "mine" >"$dest/notes-of-my-own.txt" &&
  echo "outside" >"$WINEPREFIX/drive_c/Program Files/Korvex/outside.txt"; } || fail "cannot write the files to keep"
reg_put "$UNINSTALL_KEY\\Quillpad2" UninstallFiles "$files|data/user.ini|..\\outside.txt"
reg_put "$UNINSTALL_KEY\\Quillpad2" UninstallProtect "quillpad.ini|user.ini"
reg_put 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Quillpad2 'C:\x.exe'
reg_put 'HKCU\Software\Korvex\Quillpad2' Options 1
rm -f "$OUT/dist/hookcalls.txt"

uninstall remove-program.robot
hooks_detached "$OUT/dist/hookcalls.txt"
first_pass_files_gone "$dest" || fail "the first pass's files are still there: $(ls "$dest")"

# Files: every recorded file and folder gone but the protected ones.
left=""
IFS='|' read -r -a entries <<<"$files"
for e in "${entries[@]}"; do
  [ -n "$e" ] || continue
  case "$e" in quillpad.ini) continue ;; esac
  [ -e "$dest/${e%/}" ] && left="$left $e"
done
[ -z "$left" ] || fail "recorded items left:$left"
ok "every recorded file and folder removed"
[ "$(cat "$dest/quillpad.ini" 2>/dev/null)" != "" ] || fail "the protected quillpad.ini was deleted"
[ "$(cat "$dest/data/user.ini" 2>/dev/null)" = mine ] || fail "data\\user.ini, protected as user.ini, was deleted"
[ "$(cat "$dest/notes-of-my-own.txt" 2>/dev/null)" = mine ] || fail "a file the product did not install was deleted"
[ "$(cat "$WINEPREFIX/drive_c/Program Files/Korvex/outside.txt" 2>/dev/null)" = outside ] ||
  fail "a recorded name climbing out of the folder was followed"
ok "protected files (by name and by path), a file of the user's and a name leading outside kept"
left=$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./data ./data/user.ini ./notes-of-my-own.txt ./quillpad.ini " ] ||
  fail "the installation folder holds more than the kept files: $left"
ok "nothing else is left, not even the product's empty folders"

# Shortcuts, record, autostart, settings.
[ ! -e "$group" ] || fail "the program group is still there: $(ls "$group")"
[ ! -e "$user/Desktop/Quillpad.LNK" ] || fail "the desktop link is still there"
ok "program group and desktop link removed"
! key_exists "$UNINSTALL_KEY\\Quillpad2" || fail "the uninstall record is still there"
! win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Quillpad2 >/dev/null 2>&1 || fail "autostart value left"
key_exists 'HKCU\Software\Korvex\Quillpad2' || fail "the settings key went although only the program was removed"
ok "record and autostart value removed, settings kept"

# The second pass ran from a new folder of its own in the Windows folder's
# Temp (the user of a Wine prefix is an administrator), with a random name,
# and loaded its hook library from there; the system deletes the files and
# then the folder at its next start. Nothing was copied into the user's TEMP.
[ -z "$(find "$(temp_folder)" -maxdepth 1 -iname 'setup*')" ] || fail "a copy in the user's TEMP"
temp=$(second_pass_parent)
folders=$(cd "$temp" && find . -mindepth 1 -maxdepth 1 -type d -name 'setup-*' | sed 's|^\./||')
[ "$(printf '%s\n' "$folders" | grep -c .)" = 1 ] || fail "not one second pass folder in TEMP: $folders"
[[ "$folders" =~ ^setup-[0-9a-f]{32}$ ]] || fail "the second pass folder's name is not random hex: $folders"
[ ! -e "$temp/setup.exe" ] || fail "a loose copy of setup.exe in TEMP"
# Private to the user: Wine keeps a folder's access list as its Unix mode,
# and everyone's entry would be the last digit.
mode=$(stat -c %a "$temp/$folders")
[ "${mode: -1}" = 0 ] || fail "the second pass folder is open to everyone (mode $mode)"
for f in setup.exe setupenglish.dll setupgerman.dll setupfrench.dll setuphungarian.dll; do
  cmp -s "$OUT/dist/$f" "$temp/$folders/$f" || fail "no copy of $f in TEMP\\$folders"
done
tr -d '\r' <"$OUT/dist/hookcalls.txt" | grep '^attach ' | sed -n 2p >"$OUT/second-attach.txt"
grep -i "\\\\Temp\\\\$folders\\\\SETUPHOOK.dll\$" "$OUT/second-attach.txt" >/dev/null ||
  fail "the second pass took its hook library from elsewhere: $(cat "$OUT/second-attach.txt")"
ok "the second pass ran from TEMP\\$folders and loaded from there"
win reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations >"$OUT/pending.txt" 2>&1
pending=$(tr -d '\r' <"$OUT/pending.txt" | sed 's/\\0/\n/g' | grep -io "Temp\\\\$folders.*" | sed 's/[[:space:]]*$//')
pending_line() { # name under TEMP
  printf '%s\n' "$pending" | grep -nix "Temp\\\\$1" | head -1 | cut -d: -f1
}
lastfile=0
for f in setup.exe setupenglish.dll setupgerman.dll setupfrench.dll setuphungarian.dll SETUPHOOK.dll; do
  line=$(pending_line "$folders\\\\$f")
  [ -n "$line" ] || fail "TEMP\\$folders\\$f not left for deletion at the next start: $pending"
  [ "$line" -lt "$lastfile" ] || lastfile=$line
done
line=$(pending_line "$folders")
[ -n "$line" ] || fail "TEMP\\$folders not left for deletion at the next start: $pending"
[ "$line" -gt "$lastfile" ] || fail "the folder comes before its files: $pending"
ok "the folder and its files are left for the system to delete at its next start, the folder last"

# The hook calls of both passes, in order.
hook_calls "$OUT/dist" | sed "s/^\(NewSetupHook code=2 .*data=\)[0-9a-f]*\$/\1KEY/" >"$OUT/hookcalls.txt"
diff -u "$UHERE/expected/program-hookcalls.txt" "$OUT/hookcalls.txt" || fail "hook calls"
ok "hook calls in order"
