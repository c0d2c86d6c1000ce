#!/usr/bin/env bash
# Cancel during the copy page, in each language: the page shows that it
# rolls back (screenshots rolling-back-LANG.png to look at), the frame then
# asks its cancel question, and No ends the wizard with exit code 2 and the
# machine exactly as before (a snapshot compared); the log says "rolled
# back". The product is large (4,000 members), so that the copy is still
# under way when Cancel is pressed 0.1 s after the page shows: it has been
# seen to take only 0.5 s.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-rollback-cancel
test_output install_rollback_cancel
zippack=$HALVIX_BUILD/hosttools/bin/zippack
python3 "$HERE/make_large.py" tree "$OUT/tree" 4000 || fail "make_large.py"

DIST=$OUT/dist
mkdir -p "$DIST" && cp "$SAMPLE/dist/setup.exe" "$SAMPLE"/dist/setup*.dll "$DIST/" || fail "cannot copy setup.exe"
printf '%s\n' "AppName=Large" "AppVersion=1.0" "StartmenuName=Large" "IniKey=LargeCancel" >"$DIST/setup.cfg" || fail "setup.cfg"
"$zippack" -q "$DIST/setup.fil" "$OUT/tree" || fail "zippack"
snapshot_machine "$OUT/before.txt" 'C:\Large'

for case in "ENGL Rolling back" "GER Wird r" "FRENCH Annulation en cours" "HUNGARIAN Vissza"; do
  lang=${case%% *}
  printf '/LANG:%s\r\n/LOGIT\r\n' "$lang" >"$DIST/setup_commandline.ini"
  drive cancel-copy.robot -D "FOLDER=C:\\Large" -D "AFTER=0.1" -D "LANG=$lang" -D "ROLLING=${case#* }"
  tr -d '\r' <"$DIST/logit.log" | grep -q 'rolled back' || fail "$lang: no \"rolled back\" in the log"
  snapshot_machine "$OUT/after-$lang.txt" 'C:\Large'
  snapshot_same "$OUT/before.txt" "$OUT/after-$lang.txt" "cancelled during the copy ($lang)"
  ok "$lang: cancelled during the copy, rolled back, exit 2, the machine as before"
done
