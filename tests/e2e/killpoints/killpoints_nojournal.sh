#!/usr/bin/env bash
# No journal, no change: with the journal's folder refused (the stop build's
# HALVIX_FAIL_MAKING, through the door's fault seam), the upgrade of the
# sample from 2.0 to 2.1 and the removal of 2.0 (/SILENT) change nothing on
# the machine, end with exit code 3 and log why, in the user's language.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/killpoints/lib.sh"
fresh_prefix killpoints-nojournal
test_output killpoints_nojournal

stop_dist "$OUT/dist-2.0" 2.0
(cd "$DIST" && win ./setup.exe /SILENT </dev/null >"$OUT/install.out" 2>&1) || fail "2.0 not installed: $?"
quiet=$(record_value QuietUninstallString)
[ -n "$quiet" ] || fail "no QuietUninstallString"
snapshot before
ok "2.0 installed"

export HALVIX_FAIL_MAKING=SetupJournal-
log="$OUT/run.log"
logged() { tr -d '\r' <"$log" 2>/dev/null | grep -qF "$1"; }

stop_dist "$OUT/dist-2.1" 2.1
for case in "ENGL Nothing has been changed" "GER Es wurde nichts ge"; do
  lang=${case%% *}
  rm -f "$log"
  run_line "\"$(winpath "$DIST/setup.exe")\" /SILENT /LANG:$lang \"/LOG=$(winpath "$log")\""
  [ "$CODE" = 3 ] || fail "upgrade ($lang) without a journal: exit code $CODE"
  logged "${case#* }" || fail "upgrade ($lang) without a journal: the message is not in the log"
  snapshot point
  same_as before "$OUT/point.txt" || fail "upgrade ($lang) without a journal changed the machine: $(diff "$OUT/before.txt" "$OUT/point.txt")"
  ok "upgrade ($lang) without a journal: exit 3, said, nothing changed"
done

# The removal's own log is its second pass's, in that pass's folder; the
# command's own (/LOGIT) beside the installed Setup.exe is the test's.
temp="$WINEPREFIX/drive_c/windows/temp"
rm -rf "$temp"/setup-*
run_line "$quiet /LOGIT"
[ "$CODE" = 3 ] || fail "removal without a journal: exit code $CODE"
cat "$temp"/setup-*/logit.log 2>/dev/null | tr -d '\r' | grep -qF "Nothing has been removed" ||
  fail "removal without a journal: the message is not in the log"
rm -f "$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad/logit.log"
snapshot point
same_as before "$OUT/point.txt" || fail "removal without a journal changed the machine: $(diff "$OUT/before.txt" "$OUT/point.txt")"
ok "removal without a journal: exit 3, said, 2.0 installed as before"
