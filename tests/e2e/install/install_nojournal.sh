#!/usr/bin/env bash
# A new install whose journal cannot be made, in each language: the box
# that says so (screenshots nojournal-LANG.png to look at), exit code 3, the
# machine as before (a snapshot compared). The stop build of setup.exe
# refuses the journal's folder through the door's fault seam
# (HALVIX_FAIL_MAKING; killpoints.nojournal covers the upgrade and the
# removal unattended).
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-nojournal
test_output install_nojournal

DIST=$OUT/dist
dist "$DIST"
cfg_del "$DIST" WelcomeWarning
cp "$HALVIX_BUILD/tests/e2e/setup_stop.exe" "$DIST/setup.exe" || fail "no stop build of setup.exe"
export HALVIX_FAIL_MAKING=SetupJournal-
snapshot_machine "$OUT/before.txt" 'C:\Fresh'
# Each language in its own locale, so that the box's caption reaches the
# robot in the code page it was written in.
for case in "ENGL|en_US|Korvex Setup|Nothing has been changed" "GER|de_DE|Korvex Installation|Es wurde nichts ge" \
  "FRENCH|fr_FR|Installation de Korvex|Rien n'a" "HUNGARIAN|hu_HU|Korvex telepítő|Semmi sem"; do
  IFS='|' read -r lang locale caption text <<<"$case"
  printf '/LANG:%s\r\n' "$lang" >"$DIST/setup_commandline.ini"
  LC_ALL=$locale.UTF-8 drive nojournal.robot -D 'DEST=C:\Fresh' -D "LANG=$lang" -D "CAPTION=$caption" -D "TEXT=$text"
  snapshot_machine "$OUT/after-$lang.txt" 'C:\Fresh'
  snapshot_same "$OUT/before.txt" "$OUT/after-$lang.txt" "no journal ($lang)"
  ok "$lang: no journal, said, exit 3, the machine as before"
done
