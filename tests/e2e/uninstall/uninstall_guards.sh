#!/usr/bin/env bash
# "Remove everything" for records that name the system's or the user's own
# folders: an installation folder of C:\, C:\windows or the user's profile,
# and a data folder of C:\users. The recorded file goes; nothing else of
# those folders does, and the trace says why each tree was kept.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
fresh_prefix uninstall-guards
test_output uninstall_guards
DIST=$OUT/dist
dist "$DIST"
c="$WINEPREFIX/drive_c"
user=$(user_folder)
profile='C:\users\'"$(basename "$user")"
{ echo "keep" >"$user/sentinel.txt" && echo "keep" >"$c/sentinel.txt"; } || fail "cannot write the sentinels"

snapshot() { (cd "$c" && find . -path ./users/*/AppData/Local/Temp -prune -o -print | grep -v 'victim\.txt$' | sort); }
before=$(snapshot)

run_guarded() { # key uninstallpath datadir victim-folder(unix)
  local key=$1 path=$2 datadir=$3 folder=$4
  echo "victim" >"$folder/victim.txt" || fail "$key: cannot write $folder/victim.txt"
  reg_put "$UNINSTALL_KEY\\$key" UninstallPath "$path"
  reg_put "$UNINSTALL_KEY\\$key" UninstallFiles victim.txt
  reg_put "$UNINSTALL_KEY\\$key" AppName Guard
  reg_put "HKCU\\Software\\Korvex\\$key" ApplicationDataDir "$datadir"
  drive remove-local-everything.robot -D "KEY=$key" -D "LOG=$(winpath "$OUT/$key.log")"
  [ ! -e "$folder/victim.txt" ] || fail "$key: the recorded victim.txt was not removed"
  tr -d '\r' <"$OUT/$key.log" | grep 'SETUP::Removal keep tree' >"$OUT/$key.kept"
  ! key_exists "HKCU\\Software\\Korvex\\$key" || fail "$key: the settings key was kept"
}
HERE=$UHERE
run_guarded GuardRoot 'C:\' 'C:\users' "$c"
run_guarded GuardWindows 'C:\windows' "$profile" "$c/windows"
run_guarded GuardProfile "$profile" 'C:\' "$user"

after=$(snapshot)
[ "$before" = "$after" ] || fail "files outside the products' own went: $(diff <(echo "$before") <(echo "$after") | head -20)"
[ "$(cat "$c/sentinel.txt")" = keep ] && [ "$(cat "$user/sentinel.txt")" = keep ] || fail "sentinels"
ok "only the recorded files went; the drive, the Windows folder, the profile and C:\\users kept"

expect_kept() { # key text
  grep -F "$2" "$OUT/$1.kept" >/dev/null || fail "$1: the trace does not say \"$2\": $(cat "$OUT/$1.kept")"
}
expect_kept GuardRoot 'keep tree C:\: it is the root of a drive or share'
expect_kept GuardRoot 'keep tree C:\users: it holds the user'"'"'s profile'
expect_kept GuardWindows 'keep tree C:\windows: it is the Windows folder'
expect_kept GuardWindows "keep tree $profile: it is the user's profile"
expect_kept GuardProfile "keep tree $profile: it is the user's profile"
expect_kept GuardProfile 'keep tree C:\: it is the root of a drive or share'
ok "the trace says why each tree was kept"
