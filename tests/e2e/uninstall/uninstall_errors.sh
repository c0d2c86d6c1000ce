#!/usr/bin/env bash
# What changes nothing: a key without a record, a record key without values
# (what a cancelled install leaves), No to the first question, and a local
# uninstall (a single language library in the folder) that is cancelled.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-errors
test_output uninstall_errors
install_sample "$OUT/dist"
dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
win reg add "$UNINSTALL_KEY\\Cancelled" /f >/dev/null
rm "$dest"/setupgerman.dll "$dest"/setupfrench.dll "$dest"/setuphungarian.dll
state() { (cd "$dest" && find . | sort; md5sum quillpad.exe); record; }
before=$(state)
cancelled=$(record Cancelled)
record_value UninstallString >"$OUT/uninstallstring.txt"
HERE=$UHERE drive errors.robot -D "CMDFILE=$(winpath "$OUT/uninstallstring.txt")"
[ "$before" = "$(state)" ] || fail "something changed: $(diff <(echo "$before") <(state) | head)"
[ "$(record Cancelled)" = "$cancelled" ] || fail "the empty record key changed: $(record Cancelled)"
temp=$(temp_folder)
[ ! -e "$temp/setup.exe" ] || fail "copied into TEMP although the copy could not be complete"
ok "no record, an empty record, No, and a cancelled local uninstall change nothing"
