#!/usr/bin/env bash
# "Remove everything" for records that name the system's or the user's own
# folders: an installation folder of C:\, C:\windows or the user's profile,
# and a data folder of C:\users, also in other spellings (a short name,
# trailing dots, levels that climb back, "\\?\", and paths that are not
# full local paths: "\windows", "\??\C:\users", "\\localhost\C$\windows").
# The recorded file goes where the folder is a full local path; nothing else
# of those folders does, and the trace says why each tree was kept.
#
# Then links (Unix symbolic links in the prefix, which Wine shows as links):
# a recorded file that is a link, a recorded file below a linked folder, a
# linked folder inside the installation folder and a data folder that is a
# link. What they point to outside the product survives.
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

record_guarded() { # key uninstallpath datadir files
  local key=$1 path=$2 datadir=$3 files=$4
  reg_put "$UNINSTALL_KEY\\$key" UninstallPath "$path"
  reg_put "$UNINSTALL_KEY\\$key" UninstallFiles "$files"
  reg_put "$UNINSTALL_KEY\\$key" AppName Guard
  reg_put "HKCU\\Software\\Korvex\\$key" ApplicationDataDir "$datadir"
}

remove_everything() { # key [exit code]
  drive remove-local-everything.robot -D "KEY=$1" -D "LOG=$(winpath "$OUT/$1.log")" -D "EXIT=${2:-0}"
  tr -d '\r' <"$OUT/$1.log" | grep 'SETUP::Removal keep tree' >"$OUT/$1.kept"
  ! key_exists "HKCU\\Software\\Korvex\\$1" || fail "$1: the settings key was kept"
}

run_guarded() { # key uninstallpath datadir victim-folder(unix) [victim stays]
  local key=$1 path=$2 datadir=$3 folder=$4
  echo "victim" >"$folder/victim.txt"
  record_guarded "$key" "$path" "$datadir" "victim.txt"
  remove_everything "$key"
  if [ -n "${5:-}" ]; then
    # Not a full local path: nothing is deleted through it.
    [ -e "$folder/victim.txt" ] || fail "$key: a file was deleted through $path"
    rm -f "$folder/victim.txt"
  else
    [ ! -e "$folder/victim.txt" ] || fail "$key: the recorded victim.txt was not removed"
  fi
}
HERE=$UHERE
run_guarded GuardRoot 'C:\' 'C:\users' "$c"
run_guarded GuardWindows 'C:\windows' "$profile" "$c/windows"
run_guarded GuardProfile "$profile" 'C:\' "$user"
# Program Files by the short name the system makes for it.
short='C:\'$(win cmd /c 'dir /x C:\' | tr -d '\r' | sed -n 's/.*<DIR> *\([^ ]*~[^ ]*\) *Program Files$/\1/p')
case "$short" in *'~'*) ;; *) fail "no short name for C:\Program Files: $short" ;; esac
run_guarded GuardShort "$short" 'C:\users.' "$c/Program Files"
run_guarded GuardClimb 'C:\WINDOWS\system32\..' '\\?\C:\users\' "$c/windows"
run_guarded GuardRootRelative '\windows' '\??\C:\users' "$c/windows" stays
run_guarded GuardNetwork '\\localhost\C$\windows' '\users' "$c/windows" stays

after=$(snapshot)
[ "$before" = "$after" ] || fail "files outside the products' own went: $(diff <(echo "$before") <(echo "$after") | head -20)"
[ "$(cat "$c/sentinel.txt")" = keep ] && [ "$(cat "$user/sentinel.txt")" = keep ] || fail "sentinels"
ok "only the recorded files went; the drive, the Windows folder, the profile and C:\\users kept"

expect_kept() { # key text
  grep -F "$2" "$OUT/$1.kept" >/dev/null || fail "$1: the trace does not say \"$2\": $(cat "$OUT/$1.kept")"
}
expect_kept GuardRoot 'keep tree C:\: it is the root of a drive or share'
expect_kept GuardRoot 'keep tree C:\users: it is the profiles folder'
expect_kept GuardWindows 'keep tree C:\windows: it is the Windows folder'
expect_kept GuardWindows "keep tree $profile: it is the user's profile"
expect_kept GuardProfile "keep tree $profile: it is the user's profile"
expect_kept GuardProfile 'keep tree C:\: it is the root of a drive or share'
expect_kept GuardShort "keep tree $short: it is Program Files"
expect_kept GuardShort 'keep tree C:\users.: it is the profiles folder'
expect_kept GuardClimb 'keep tree C:\WINDOWS\system32\..: it is the Windows folder'
expect_kept GuardClimb 'keep tree \\?\C:\users\: it is the profiles folder'
expect_kept GuardRootRelative 'keep tree \windows: it is not a full local path'
expect_kept GuardRootRelative 'keep tree \??\C:\users: it is not a full local path'
expect_kept GuardNetwork 'keep tree \\localhost\C$\windows: it is not a full local path'
expect_kept GuardNetwork 'keep tree \users: it is not a full local path'
ok "the trace says why each tree was kept"

# Links. Outside the product: files that must survive.
outside=$c/outside
mkdir -p "$outside/docs" "$outside/tree" "$outside/data" "$c/Links/Quill" || fail "folders"
echo alone >"$outside/alone.txt"; echo x >"$outside/docs/x.txt"; echo t >"$outside/tree/t.txt"; echo d >"$outside/data/d.txt"
product=$c/Links/Quill
echo victim >"$product/victim.txt"
ln -s "$outside/alone.txt" "$product/alias.txt" && ln -s "$outside/docs" "$product/docs" &&
  ln -s "$outside/tree" "$product/tree" && ln -s "$outside/data" "$c/Links/data" || fail "links"
record_guarded GuardLinks 'C:\Links\Quill' 'C:\Links\data' 'victim.txt|alias.txt|docs/|docs/x.txt'
# Under Wine the links stay (a link cannot be deleted there without its
# target), and the run says so with exit code 3.
remove_everything GuardLinks 3
[ ! -e "$product/victim.txt" ] || fail "GuardLinks: the recorded victim.txt was not removed"
tr -d '\r' <"$OUT/GuardLinks.log" | grep -F 'OSYS::RemoveEntry(C:\Links\Quill\alias.txt) left: it leads elsewhere' >/dev/null ||
  fail "GuardLinks: the trace does not say why alias.txt stayed"
for f in alone.txt docs/x.txt tree/t.txt data/d.txt; do
  [ -f "$outside/$f" ] || fail "GuardLinks: $f behind a link was deleted"
done
ok "a recorded link, a recorded file below a linked folder, a linked folder in the tree and a linked data folder: what they lead to survives"

# An installation folder that is a link: nothing behind it goes, neither the
# recorded file nor the rest.
mkdir -p "$outside/product" && echo r >"$outside/product/rec.txt" && echo o >"$outside/product/other.txt" || fail "product"
ln -s "$outside/product" "$c/Links/Alias" || fail "link"
record_guarded GuardLinkedFolder 'C:\Links\Alias' 'C:\Links\nodata' 'rec.txt'
remove_everything GuardLinkedFolder 3
[ -f "$outside/product/rec.txt" ] && [ -f "$outside/product/other.txt" ] ||
  fail "GuardLinkedFolder: a file behind the linked installation folder was deleted"
ok "an installation folder that is a link: what it leads to survives"
