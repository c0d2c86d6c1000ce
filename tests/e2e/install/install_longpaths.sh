#!/usr/bin/env bash
# A product whose installed paths pass MAX_PATH (260): members of up to 240
# characters under a folder of 70, about 310 in all. Installed unattended
# (/SILENT /DIR=), every file byte for byte and recorded in UninstallFiles;
# then removed by the record's QuietUninstallString with /REMOVEALL: both
# passes run and nothing of the product is left.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
fresh_prefix install-longpaths
test_output install_longpaths
zippack=$HALVIX_BUILD/hosttools/bin/zippack

a=$(printf 'a%.0s' $(seq 1 110))
b=$(printf 'b%.0s' $(seq 1 100))
tree=$OUT/tree
{ mkdir -p "$tree/$a/$b" && printf 'deep one\n' >"$tree/$a/$b/deep-file-one.txt" &&
  printf 'deep two\n' >"$tree/$a/$b/deep-file-two.txt" && printf 'short\n' >"$tree/short.txt"; } ||
  fail "cannot write the product"

DIST=$OUT/dist
mkdir -p "$DIST" || fail "cannot make $DIST"
"$zippack" -q "$DIST/setup.fil" "$tree" || fail "zippack"
cp "$SAMPLE/dist/setup.exe" "$SAMPLE/dist/setupenglish.dll" "$SAMPLE/dist/setupgerman.dll" "$DIST/" || fail "cannot copy setup.exe"
# (A ProtectedFiles of its own: Wine's reg.exe does not come back from a
# string value of no bytes, which an empty one is written as.)
printf '%s\r\n' "AppName=Longpaths" "AppVersion=1.0" "StartmenuName=Longpaths" "IniKey=Longpaths" \
  "ProtectedFiles=settings.ini" "CopyToDest=setup.exe|setupenglish.dll|setupgerman.dll" >"$DIST/setup.cfg" || fail "setup.cfg"

folder=Long-$(printf 'f%.0s' $(seq 1 64))
dest=$WINEPREFIX/drive_c/$folder
deep=deep-file-one.txt
longest=$((3 + ${#folder} + 1 + ${#a} + 1 + ${#b} + 1 + ${#deep}))
[ "$longest" -gt 300 ] || fail "the longest path is only $longest characters"
(cd "$DIST" && timeout 300 "$HALVIX_WINE" ./setup.exe /SILENT /LOGIT "/DIR=C:\\$folder" >"$OUT/setup.out" 2>&1)
CODE=$?
[ "$CODE" = 0 ] || fail "install: exit code $CODE; $(tr -d '\r' <"$DIST/logit.log" | grep -i 'fail\|status\|refused' | head -5)"
diff -r --exclude=setup.exe --exclude="setup*.dll" "$tree" "$dest" >"$OUT/diff.txt" 2>&1 || fail "installed files differ: $(head -5 "$OUT/diff.txt")"
files=$(record_value UninstallFiles Longpaths)
case "$files" in
  *"$a/$b/deep-file-one.txt"*"$a/$b/deep-file-two.txt"*short.txt*) ;;
  *) fail "UninstallFiles: $files" ;;
esac
ok "paths of $longest characters installed byte for byte and recorded"

# The first pass keeps its log open until it ends: a log in the installation
# folder would stay, so it is written beside the test's output.
printf '%s /REMOVEALL /LOGIT:%s\n' "$(record_value QuietUninstallString Longpaths)" "$(winpath "$OUT/remove.log")" >"$OUT/quiet.txt"
(cd "$DIST" && timeout 300 "$HALVIX_WINE" "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/quiet.txt")" \
  >"$OUT/remove.out" 2>&1)
CODE=$?
[ "$CODE" = 0 ] || fail "removal: exit code $CODE: $(tr -d '\r' <"$OUT/remove.log" | grep -iE 'fail|error|refused|not ' | head -20)"
# The second pass ends its work after handing back: give it a moment.
for _ in $(seq 1 30); do [ -e "$dest" ] || break; sleep 1; done
[ ! -e "$dest" ] || fail "left after the removal: $(cd "$dest" && find . | head -5)"
[ "$(record_values Longpaths)" = 0 ] || fail "the record is still there"
ok "removed completely, the record too"
