#!/usr/bin/env bash
# What changes nothing: a key without a record, a record key without values
# (what a cancelled install leaves), No to the first question, and a local
# uninstall (a single language library in the folder) that is cancelled;
# then, with every library back, a parent folder (the Windows folder's Temp,
# where an administrator's second pass folder goes) in which no folder can be
# made: the local uninstall again.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-errors
test_output uninstall_errors
install_sample "$OUT/dist"
dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
reg_put "$UNINSTALL_KEY\\Cancelled"
# One library left: the hook library would count as a second (setup*.dll).
rm "$dest"/setupgerman.dll "$dest"/setupfrench.dll "$dest"/setuphungarian.dll "$dest"/SETUPHOOK.dll || fail "cannot leave one library"
state() { (cd "$dest" && find . | sort; md5sum quillpad.exe); record; }
before=$(state)
cancelled=$(record Cancelled)
record_value UninstallString >"$OUT/uninstallstring.txt"
HERE=$UHERE drive errors.robot -D "CMDFILE=$(winpath "$OUT/uninstallstring.txt")"
[ "$before" = "$(state)" ] || fail "something changed: $(diff <(echo "$before") <(state) | head)"
[ "$(record Cancelled)" = "$cancelled" ] || fail "the empty record key changed: $(record Cancelled)"
temp=$(second_pass_parent)
[ ! -e "$temp/setup.exe" ] && [ -z "$(find "$temp" "$(temp_folder)" -maxdepth 1 -name 'setup-*')" ] ||
  fail "copied into TEMP although the copy could not be complete"
ok "no record, an empty record, No, and a cancelled local uninstall change nothing"

# The Windows folder's Temp is a place in which even an administrator cannot
# make a folder (/proc, through a Unix link in the prefix).
cp "$OUT/dist"/setup*.dll "$dest/" || fail "the language libraries cannot be put back"
before=$(state)
mv "$temp" "$temp.aside" && ln -s /proc "$temp" || fail "cannot put /proc in the place of the Windows folder's Temp"
printf '%s /LOGIT:%s\n' "$(tr -d '\r\n' <"$OUT/uninstallstring.txt")" "$(winpath "$OUT/no-temp-folder.log")" \
  >"$OUT/logged-uninstallstring.txt"
HERE=$UHERE drive no-temp-folder.robot -D "CMDFILE=$(winpath "$OUT/logged-uninstallstring.txt")"
rm "$temp" && mv "$temp.aside" "$temp" || fail "cannot put the Windows folder's Temp back"
tr -d '\r' <"$OUT/no-temp-folder.log" | grep -i 'no new folder under C:\\windows\\Temp' >/dev/null ||
  fail "the first pass did not try to make its folder: $(grep UninstallDriver "$OUT/no-temp-folder.log")"
[ "$before" = "$(state)" ] || fail "something changed: $(diff <(echo "$before") <(state) | head)"
[ -z "$(find "$temp" "$(temp_folder)" /proc -maxdepth 1 -name 'setup-*' 2>/dev/null)" ] || fail "a second pass folder was made"
ok "a parent folder in which no folder can be made gives the local uninstall"
