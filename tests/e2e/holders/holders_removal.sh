#!/usr/bin/env bash
# Removals while Quillpad runs from the installed folder (the test's own
# process, ended by its id afterwards if still there), through the record's
# QuietUninstallString: /SILENT closes it and removes it (exit 0);
# /SILENT /NOCLOSEAPPLICATIONS leaves it running, and its file goes at the
# system's next start (3010), which a simulated restart shows.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/holders/lib.sh"
fresh_prefix holders-removal
test_output holders_removal
DEST="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"

# The record's QuietUninstallString with the switches added, run verbatim
# within 180 s; the first pass's whole exit code in CODE.
remove_quietly() { # [switch]...
  local command
  command=$(record_value QuietUninstallString)
  [ -n "$command" ] || fail "the record has no QuietUninstallString"
  printf '%s%s\n' "$command" "${*:+ $*}" >"$OUT/quiet.txt"
  (cd "$OUT" && run_exact "$OUT/quiet.txt")
  CODE=$(cat "$OUT/code.txt" 2>/dev/null) || CODE=none
  # The second pass's log (with /LOGIT) stays in its folder until the restart.
  cp "$WINEPREFIX"/drive_c/windows/[Tt]emp/setup-*/*.log "$OUT/" 2>/dev/null
}

make_dist 2.1
setup_run /SILENT
[ "$CODE" = 0 ] || fail "install: exit code $CODE"
start_quillpad
remove_quietly /LOGIT
[ "$CODE" = 0 ] || fail "/SILENT: exit code $CODE"
quillpad_ended || fail "/SILENT: Quillpad still runs"
[ ! -e "$DEST/quillpad.exe" ] || fail "/SILENT: quillpad.exe is still there"
[ "$(record_values)" = 0 ] || fail "/SILENT: the record is still there"
ok "/SILENT removal: Quillpad closed, quillpad.exe removed, exit 0"

setup_run /SILENT
[ "$CODE" = 0 ] || fail "install again: exit code $CODE"
start_quillpad
remove_quietly /NOCLOSEAPPLICATIONS
[ "$CODE" = 3010 ] || fail "/NOCLOSEAPPLICATIONS: exit code $CODE"
kill -0 "$QUILLPAD" 2>/dev/null || fail "/NOCLOSEAPPLICATIONS: Quillpad was closed"
[ -e "$DEST/quillpad.exe" ] || fail "/NOCLOSEAPPLICATIONS: the running quillpad.exe is gone already"
[ ! -e "$DEST/readme.txt" ] || fail "/NOCLOSEAPPLICATIONS: a file no program holds stayed"
pending_renames >"$OUT/pending-names.txt"
from=$(grep -n 'Quillpad\\quillpad.exe$' "$OUT/pending-names.txt" | head -1 | cut -d: -f1)
[ -n "$from" ] || fail "quillpad.exe is not left to the next start: $(cat "$OUT/pending.txt")"
[ -z "$(sed -n "$((from + 1))p" "$OUT/pending-names.txt")" ] || fail "quillpad.exe is renamed, not deleted, at the next start"
ok "/SILENT /NOCLOSEAPPLICATIONS removal: exit 3010, Quillpad runs on, quillpad.exe named for deletion in PendingFileRenameOperations"

kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
restart
[ ! -e "$DEST/quillpad.exe" ] || fail "after the restart quillpad.exe is still there"
ok "after a simulated restart (wineboot -r): quillpad.exe gone"
