#!/usr/bin/env bash
# The demo: installs the sample product, Quillpad 2.1, with setup.exe under
# the Wine machine that ./run demo made (its environment is exported here);
# "uninstall" then removes it again through its registered UninstallString.
#
#   samples/demo.sh PRODUCT_BUILD_DIR [install|uninstall|order]
#
# With a display of the user's (USER_DISPLAY), the wizard is shown there for
# a person to click through. Without one it runs on the machine's private
# display, driven by samples/demo.robot, which photographs every page into
# PRODUCT_BUILD_DIR/demo/. Then it prints what was installed: the files, the
# uninstall record as "wine reg query" shows it, and the shortcuts as lnkinfo
# reads them. For "uninstall" the removal runs the same way (on the user's
# display, or driven by samples/demo-uninstall.robot with a picture of every
# page) and the same summary shows what is left.
set -uo pipefail
product=$(cd "${1:?usage: demo.sh PRODUCT_BUILD_DIR [install|uninstall|order]}" && pwd)
mode=${2:-install}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/shell.sh"

case "$mode" in
  install|uninstall) ;;
  order) exec "$here/demo-order.sh" "$product" ;;
  *) echo "demo.sh: unknown mode '$mode' (install, uninstall or order)"; exit 2 ;;
esac

: "${WINEPREFIX:?run through ./run demo}" "${HALVIX_WINE:?run through ./run demo}"

dist_src=$product/sample/dist
for f in setup.exe setup.fil custom.fil setup.cfg; do
  [ -e "$dist_src/$f" ] || fail "$dist_src/$f is missing (the build lays the sample out)"
done
# The demo's shortcuts stay inside the machine's prefix.
own_profile "$WINEPREFIX"

out=$product/demo
rm -rf "$out"
mkdir -p "$out/shots" && cp -r "$dist_src" "$out/dist" || fail "cannot copy the distribution to $out"

if [ -n "${USER_DISPLAY:-}" ]; then
  say "Quillpad 2.1's setup is on your display ($DISPLAY): click through it"
  (cd "$out/dist" && "$HALVIX_WINE" setup.exe) || fail "setup.exe failed"
else
  say "no display of yours: the robot installs Quillpad 2.1 on a private display"
  # The robot's script waits for the English texts.
  LC_ALL=en_US.UTF-8 "$HALVIX_WINE" "$product/bin/robot.exe" -D "DIST=$(winpath "$out/dist")" \
    -D "SHOTS=$(winpath "$out/shots")" "$(winpath "$here/demo.robot")" \
    >"$out/robot.out" 2>"$out/robot.err" || { cat "$out/robot.err"; fail "the robot's install failed"; }
  say "screenshots of every page"
  ls -1 "$out/shots" | sed "s|^|  $out/shots/|"
fi

uninstall_string() {
  "$HALVIX_WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillpad2' /v UninstallString \
    2>/dev/null | tr -d '\r' | sed -n 's/^ *UninstallString *REG_SZ *//p'
}

if [ "$mode" = uninstall ]; then
  # The registered command line, started exactly as the system starts it.
  uninstall_string >"$out/uninstallstring.txt"
  [ -s "$out/uninstallstring.txt" ] || fail "the install registered no UninstallString"
  runcmd=$(winpath "$product/tests/e2e/runcmd.exe")
  if [ -n "${USER_DISPLAY:-}" ]; then
    say "the uninstaller is on your display: $(cat "$out/uninstallstring.txt")"
    "$HALVIX_WINE" "$product/tests/e2e/runcmd.exe" "$(winpath "$out/uninstallstring.txt")"
    # The second pass runs on from TEMP after the first has ended.
    while pgrep -f 'setup\.exe.*-remove' >/dev/null; do sleep 1; done
  else
    say "the robot removes Quillpad 2.1 through $(cat "$out/uninstallstring.txt")"
    if ! LC_ALL=en_US.UTF-8 "$HALVIX_WINE" "$product/bin/robot.exe" -D "RUNCMD=$runcmd" \
         -D "CMDFILE=$(winpath "$out/uninstallstring.txt")" -D "SHOTS=$(winpath "$out/shots")" \
         "$(winpath "$here/demo-uninstall.robot")" >"$out/robot-uninstall.out" 2>"$out/robot-uninstall.err"; then
      cat "$out/robot-uninstall.err"
      fail "the robot's uninstall failed"
    fi
    say "screenshots of the uninstaller's pages"
    ls -1 "$out/shots" | grep uninstall | sed "s|^|  $out/shots/|"
  fi
  say "what is left"
fi

installed=$(find "$WINEPREFIX/drive_c" -path '*/Korvex/Quillpad' -type d | head -1)
say "installed files (${installed:-nothing found})"
[ -z "$installed" ] || (cd "$installed" && find . -mindepth 1 | sort | sed 's|^\./|  |')

say "the uninstall record"
"$HALVIX_WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillpad2' 2>/dev/null |
  tr -d '\r' | sed 's/^/  /'

say "shortcuts"
find "$WINEPREFIX/drive_c/users" \( -iname '*.lnk' -o -iname '*.url' \) 2>/dev/null | sort | while read -r f; do
  echo "  ${f#"$WINEPREFIX"/}"
  case "$f" in
    *.[lL][nN][kK]) lnkinfo "$f" 2>/dev/null | grep -E 'Description|Relative path|Command line arguments|Working directory|Icon location|Local path' | sed 's/^\s*/    /' ;;
    *) tr -d '\r' <"$f" | sed 's/^/    /' ;;
  esac
done
