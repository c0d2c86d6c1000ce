#!/usr/bin/env bash
# A product of 3,000 members in nested folders, names with "[", "]" and
# blanks. Packed by our packer it installs every file byte for byte, the
# record lists every member, and a shortcut whose path is 200 characters
# long is saved whole, with its ".LNK", and recorded. Packed by Python's
# zipfile (another writer; one folder's names stored with "\") it installs
# again over the first install, in which some files were made hidden and
# system. A destination of 63 characters for a 201-character member name,
# paths past MAX_PATH, is taken and the product installed there.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
fresh_prefix install-large
test_output install_large
zippack=$HALVIX_BUILD/hosttools/bin/zippack
tree=$OUT/tree
python3 "$HERE/make_large.py" tree "$tree" 3000 || fail "make_large.py"
members=$(cd "$tree" && find . -type f | sed 's|^\./||' | sort) || fail "cannot list the tree"

large_dist() { # dir key
  mkdir -p "$1" || fail "cannot make $1"
  cp "$SAMPLE/dist/setup.exe" "$SAMPLE"/dist/setup*.dll "$1/" || fail "cannot copy setup.exe"
  printf '%s\n' "AppName=Large" "AppVersion=1.0" "StartmenuName=Large" "IniKey=$2" >"$1/setup.cfg" || fail "setup.cfg"
}

DIST=$OUT/dist-ours
large_dist "$DIST" LargeOurs
# A shortcut name that makes the link's path 200 characters long.
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
group="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Large\\"
long=$(printf 'Shortcut%0*d' $((200 - ${#group} - 4 - 8)) 0)
echo "StartmenuOpts=$long;*part 00\\\\level0\\\\file[0].txt" >>"$DIST/setup.cfg"
"$zippack" -q "$DIST/setup.fil" "$tree" || fail "zippack"
drive large.robot -D "FOLDER=C:\\Large"
diff -r "$tree" "$WINEPREFIX/drive_c/Large" >"$OUT/diff.txt" || fail "installed tree differs: $(head -5 "$OUT/diff.txt")"
ok "3,000 members installed byte for byte"
[ "$(record_value UninstallFiles LargeOurs | tr '|' '\n' | sort)" = "$members" ] || fail "UninstallFiles lacks members"
ok "UninstallFiles lists every member"
link="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Large/$long.LNK"
[ -f "$link" ] || fail "no $long.LNK: $(ls "$(dirname "$link")")"
record_value UninstallStartmenuFiles LargeOurs | tr '|' '\n' | grep -x "$long" >/dev/null || fail "the long shortcut is not recorded"
ok "a shortcut of a 200-character path saved with its .LNK and recorded"

# The second install must write every file again: each is emptied first, so
# that one it leaves alone differs. Hidden, system and read-only files stand
# in its way. (Wine's attrib takes one attribute a call.)
find "$WINEPREFIX/drive_c/Large" -type f -exec truncate -s 0 {} + || fail "cannot empty the installed files"
[ -z "$(find "$WINEPREFIX/drive_c/Large" -type f -size +0)" ] || fail "an installed file is not empty"
in_the_way=('part 01\level1\file 1.dat:H S' 'part 02\level2\file 2.dat:S R' 'part 03\level3\file 3.dat:H')
attributes() { # file under C:\Large -> its attribute letters
  win attrib "C:\\Large\\$1" 2>&1 | tr -d '\r' | cut -c1-11
}
for entry in "${in_the_way[@]}"; do
  file=${entry%%:*}
  for a in ${entry#*:}; do
    win attrib "+$a" "C:\\Large\\$file" >/dev/null 2>&1 || fail "attrib +$a $file"
    case "$(attributes "$file")" in *$a*) ;; *) fail "attrib did not give $file $a: $(attributes "$file")" ;; esac
  done
done

DIST=$OUT/dist-python
large_dist "$DIST" LargePython
python3 "$HERE/make_large.py" pack "$DIST/setup.fil" "$tree" || fail "zipfile"
drive large.robot -D "FOLDER=C:\\Large"
diff -r "$tree" "$WINEPREFIX/drive_c/Large" >"$OUT/diff.txt" || fail "reinstalled tree differs: $(head -5 "$OUT/diff.txt")"
[ "$(record_value UninstallFiles LargePython | tr '|' '\n' | sort)" = "$members" ] || fail "UninstallFiles of the Python-made archive"
for entry in "${in_the_way[@]}"; do
  file=${entry%%:*}
  case "$(attributes "$file")" in *[HSR]*) fail "$file kept its attributes: $(attributes "$file")" ;; esac
done
ok "the archive of Python's zipfile (with \\ names) reinstalled every emptied file over hidden, system and read-only ones, every member listed"

# A member name of 201 characters under a destination of 63: paths of 265
# characters, past MAX_PATH, installed all the same.
DIST=$OUT/dist-long
long_tree=$OUT/long-tree
mkdir -p "$long_tree/$(printf 'a%.0s' {1..100})" || fail "cannot make the long folder"
long_member="$(printf 'a%.0s' {1..100})/$(printf 'b%.0s' {1..96}).txt"
echo "a long name" >"$long_tree/$long_member" || fail "cannot write the long member"
large_dist "$DIST" LargeLong
"$zippack" -q "$DIST/setup.fil" "$long_tree" || fail "zippack"
drive destinations-long.robot -D "LONG=C:\\$(printf 'L%.0s' {1..60})"
cmp -s "$long_tree/$long_member" "$WINEPREFIX/drive_c/$(printf 'L%.0s' {1..60})/$long_member" ||
  fail "not installed under the long folder"
ok "a destination that makes the product's paths longer than MAX_PATH taken, the product installed there"
