#!/usr/bin/env bash
# Removals while Quillpad runs from the installed folder (the test's own
# process, ended by its id afterwards if still there), through the record's
# QuietUninstallString: /SILENT closes it and removes it (exit 0);
# /SILENT /NOCLOSEAPPLICATIONS leaves it running, and its file goes at the
# system's next start (3010), which a simulated restart shows. A removal
# before an upgrade's restart takes back the file the upgrade staged.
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

# A removal before the restart that an upgrade asked for: the staged 2.2
# would become the folder's quillpad.exe at the restart, after the product
# was removed; the removal takes it back with the rest.
make_dist 2.1
setup_run /SILENT
[ "$CODE" = 0 ] || fail "install 2.1 once more: exit code $CODE"
start_quillpad
make_dist 2.2
setup_run /SILENT /NOCLOSEAPPLICATIONS
[ "$CODE" = 3010 ] || fail "2.2 /NOCLOSEAPPLICATIONS: exit code $CODE"
[ -e "$DEST/quillpad.exe.setup-new" ] || fail "2.2's quillpad.exe is not staged"
kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
remove_quietly
[ "$CODE" = 0 ] || fail "removal before the restart: exit code $CODE"
[ ! -e "$DEST/quillpad.exe.setup-new" ] || fail "the staged 2.2 is left after the removal"
pending_renames | grep -i 'quillpad' >/dev/null && fail "a change of Quillpad is still pending: $(cat "$OUT/pending.txt")"
[ "$(record_values)" = 0 ] || fail "the record is still there"
[ -z "$(clearing_command)" ] || fail "the RunOnce command of the record's RestartPending is left"
restart
[ ! -e "$DEST/quillpad.exe" ] || fail "after the restart a quillpad.exe is back in the removed product's folder"
ok "a removal before the upgrade's restart takes the staged file back: nothing of Quillpad comes back at the restart"

# An install before a removal's restart: the deletion the removal left
# pending would take the newly installed quillpad.exe at the restart; the
# install takes it back.
setup_run /SILENT
[ "$CODE" = 0 ] || fail "install 2.2: exit code $CODE"
start_quillpad
remove_quietly /NOCLOSEAPPLICATIONS
[ "$CODE" = 3010 ] || fail "removal /NOCLOSEAPPLICATIONS: exit code $CODE"
kill "$QUILLPAD" 2>/dev/null
quillpad_ended || fail "Quillpad does not end"
setup_run /SILENT
[ "$CODE" = 0 ] || fail "install before the removal's restart: exit code $CODE"
pending_renames | grep -i 'quillpad' >/dev/null && fail "the deletion is still pending: $(cat "$OUT/pending.txt")"
restart
cmp -s "$OUT/tree-2.2/quillpad.exe" "$DEST/quillpad.exe" || fail "after the restart the installed quillpad.exe is gone"
ok "an install before a removal's restart takes the pending deletion back: quillpad.exe stays after the restart"
