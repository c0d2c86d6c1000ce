#!/usr/bin/env bash
# The unattended install (/SILENT), no robot: setup.exe run as a deployment
# tool runs it, while every top-level window of the display is watched (none
# may appear). 2.0 with the defaults (the user's program group, the desktop
# icon of DesktopIcon 2); 2.1 over it with /GROUP=ALL (an update, into the
# installed folder); another key with /DIR= into a new folder, /GROUP=NONE
# and /DESKTOP=1; setup.fil missing (exit 3, no record); no setup.cfg (1).
# HALVIX_SILENT_PROBE= (empty) runs the last case without /SILENT, to see
# the window watch fail on its box.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
fresh_prefix install-silent
test_output install_silent

log_text() { tr -d '\r' <"$DIST/logit.log"; }

user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
profile="$WINEPREFIX/drive_c/users/$user"
programs="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
common="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"

same_tree() { # installed-folder [member left alone]...
  local tree f rel bad=0
  for tree in setup-tree custom-tree; do
    while IFS= read -r -d '' f; do
      rel=${f#"$SAMPLE/$tree/"}
      [ "$rel" != setupinfo.tmp ] || continue
      [[ " ${*:2} " != *" $rel "* ]] || continue
      if [ -d "$f" ]; then [ -d "$1/$rel" ] || { echo "missing folder $rel"; bad=1; }; continue; fi
      cmp -s "$f" "$1/$rel" || { echo "differs: $rel"; bad=1; }
    done < <(find "$SAMPLE/$tree" -mindepth 1 -print0)
  done
  return $bad
}

# 2.0, every choice by default.
DIST=$OUT/dist-2.0
dist "$DIST"
cfg_set "$DIST" AppVersion 2.0
hook "$DIST"
day_before=$(date +%Y%m%d)
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 0 ] || fail "2.0: exit code $CODE"
same_tree "$dest" || fail "2.0: installed files"
[ "$(record_value DisplayVersion)" = 2.0 ] || fail "2.0 not recorded"
[ -f "$programs/Quillpad 2.1/Quillpad.LNK" ] || fail "no program group of the user's own"
[ -f "$profile/Desktop/Quillpad.LNK" ] || fail "no desktop icon (DesktopIcon 2)"
log_text | grep 'OSYS box Quillpad: Please close Quillpad' >/dev/null || fail "the welcome warning is not in the log"
log_text | grep 'licence is accepted' >/dev/null || fail "the licence acceptance is not in the log"
hook_calls "$DIST" | grep '^NewSetupHook code=4 value=3 frame=0 page=0 ' >/dev/null || fail "no code-4 hook of the destination step"
hook_calls "$DIST" | grep '^SetupHook code=7 ' >/dev/null || fail "no code-7 hook"
hook_calls "$DIST" | grep '^NewSetupHook code=1 value=1 ' >/dev/null || fail "no completed code-1 hook"
# The values Windows and deployment tools read.
[ "$(record_value QuietUninstallString)" = '"C:\Program Files\Korvex\Quillpad\Setup.exe" -remove "Quillpad2" /SILENT' ] ||
  fail "QuietUninstallString: $(record_value QuietUninstallString)"
[ "$(record_value InstallLocation)" = 'C:\Program Files\Korvex\Quillpad' ] || fail "InstallLocation: $(record_value InstallLocation)"
[ "$(record_value InstallDate)" = "$day_before" ] || [ "$(record_value InstallDate)" = "$(date +%Y%m%d)" ] ||
  fail "InstallDate: $(record_value InstallDate), the run began on $day_before"
dword() { record | sed -n "s/^    $1    REG_DWORD    //p"; }
[ "$(dword NoModify)" = 0x1 ] && [ "$(dword NoRepair)" = 0x1 ] || fail "NoModify $(dword NoModify), NoRepair $(dword NoRepair)"
# Every file the install placed: both archives' members and CopyToDest's.
bytes=$(cd "$DIST" && { find "$SAMPLE/setup-tree" "$SAMPLE/custom-tree" -type f -print0; printf '%s\0' setup.exe setup*.dll; } |
  xargs -0 stat -c %s | awk '{ s += $1 } END { print s }') || fail "the installed files' size"
kib=$(( $(dword EstimatedSize) ))
[ $((kib * 1024 - bytes)) -ge 0 ] && [ $((kib * 1024 - bytes)) -lt 1024 ] ||
  fail "EstimatedSize $kib KiB for $bytes bytes"
ok "2.0 silently: exit 0, files byte for byte, record with QuietUninstallString, InstallLocation, InstallDate, EstimatedSize ($kib KiB), NoModify, NoRepair, the user's group and the desktop icon, hooks with frame 0, no window"

# 2.1 over 2.0: an update; /DIR is ignored then, as the wizard locks the folder.
rm -f "$profile/Desktop/Quillpad.LNK"
# The update writes every file again but the protected ones and those it would
# ask about (unattended: No): each is emptied, and those marked as the user's.
kept="quillpad.ini quillpad.lic templates/letter.qpt templates/company.qpt"
while IFS= read -r -d '' f; do
  rel=${f#"$dest/"}
  if [[ " $kept " == *" $rel "* ]]; then echo "mine" >"$f"; else : >"$f"; fi || fail "cannot change $rel"
done < <(find "$dest" -type f -print0)
for rel in $kept; do [ "$(cat "$dest/$rel")" = mine ] || fail "$rel is not in the installed folder"; done
DIST=$OUT/dist-2.1
dist "$DIST"
silent_run ./setup.exe /SILENT /LOGIT /GROUP=ALL /DESKTOP=0 '/DIR=C:\Elsewhere'
[ "$CODE" = 0 ] || fail "update: exit code $CODE"
log_text | grep 'InstallMode 2 into C:\\Program Files\\Korvex\\Quillpad$' >/dev/null || fail "not an update into the installed folder"
[ ! -e "$WINEPREFIX/drive_c/Elsewhere" ] || fail "/DIR moved an installed product"
same_tree "$dest" $kept || fail "update: installed files"
for rel in $kept; do [ "$(cat "$dest/$rel")" = mine ] || fail "update: $rel, protected or asked about, was replaced"; done
[ "$(record_value DisplayVersion)" = 2.1 ] || fail "the update is not recorded"
[ -f "$common/Quillpad 2.1/Quillpad.LNK" ] || fail "/GROUP=ALL: no program group for all users"
[ ! -e "$profile/Desktop/Quillpad.LNK" ] || fail "/DESKTOP=0: a desktop icon"
ok "2.1 over 2.0 silently: an update in place writing every file but the protected and asked ones, the common group, no desktop icon"

# Another product key into a new folder given by /DIR=, no group.
DIST=$OUT/dist-dir
dist "$DIST"
cfg_set "$DIST" IniKey QuillDir
cfg_set "$DIST" StartmenuName "Quill Dir"
silent_run ./setup.exe /SILENT '/DIR=C:\Fresh\Quill' /GROUP=NONE /DESKTOP=1
[ "$CODE" = 0 ] || fail "/DIR: exit code $CODE"
same_tree "$WINEPREFIX/drive_c/Fresh/Quill" || fail "/DIR: installed files"
[ "$(record_value UninstallPath QuillDir)" = 'C:\Fresh\Quill' ] || fail "/DIR: UninstallPath $(record_value UninstallPath QuillDir)"
[ ! -e "$programs/Quill Dir" ] && [ ! -e "$common/Quill Dir" ] || fail "/GROUP=NONE: a program group"
[ -f "$profile/Desktop/Quillpad.LNK" ] || fail "/DESKTOP=1: no desktop icon"
ok "/DIR= into a new folder, /GROUP=NONE, /DESKTOP=1"

# 1.9 installed, then 1.10: a newer version (not an older one by text
# order), so an update in the same folder rather than a second copy.
DIST=$OUT/dist-1.9
dist "$DIST"
cfg_set "$DIST" IniKey QuillVer
cfg_set "$DIST" AppVersion 1.9
silent_run ./setup.exe /SILENT '/DIR=C:\Ver\Quill' /GROUP=NONE /DESKTOP=0
[ "$CODE" = 0 ] && [ "$(record_value DisplayVersion QuillVer)" = 1.9 ] || fail "1.9: exit code $CODE"
DIST=$OUT/dist-1.10
dist "$DIST"
cfg_set "$DIST" IniKey QuillVer
cfg_set "$DIST" AppVersion 1.10
silent_run ./setup.exe /SILENT /LOGIT '/DIR=C:\Ver\Other' /GROUP=NONE /DESKTOP=0
[ "$CODE" = 0 ] || fail "1.10 over 1.9: exit code $CODE"
log_text | grep 'InstallMode 2 into C:\\Ver\\Quill$' >/dev/null || fail "1.10 over 1.9 is not an update in place: $(log_text | grep InstallMode)"
[ ! -e "$WINEPREFIX/drive_c/Ver/Other" ] || fail "1.10 went to a new folder"
[ "$(record_value DisplayVersion QuillVer)" = 1.10 ] && [ "$(record_value UninstallPath QuillVer)" = 'C:\Ver\Quill' ] ||
  fail "1.10 not recorded in place: $(record QuillVer)"
ok "1.10 over 1.9 silently: an update in the same folder"

# /DIR is a full local path, checked as the destination page checks it; a
# longer switch that begins with DIR is not /DIR.
DIST=$OUT/dist-baddir
dist "$DIST"
cfg_set "$DIST" IniKey QuillBadDir
for bad in 'Quill' '\Quill' 'C:Quill' '\\server\share\Quill' 'C:\Quill.\x'; do
  silent_run ./setup.exe /SILENT /LOGIT "/DIR=$bad"
  [ "$CODE" = 3 ] || fail "/DIR=$bad: exit code $CODE"
  [ "$(record_values QuillBadDir)" = 0 ] || fail "/DIR=$bad: a record"
  log_text | grep 'OSYS box .*not a full path on a local drive' >/dev/null || fail "/DIR=$bad: no message in the log"
done
ok "/DIR not a full local path: exit 3, nothing installed, the message in the log"

# setup.fil missing: exit 3, no record; no setup.cfg: exit 1.
DIST=$OUT/dist-missing
dist "$DIST"
cfg_set "$DIST" IniKey QuillMissing
rm "$DIST/setup.fil"
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 3 ] || fail "setup.fil missing: exit code $CODE"
[ "$(record_values QuillMissing)" = 0 ] || fail "a record without setup.fil"
log_text | grep 'OSYS box .*setup.fil was not found' >/dev/null || fail "the failure is not in the log"
ok "setup.fil missing: exit 3, no record, the message in the log"
rm "$DIST/setup.cfg"
silent_run ./setup.exe ${HALVIX_SILENT_PROBE-/SILENT}
[ "$CODE" = 1 ] || fail "setup.cfg missing: exit code $CODE"
ok "setup.cfg missing: exit 1, no window"
