#!/usr/bin/env bash
# setupbuild.exe from its command line under Wine, on the sample product:
# its source folder (setup/ and custom/ as installed, samples/dist's files)
# built into a distribution whose archives are byte for byte the hand-made
# sample's; a broken setup.cfg stopping it with the finding, the exit code
# and nothing written; --strict; a full output folder refused. Then both
# distributions installed with /SILENT, each in a fresh prefix: the files
# (bytes, sizes, times, modes), the uninstall record and the shortcuts
# (lnkinfo) must be the same.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
base_prefix
OUT=$HALVIX_BUILD/e2e/setupbuild
rm -rf "$OUT"; mkdir -p "$OUT" || fail "cannot make $OUT"

setupbuild() { # args... -> exit code in RC, output in $OUT/stdout, $OUT/stderr
  win "$HALVIX_BUILD/bin/setupbuild.exe" "$@" >"$OUT/stdout" 2>"$OUT/stderr"
  RC=$?
  tr -d '\r' <"$OUT/stderr" >"$OUT/stderr.txt"
}

# The sample's source folder, as a vendor keeps it.
src=$OUT/src
{ mkdir -p "$src" && cp -a "$SAMPLE/setup-tree" "$src/setup" && cp -a "$SAMPLE/custom-tree" "$src/custom" &&
  cp "$HALVIX_SOURCE"/samples/dist/* "$src/"; } || fail "cannot lay out the source folder"
program_dir=$(winpath "$SAMPLE/dist")

setupbuild --program-dir "$program_dir" "$(winpath "$src")" "$(winpath "$OUT/built")"
[ "$RC" = 0 ] || { cat "$OUT/stderr.txt"; fail "setupbuild on the sample: exit code $RC"; }
[ ! -s "$OUT/stderr.txt" ] || { cat "$OUT/stderr.txt"; fail "setupbuild found something in the sample"; }
diff <(ls "$SAMPLE/dist") <(ls "$OUT/built") || fail "the built distribution holds other files than the hand-made one"
for f in $(ls "$SAMPLE/dist"); do
  cmp -s "$SAMPLE/dist/$f" "$OUT/built/$f" || fail "$f differs from the hand-made sample's"
done
ok "the sample built by setupbuild.exe: the same files as the hand-made one, setup.fil and custom.fil byte for byte"

# Without --program-dir, setup.exe and its libraries come from beside setupbuild.exe.
setupbuild -q "$(winpath "$src")" "$(winpath "$OUT/from-bin")"
[ "$RC" = 0 ] || { cat "$OUT/stderr.txt"; fail "setupbuild without --program-dir: exit code $RC"; }
for f in setup.exe setupenglish.dll setuphungarian.dll; do
  cmp -s "$HALVIX_BUILD/bin/$f" "$OUT/from-bin/$f" || fail "without --program-dir: $f is not the build's"
done
ok "without --program-dir: setup.exe and the libraries from beside setupbuild.exe"

# A mistyped key: the finding with file, line and key; exit 1; nothing written.
cp -a "$src" "$OUT/src-typo"
sed -i 's/^InstallPath=/InstalPath=/' "$OUT/src-typo/setup.cfg"
line=$(grep -n '^InstalPath=' "$OUT/src-typo/setup.cfg" | cut -d: -f1)
setupbuild --program-dir "$program_dir" "$(winpath "$OUT/src-typo")" "$(winpath "$OUT/typo")"
[ "$RC" = 1 ] || fail "a mistyped key: exit code $RC, not 1"
cfg="Z:${OUT}/src-typo/setup.cfg"
printf '%s\n' "$cfg:$line: error: unknown key 'InstalPath' (did you mean 'InstallPath'?)" \
  "$cfg: error: missing key 'InstallPath': the product is installed into Program Files itself" \
  "2 errors, 0 warnings" | diff -u - "$OUT/stderr.txt" || fail "the findings of a mistyped key"
[ ! -e "$OUT/typo" ] || fail "a distribution was written despite the errors"
ok "a mistyped key: exit 1, the findings with file, line and key, nothing written"

# A warning builds, unless --strict.
cp -a "$src" "$OUT/src-nolicence" && rm "$OUT/src-nolicence/LIZENZ.TXT"
setupbuild --program-dir "$program_dir" --strict "$(winpath "$OUT/src-nolicence")" "$(winpath "$OUT/strict")"
[ "$RC" = 1 ] && [ ! -e "$OUT/strict" ] || fail "--strict with a warning: exit code $RC"
grep -qF "LIZENZ.TXT: error: missing: german users are shown setup's built-in licence agreement" "$OUT/stderr.txt" ||
  fail "--strict: $(cat "$OUT/stderr.txt")"
setupbuild --program-dir "$program_dir" -q "$(winpath "$OUT/src-nolicence")" "$(winpath "$OUT/lenient")"
[ "$RC" = 0 ] && [ -f "$OUT/lenient/setup.fil" ] && [ ! -e "$OUT/lenient/LIZENZ.TXT" ] || fail "a warning alone: exit code $RC"
grep -qF "LIZENZ.TXT: warning: missing" "$OUT/stderr.txt" || fail "the warning: $(cat "$OUT/stderr.txt")"
ok "a warning: built, and with --strict an error (exit 1)"

setupbuild --program-dir "$program_dir" "$(winpath "$src")" "$(winpath "$OUT/built")"
[ "$RC" = 3 ] || fail "an output folder that is not empty: exit code $RC, not 3"
setupbuild --no-such-option "$(winpath "$src")" "$(winpath "$OUT/x")"
[ "$RC" = 2 ] || fail "an unknown option: exit code $RC, not 2"
ok "exit codes 3 (output folder not empty) and 2 (unknown option)"

# SETUPHOOK.DLL as setup would load it: both exports, one of them, a
# library for another processor.
hook_case() { # library expected-exit-code expected-finding (empty: none)
  rm -rf "$OUT/src-hook" "$OUT/hooked"
  cp -a "$src" "$OUT/src-hook" && cp "$1" "$OUT/src-hook/SETUPHOOK.DLL" || fail "cannot add $1"
  setupbuild -q --program-dir "$program_dir" "$(winpath "$OUT/src-hook")" "$(winpath "$OUT/hooked")"
  [ "$RC" = "$2" ] || fail "$(basename "$1") as the hook library: exit code $RC, not $2: $(cat "$OUT/stderr.txt")"
  if [ -z "$3" ]; then [ ! -s "$OUT/stderr.txt" ] || fail "$(basename "$1"): $(cat "$OUT/stderr.txt")"
  else grep -qF "SETUPHOOK.DLL: $3" "$OUT/stderr.txt" || fail "$(basename "$1"): $(cat "$OUT/stderr.txt")"; fi
}
hooks=$HALVIX_BUILD/tests/hooks
hook_case "$hooks/recordhook_both.dll" 0 ""
[ -f "$OUT/hooked/SETUPHOOK.DLL" ] || fail "the hook library is not shipped"
hook_case "$hooks/recordhook_nonew.dll" 0 "warning: exports no 'NewSetupHook'; setup calls only 'SetupHook'"
python3 - "$hooks/recordhook_both.dll" "$OUT/hook32.dll" <<'PY' || fail "cannot make a 32-bit look-alike"
import struct, sys
b = bytearray(open(sys.argv[1], "rb").read())
pe = struct.unpack_from("<I", b, 0x3c)[0]
struct.pack_into("<H", b, pe + 4, 0x14c)
open(sys.argv[2], "wb").write(b)
PY
hook_case "$OUT/hook32.dll" 1 "error: not a 64-bit x86 library; the 64-bit setup.exe cannot load it"
ok "the hook library: shipped with both exports, a warning for one, an error for another processor's"

# IdIcon names one of setup.exe's icons.
cp -a "$src" "$OUT/src-icon" && sed -i 's/^IdIcon=1$/IdIcon=7/' "$OUT/src-icon/setup.cfg"
setupbuild -q --program-dir "$program_dir" "$(winpath "$OUT/src-icon")" "$(winpath "$OUT/icon")"
[ "$RC" = 1 ] && grep -qF "setup.cfg:12: error: 'IdIcon': setup.exe has no icon 7 (its icons: 1, 2, 3)" "$OUT/stderr.txt" ||
  fail "IdIcon 7: exit code $RC, $(cat "$OUT/stderr.txt")"
ok "an IdIcon that is none of setup.exe's icons"

# What an install from a distribution leaves: files, record, shortcuts.
installed() { # dist name
  fresh_prefix "setupbuild-$2"
  own_profile "$WINEPREFIX"
  DIST=$OUT/install-$2
  cp -r "$1" "$DIST" || fail "cannot copy $1"
  silent_run ./setup.exe /SILENT
  [ "$CODE" = 0 ] || fail "$2: the silent install ended with $CODE"
  local user dest links
  user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
  dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"
  links="$WINEPREFIX/drive_c/users/$user"
  {
    echo "== files"
    # Times of the members; folders are made, and setup.exe and its
    # libraries copied, at the time of the install.
    (cd "$dest" && find . -mindepth 1 -print0 | sort -z | xargs -0 stat -c '%n|%F|%s|%Y|%a' |
       awk -F'|' -v OFS='|' '$2 == "directory" || $1 ~ /^\.\/setup[^\/]*\.(exe|dll)$/ { $4 = "-" } { print }' &&
       find . -type f -print0 | sort -z | xargs -0 md5sum)
    echo "== record"
    record | sed "s/$user/USER/; s/^\(    InstallDate    REG_SZ    \)[0-9]\{8\}$/\1YYYYMMDD/"
    echo "== shortcuts"
    for f in "$links/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quillpad 2.1"/* "$links/Desktop"/*; do
      [ -e "$f" ] || continue
      echo "${f#"$links/"}"
      case "$f" in
        *.LNK) lnkinfo "$f" | grep -E '^\s*(Local path|Description|Working directory|Command line arguments|Icon location)' ;;
        *) tr -d '\r' <"$f" ;;
      esac
    done
  } >"$OUT/$2.txt" || fail "$2: cannot list what the install left"
}
(installed "$SAMPLE/dist" handmade) || fail "the hand-made sample's install"
(installed "$OUT/built" built) || fail "the built sample's install"
grep -q 'quillpad.exe' "$OUT/handmade.txt" && grep -q 'UninstallString' "$OUT/handmade.txt" && grep -q 'Local path' "$OUT/handmade.txt" ||
  fail "the hand-made sample's install left no files, record or shortcuts"
diff -u "$OUT/handmade.txt" "$OUT/built.txt" || fail "the built sample installs otherwise than the hand-made one"
ok "the built sample installs as the hand-made one: files, record, shortcuts"
