#!/usr/bin/env bash
# The demo (./run demo): installs the sample product, Quillpad 2.1, with
# setup.exe under a private Wine machine of its own; "uninstall" then removes
# it again through its registered UninstallString; "order" orders it
# (samples/demo-order.sh).
#
#   samples/demo.sh PRODUCT_BUILD_DIR [install|uninstall|order]
#
# With DISPLAY set, the wizard is shown there for a person to click through.
# Without one it runs on the machine's private display, driven by
# samples/demo.robot, which photographs every page into OUT/shots. Then it
# prints what was installed: the files, the uninstall record as "wine reg
# query" shows it, and the shortcuts as lnkinfo reads them. For "uninstall"
# the removal runs the same way (on the user's display, or driven by
# samples/demo-uninstall.robot with a picture of every page) and the same
# summary shows what is left.
#
# The last line says what happened: "installed: ...", "removed, left: ..."
# (only the protected files may be left) or "ordered: saved, printed,
# mailed"; otherwise it starts with "FAIL:" and the exit code is 1.
#
# Install and uninstall start from the sample as one setup.exe, made by
# setupbuild --onefile and signed with a test certificate made for the demo
# (OUT/ca/ca.pem is its authority; osslsigncode verifies the file with it).
#
# OUT is PRODUCT_BUILD_DIR/demo (demo-order for the order form), or
# HALVIX_DEMO_OUT when set; the machine lives in OUT/machine while the demo
# runs and is taken down at its end.
set -uo pipefail
product=$(cd "${1:?usage: demo.sh PRODUCT_BUILD_DIR [install|uninstall|order]}" && pwd)
mode=${2:-install}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/shell.sh"

case "$mode" in
  install|uninstall) out=${HALVIX_DEMO_OUT:-$product/demo} ;;
  order) out=${HALVIX_DEMO_OUT:-$product/demo-order} ;;
  *) echo "demo.sh: unknown mode '$mode' (install, uninstall or order)"; exit 2 ;;
esac

dist_src=$product/sample/dist
for f in setup.exe setup.fil custom.fil setup.cfg; do
  [ -e "$dist_src/$f" ] || fail "$dist_src/$f is missing (the build lays the sample out)"
done

# The machine takes the display over; the user's, if any, is where the
# program is shown.
USER_DISPLAY=${DISPLAY:-}
export USER_DISPLAY
mkdir -p "$out" || fail "cannot make $out"
private_machine "$out/machine"
[ -z "$USER_DISPLAY" ] || export DISPLAY=$USER_DISPLAY
# What an earlier demo left goes; its machine went with private_machine.
find "$out" -mindepth 1 -maxdepth 1 ! -name machine -exec rm -rf {} + || fail "cannot empty $out"
# The demo's shortcuts stay inside the machine's prefix.
own_profile "$WINEPREFIX"

if [ "$mode" = order ]; then
  "$here/demo-order.sh" "$product" "$out"
  exit
fi

# The sample as one setup.exe, signed with a test certificate made for the
# demo (a test authority of its own, never a real key), alone in its folder.
. "$here/testca.sh"
setupbuild=$product/hosttools/bin/setupbuild
[ -x "$setupbuild" ] || fail "$setupbuild is missing (the build makes it)"
mkdir -p "$out/shots" "$out/dist" || fail "cannot make $out/dist"
test_ca "$out/ca" || fail "cannot make the test certificate: $(cat "$out/ca/openssl.log")"
"$setupbuild" -q --onefile --sign "$out/ca/signer.pem" "$out/ca/signer.key" --program-dir "$dist_src" \
  "$dist_src" "$out/dist/setup.exe" 2>"$out/setupbuild.err" || fail "setupbuild failed: $(cat "$out/setupbuild.err")"
osslsigncode verify -CAfile "$out/ca/ca.pem" -in "$out/dist/setup.exe" >"$out/verify.out" 2>&1 ||
  fail "the signature of $out/dist/setup.exe does not verify: $(cat "$out/verify.out")"
say "one signed setup.exe of $(($(stat -c %s "$out/dist/setup.exe") / 1024)) KiB, verified with the demo's test authority"
rm -f "$out/ca/signer.key"

RECORD='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillpad2'

record_value() { # name
  "$HALVIX_WINE" reg query "$RECORD" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
record_exists() { "$HALVIX_WINE" reg query "$RECORD" >/dev/null 2>&1; }
unix_path() { "$HALVIX_WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { local p=${1#"$WINEPREFIX/drive_c/"}; printf 'C:\\%s\n' "${p//\//\\}"; }
user_folder() { find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1; }

# The shortcuts the record names, one Unix path a line: the program group
# and every desktop link (on the user's or the common desktop, in any case;
# the user's, as the name is spelled, when there is none).
recorded_shortcuts() {
  local group name found
  group=$(record_value UninstallStartmenu)
  [ -z "$group" ] || unix_path "$group"
  IFS='|' read -r -a names <<<"$(record_value UninstallDesktopFiles)"
  for name in "${names[@]}"; do
    [ -n "$name" ] || continue
    found=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -ipath '*/desktop/*' -iname "$name.lnk" | head -1)
    echo "${found:-$(user_folder)/Desktop/$name.lnk}"
  done
}

if [ -n "$USER_DISPLAY" ]; then
  say "Quillpad 2.1's setup is on your display ($DISPLAY): click through it"
  (cd "$out/dist" && "$HALVIX_WINE" setup.exe)
  code=$?
  [ "$code" = 0 ] || fail "not installed: setup.exe ended with exit code $code"
else
  say "no display of yours: the robot installs Quillpad 2.1 on a private display"
  # The robot's script waits for the English texts.
  LC_ALL=en_US.UTF-8 "$HALVIX_WINE" "$product/bin/robot.exe" -D "DIST=$(winpath "$out/dist")" \
    -D "SHOTS=$(winpath "$out/shots")" "$(winpath "$here/demo.robot")" \
    >"$out/robot.out" 2>"$out/robot.err" || { cat "$out/robot.err"; fail "not installed: the robot's install failed"; }
  say "screenshots of every page"
  ls -1 "$out/shots" | sed "s|^|  $out/shots/|"
fi

# What the install made, read back from its record.
installed_at=$(record_value UninstallPath)
[ -n "$installed_at" ] || fail "not installed: no uninstall record with an UninstallPath"
folder=$(unix_path "$installed_at")
[ -n "$folder" ] && [ -n "$(find "$folder" -maxdepth 1 -iname quillpad.exe 2>/dev/null)" ] ||
  fail "not installed: no quillpad.exe in $installed_at"
mapfile -t shortcuts < <(recorded_shortcuts)
for s in "${shortcuts[@]}"; do
  [ -e "$s" ] || fail "not installed: the recorded shortcut $s is missing"
done

# A name left in the installation folder is protected when an entry of the
# record's UninstallProtect (its first ";" field, "\" read as "/") is its
# path there or its name, in any case, as the uninstaller reads it.
is_protected() { # relative path
  local entry path name
  path=${1,,}; name=${path##*/}
  for entry in "${protected[@]}"; do
    entry=${entry%%;*}; entry=${entry//\\//}; entry=${entry,,}
    [ -n "$entry" ] && { [ "$entry" = "$path" ] || [ "$entry" = "$name" ]; } && return 0
  done
  return 1
}

# Every trace of the product left on the machine, one a line: the files and
# empty folders (with a "/") in the installation folder, relative to it; the
# shortcuts; the record.
leftovers() {
  local s
  [ ! -d "$folder" ] || find "$folder" -mindepth 1 \( -type f -printf '%P\n' -o -type d -empty -printf '%P/\n' \) | sort
  for s in "${shortcuts[@]}"; do [ ! -e "$s" ] || windows_path "$s"; done
  ! record_exists || echo "the uninstall record"
}
unprotected_leftovers() {
  local l
  while read -r l; do is_protected "$l" || echo "$l"; done < <(leftovers)
}
only_protected_left() { [ -z "$(unprotected_leftovers)" ]; }

if [ "$mode" = uninstall ]; then
  IFS='|' read -r -a protected <<<"$(record_value UninstallProtect)"
  # The registered command line, started exactly as the system starts it.
  record_value UninstallString >"$out/uninstallstring.txt"
  [ -s "$out/uninstallstring.txt" ] || fail "the install registered no UninstallString"
  runcmd=$(winpath "$product/tests/e2e/runcmd.exe")
  if [ -n "$USER_DISPLAY" ]; then
    say "the uninstaller is on your display: $(cat "$out/uninstallstring.txt")"
    # The first pass waits for the second and ends with its exit code.
    "$HALVIX_WINE" "$product/tests/e2e/runcmd.exe" "$(winpath "$out/uninstallstring.txt")"
    code=$?
  else
    say "the robot removes Quillpad 2.1 through $(cat "$out/uninstallstring.txt")"
    LC_ALL=en_US.UTF-8 "$HALVIX_WINE" "$product/bin/robot.exe" -D "RUNCMD=$runcmd" \
      -D "CMDFILE=$(winpath "$out/uninstallstring.txt")" -D "SHOTS=$(winpath "$out/shots")" \
      "$(winpath "$here/demo-uninstall.robot")" >"$out/robot-uninstall.out" 2>"$out/robot-uninstall.err"
    code=$?
    [ "$code" = 0 ] || { cat "$out/robot-uninstall.err"; fail "not removed: the robot's uninstall failed"; }
    say "screenshots of the uninstaller's pages"
    ls -1 "$out/shots" | grep uninstall | sed "s|^|  $out/shots/|"
  fi
  # The second pass deletes the files the first pass held a moment after the
  # first pass ended.
  for _ in $(seq 15); do only_protected_left && break; sleep 1; done
  say "what is left"
fi

say "files in $installed_at"
[ ! -d "$folder" ] || (cd "$folder" && find . -mindepth 1 | sort | sed 's|^\./|  |')

say "the uninstall record"
if record_exists; then
  "$HALVIX_WINE" reg query "$RECORD" 2>/dev/null | tr -d '\r' | sed 's/^/  /'
else
  echo "  none"
fi

say "shortcuts"
find "$WINEPREFIX/drive_c/users" \( -iname '*.lnk' -o -iname '*.url' \) 2>/dev/null | sort | while read -r f; do
  echo "  ${f#"$WINEPREFIX"/}"
  case "$f" in
    *.[lL][nN][kK]) lnkinfo "$f" 2>/dev/null | grep -E 'Description|Relative path|Command line arguments|Working directory|Icon location|Local path' | sed 's/^\s*/    /' ;;
    *) tr -d '\r' <"$f" | sed 's/^/    /' ;;
  esac
done

if [ "$mode" = install ]; then
  links=0
  [ ${#shortcuts[@]} = 0 ] || links=$(find "${shortcuts[@]}" -maxdepth 1 -type f \( -iname '*.lnk' -o -iname '*.url' \) | wc -l)
  echo "installed: $(record_value DisplayName) in $installed_at ($(find "$folder" -type f | wc -l) files, $links shortcuts)"
  exit 0
fi
left=$(leftovers | paste -sd, - | sed 's/,/, /g')
[ "$code" = 0 ] || fail "not removed: the uninstaller ended with exit code $code, left: ${left:-nothing}"
unprotected=$(unprotected_leftovers | paste -sd, - | sed 's/,/, /g')
[ -z "$unprotected" ] || fail "not removed: left what is not protected: $unprotected"
echo "removed, left: ${left:-nothing}"
