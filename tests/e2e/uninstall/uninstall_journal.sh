#!/usr/bin/env bash
# The removal through its journal, with a product file in use (held open by
# another program, which lets others read it but not rename or delete it):
# unattended, the file stays and the rest of the removal stands (exit 3);
# in the wizard, No to the question about the file undoes the removal: the
# machine as it was before (files with bytes, attributes and times, the
# record, shortcuts), exit 3. Either way no journal and no RunOnce value is
# left.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix uninstall-journal
test_output uninstall_journal

dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
destwin='C:\Program Files\Korvex\Quillpad'
held='C:\Program Files\Korvex\Quillpad\templates\memo.qpt'

hold_file() { # [write]: others may still write it (then only renaming is refused)
  rm -f "$OUT/stop"
  (exec "$HALVIX_WINE" "$HALVIX_BUILD/tests/e2e/holdfile.exe" "$held" "$(winpath "$OUT/stop")" "$@" >"$OUT/hold.out" 2>&1) &
  HOLD=$!
  within 10 grep -q holding "$OUT/hold.out" || fail "the file is not held: $(cat "$OUT/hold.out")"
}
release_file() { touch "$OUT/stop"; wait "$HOLD"; }

no_journal_left() { # what
  [ -z "$(find "$WINEPREFIX/drive_c/windows/temp" -maxdepth 1 -iname 'SetupJournal-*')" ] ||
    fail "$1: a journal is left: $(find "$WINEPREFIX/drive_c/windows/temp" -maxdepth 2 -iname 'SetupJournal-*')"
  ! win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' 2>/dev/null | grep -i RECOVER >/dev/null ||
    fail "$1: a RunOnce value is left"
}

# Unattended: the file in use stays until the next start, everything else
# goes; the caller hears "done, restart needed" (3010). A Unix parent sees
# only the low byte of the code, so runcmd writes the whole of it.
install_sample_silently "$OUT/dist"
hold_file
record_value QuietUninstallString >"$OUT/quiet.txt"
rm -f "$OUT/code.txt"
HALVIX_EXIT_CODE_FILE=$(winpath "$OUT/code.txt") silent_run "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/quiet.txt")"
release_file
CODE=$(tr -d '\r\n' <"$OUT/code.txt" 2>/dev/null)
[ "$CODE" = 3010 ] || fail "unattended, a file in use: exit code $CODE"
[ -f "$dest/templates/memo.qpt" ] || fail "the file in use went"
win reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null |
  tr -d '\r' | grep -qi 'templates.memo\.qpt' || fail "the file in use is not left for deletion at the next start"
[ ! -e "$dest/quillpad.exe" ] && [ ! -e "$dest/help/index.htm" ] || fail "unattended: the rest of the product stayed"
! key_exists "$UNINSTALL_KEY\\Quillpad2" || fail "unattended: the record stayed"
first_pass_files_gone "$dest" || fail "unattended: the first pass's files stayed"
no_journal_left "unattended"
ok "unattended, a file in use: exit 3010, the file left for the next start, the rest removed and committed"

# The wizard: No to the question undoes it all.
rm -rf "$dest"
install_sample_silently "$OUT/dist"
snapshot_machine "$OUT/before.txt" "$destwin"
# Held so that it can be written but not renamed: the holders page, which
# asks what can be opened for writing, lets it pass, and the removal meets
# it when it moves the file aside.
hold_file write
uninstall remove-undo.robot
release_file
snapshot_machine "$OUT/after.txt" "$destwin"
snapshot_same "$OUT/before.txt" "$OUT/after.txt" "a removal undone by the user"
no_journal_left "undone"
ok "the wizard, a file in use, No: the removal undone, the machine as before, exit 3"
