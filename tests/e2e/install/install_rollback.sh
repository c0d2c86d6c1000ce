#!/usr/bin/env bash
# Every way an install ends before its commit leaves the machine as it was,
# compared file by file (bytes, attributes, times) and value by value with
# a snapshot taken before: a silent install without setup.fil (exit 3, not
# even an empty record key); an upgrade over an installed product whose
# files the user changed, stopped by a file in a folder's place (the
# retry question answered No: exit 3); the same upgrade run again with the
# folder writable commits, and leaves no journal, backup or RunOnce value behind.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/tests/e2e/helpers/snapshot.sh"
fresh_prefix install-rollback
test_output install_rollback

log_text() { tr -d '\r' <"$DIST/logit.log"; }
dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"
destwin='C:\Program Files\Korvex'
journals="$WINEPREFIX/drive_c/windows/temp"
no_journal_left() { # what
  local left
  left=$(find "$journals" -maxdepth 1 -name 'SetupJournal-*' 2>/dev/null)
  [ -z "$left" ] || fail "$1: a journal folder is left: $left $(ls -R $left)"
}

DIST=$OUT/dist-nofil
dist "$DIST"
rm -f "$DIST/setup.fil"
snapshot_machine "$OUT/nofil-before.txt" "$destwin"
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 3 ] || fail "setup.fil missing: exit code $CODE"
snapshot_machine "$OUT/nofil-after.txt" "$destwin"
snapshot_same "$OUT/nofil-before.txt" "$OUT/nofil-after.txt" "setup.fil missing"
ok "setup.fil missing: exit 3, not even an empty record key"

# 2.0 installed, then changed by its user: a file's bytes, another made
# read-only and hidden, a third with an old time.
DIST=$OUT/dist-2.0
dist "$DIST"
cfg_set "$DIST" AppVersion 2.0
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 0 ] || fail "2.0: exit code $CODE"
no_journal_left "2.0 installed"
[ -z "$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce' 2>/dev/null | grep SetupJournal)" ] ||
  fail "2.0 installed: the recovery command stays in RunOnce"
printf 'my own notes\r\n' >"$dest/readme.txt"
touch -d '2001-02-03 04:05:06' "$dest/help/index.htm"
win cmd /c attrib +r +h "C:\\Program Files\\Korvex\\Quillpad\\whatsnew.txt" >/dev/null 2>&1
ok "2.0 installed and changed by its user"

# 2.1 over it, with a file where the product's templates folder belongs
# (the engine cannot make the folder for its members): No to the retry question
# (the unattended run answers it so), everything the copy did undone. A
# file merely in use is no failure any more: it is replaced at the next
# start (exit 3010, the holders tests).
DIST=$OUT/dist-2.1
dist "$DIST"
{ rm -rf "$dest/templates" && echo "in the way" >"$dest/templates"; } || fail "cannot put a file in the folder's place"
snapshot_machine "$OUT/upgrade-before.txt" "$destwin"
silent_run ./setup.exe /SILENT /LOGIT
snapshot_machine "$OUT/upgrade-after.txt" "$destwin"
[ "$CODE" = 3 ] || fail "a file in a folder's place: exit code $CODE"
log_text | grep -q 'rolled back' || fail "a file in a folder's place: no \"rolled back\" in the log"
snapshot_same "$OUT/upgrade-before.txt" "$OUT/upgrade-after.txt" "a file in a folder's place"
no_journal_left "a file in a folder's place"
ok "a file in a folder's place, No to the retry: exit 3, rolled back, the 2.0 install as it was"

rm -f "$dest/templates"
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 0 ] || fail "2.1 with the folder back: exit code $CODE"
[ "$(record_value DisplayVersion)" = 2.1 ] || fail "2.1 with the folder back: the record says $(record_value DisplayVersion)"
no_journal_left "2.1 installed"
ok "2.1 with the folder back: committed, no journal left"
