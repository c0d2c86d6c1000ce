#!/usr/bin/env bash
# The robot's screenshot is the display as the X server holds it, pixel for
# pixel: compared with ImageMagick's capture of the root window while the
# test dialog stands still between two robot runs.
set -uo pipefail
. "$HALVIX_SOURCE/tests/wine/lib.sh"

out=$HALVIX_BUILD/tests/robot-out/screenshot
rm -rf "$out"
mkdir -p "$out" || fail "cannot make $out"
fresh_prefix robot-screenshot

run_robot() { # name, script text
  printf '%s\n' "$2" >"$out/$1.robot"
  local rc=0
  robot -D "OUT=$(winpath "$out")" "$(winpath "$out/$1.robot")" \
    >"$out/$1.stdout" 2>"$out/$1.stderr" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$out/$1.stderr"; fail "$1.robot exited with $rc"; }
}

# Colour on the screen (the selected item is highlighted) shows channels in
# the wrong order; the dialog is left open when this robot ends.
run_robot show 'start ${TESTS}\robot_testdlg.exe
wait-dialog 100
choose 1006 Cherry
pick 1005
sleep 0.5'
import -window root "$out/x.png" || fail "ImageMagick cannot capture the display"
run_robot shoot 'screenshot ${OUT}\robot.png'
run_robot end 'wait-dialog 100
press 2
wait-gone'

differing=$(compare -metric AE "$out/robot.png" "$out/x.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the screenshot differs from the display in $differing pixels"
ok "the screenshot equals the display pixel for pixel"
