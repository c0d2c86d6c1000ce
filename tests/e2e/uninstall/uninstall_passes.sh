#!/usr/bin/env bash
# The two passes under attack and in failure, no robot, each run silent:
# the switches in dash form reach the second pass as the slash forms do
# (-silent -removeall: exit 0, no window, everything gone); a second pass
# that crashes gives the first pass exit code 3, never its raw status; and a
# program of the user (swapper.exe, not elevated) that renames the second
# pass's folder away and puts its own in its place, again and again while
# the first pass makes the folder, copies into it and starts the copy, never
# gets its planted setup.exe run; nor is a hook library it adds to the
# folder of a product that has none ever loaded by the second pass.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-passes
test_output uninstall_passes

dest="$WINEPREFIX/drive_c/$INSTALLED_DIR"
user=$(user_folder)
data="$user/AppData/Roaming/Quillpad"

# The record's UninstallString with the switches given, run verbatim.
remove_with() { # switch...
  local command
  command=$(record_value UninstallString)
  [ -n "$command" ] || fail "the record has no UninstallString"
  printf '%s %s\n' "$command" "$*" >"$OUT/uninstall.txt"
  silent_run "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/uninstall.txt")"
}

# Dash forms: silent (a window would fail silent_run) and everything.
install_sample_silently "$OUT/dist"
mkdir -p "$data" && echo entry >"$data/monday.txt"
reg_put 'HKCU\Software\Korvex\Quillpad2' ApplicationDataDir 'C:\users\'"$(basename "$user")"'\AppData\Roaming\Quillpad'
remove_with -silent -removeall
[ "$CODE" = 0 ] || fail "-silent -removeall: exit code $CODE"
gone_soon "$dest" || fail "-silent -removeall: the installation folder stays: $(cd "$dest" && find . -mindepth 1)"
[ ! -e "$data" ] || fail "-silent -removeall: the data folder stays"
! key_exists 'HKCU\Software\Korvex\Quillpad2' || fail "-silent -removeall: the settings key stays"
ok "-silent -removeall: exit 0 with no window, everything removed as with /SILENT /REMOVEALL"

# A second pass that crashes (the hook library dies in the removal's first
# hook call): the first pass ends with 3.
install_sample_silently "$OUT/dist"
HALVIX_HOOK_CRASH_AT=8 remove_with /SILENT
[ "$CODE" = 3 ] || fail "a crashed second pass: exit code $CODE"
ok "a second pass that crashed: exit code 3 from the first pass"

# Starts the swapper with its arguments on both places a second pass folder
# is made in; stop_swapper ends it and leaves its output in swapper.out.
start_swapper() { # [-add FILE]
  rm -f "$swapdir/stop" "$OUT/swapper.out"
  "$HALVIX_WINE" "$(winpath "$swapdir/swapper.exe")" "$@" 'C:\windows\temp' "$(winpath "$(temp_folder)")" \
    >"$OUT/swapper.out" 2>&1 &
  swapper=$!
  within 20 grep -q watching "$OUT/swapper.out" || fail "the swapper did not start: $(cat "$OUT/swapper.out")"
}
stop_swapper() {
  touch "$swapdir/stop"
  within 30 grep -q '^stopped' "$OUT/swapper.out" || fail "the swapper did not stop: $(cat "$OUT/swapper.out")"
  wait "$swapper"
}

# The swap. The swapper watches both places a second pass folder is made
# in (TEMP, and the Windows folder's Temp for an administrator).
install_sample_silently "$OUT/dist"
swapdir="$OUT/swapper"
mkdir -p "$swapdir"
cp "$HALVIX_BUILD/tests/e2e/swapper.exe" "$swapdir/swapper.exe"
marker="$OUT/planted-ran.txt"
rm -f "$marker"
export HALVIX_PLANT_MARKER
HALVIX_PLANT_MARKER=$(winpath "$marker")
start_swapper
remove_with /SILENT
stop_swapper
cp "$OUT/swapper.out" "$OUT/swapper.log"
[ ! -e "$marker" ] || fail "the planted program ran: $(cat "$marker"); the swapper: $(cat "$OUT/swapper.out")"
# Its attempts on the folder being made are refused while the first pass
# holds it (Windows and Wine alike: a sharing violation); it takes the
# folders of earlier runs, which no one holds any more. Had it taken the
# new one, the first pass would have found another file than its copy where
# it starts the second pass, started nothing and removed the product itself.
tr -d '\r' <"$OUT/swapper.out" | grep -q '^refused setup-[0-9a-f]* error 32$' ||
  fail "the swapper was never refused a second pass folder: $(cat "$OUT/swapper.out")"
[ "$CODE" = 0 ] || fail "the uninstall beside the swapper: exit code $CODE"
! key_exists "$UNINSTALL_KEY\\Quillpad2" || fail "the uninstall beside the swapper left the record"
ok "a program of the user renaming and replacing the second pass folder: refused while it is held, its setup.exe never ran, the product removed"

# A product without a hook library: the swapper adds one (the recording hook)
# to the second pass's folder the moment it has files. The folder is the
# administrators' on Windows; under Wine the user can add to it, and the
# second pass refuses the library, which is not a file the first pass wrote.
install_sample_silently "$OUT/dist"
rm -f "$dest/SETUPHOOK.dll"
hookrecord="$OUT/planted-hook.txt"
rm -f "$hookrecord"
export HALVIX_HOOK_RECORD
HALVIX_HOOK_RECORD=$(winpath "$hookrecord")
parent=$(second_pass_parent)
earlier=$(ls "$parent" | grep '^setup-' | sort)
start_swapper -add "$(winpath "$HALVIX_BUILD/tests/hooks/recordhook_both.dll")"
remove_with /SILENT
stop_swapper
cp "$OUT/swapper.out" "$OUT/swapper-add.log"
new=$(comm -13 <(echo "$earlier") <(ls "$parent" | grep '^setup-[0-9a-f]*$' | sort))
[ -n "$new" ] || fail "no new second pass folder"
tr -d '\r' <"$OUT/swapper.out" | grep -qx "added $new" || fail "the swapper added no library to $new: $(cat "$OUT/swapper.out")"
[ ! -e "$hookrecord" ] || fail "the added hook library was loaded: $(cat "$hookrecord")"
[ "$CODE" = 0 ] || fail "the uninstall beside the added library: exit code $CODE"
ok "a hook library added to the second pass's folder by a program of the user is never loaded"
