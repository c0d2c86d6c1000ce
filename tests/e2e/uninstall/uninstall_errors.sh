#!/usr/bin/env bash
# What changes nothing: a key without a record, a record key without values
# (what a cancelled install leaves), No to the first question, and a local
# uninstall (a single language library in the folder) that is cancelled;
# then, with every library back, a TEMP in which no folder can be made: the
# local uninstall again.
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
temp=$(temp_folder)
[ ! -e "$temp/setup.exe" ] && [ -z "$(find "$temp" -maxdepth 1 -name 'setup-*')" ] ||
  fail "copied into TEMP although the copy could not be complete"
ok "no record, an empty record, No, and a cancelled local uninstall change nothing"

# TEMP names a folder in which even an administrator cannot make one (Wine
# takes TEMP from the user's environment key when a program starts).
cp "$OUT/dist"/setup*.dll "$dest/" || fail "the language libraries cannot be put back"
before=$(state)
reg_put 'HKCU\Environment' TEMP 'Z:\proc'
printf '%s /LOGIT:%s\n' "$(tr -d '\r\n' <"$OUT/uninstallstring.txt")" "$(winpath "$OUT/no-temp-folder.log")" \
  >"$OUT/logged-uninstallstring.txt"
HERE=$UHERE drive no-temp-folder.robot -D "CMDFILE=$(winpath "$OUT/logged-uninstallstring.txt")"
tr -d '\r' <"$OUT/no-temp-folder.log" | grep -F 'no new folder under Z:\proc' >/dev/null ||
  fail "the first pass did not try to make its folder: $(grep UninstallDriver "$OUT/no-temp-folder.log")"
[ "$before" = "$(state)" ] || fail "something changed: $(diff <(echo "$before") <(state) | head)"
[ -z "$(find "$temp" /proc -maxdepth 1 -name 'setup-*' 2>/dev/null)" ] || fail "a second pass folder was made"
ok "a TEMP in which no folder can be made gives the local uninstall"
