#!/usr/bin/env bash
# A clone of the pristine prefix is a machine of its own: what a program
# writes into the clone's registry and drive C: reaches neither the base nor
# another clone, and ending the clone leaves the base running.
set -uo pipefail
. "$HALVIX_SOURCE/tests/wine/lib.sh"

fresh_prefix clone-test
win reg add 'HKCU\Software\HalvixCloneTest' /v probe /d clone /f >/dev/null || fail "reg add in the clone"
win cmd /c 'echo clone> C:\clone-probe.txt' || fail "cmd in the clone"
win reg query 'HKCU\Software\HalvixCloneTest' /v probe | grep clone >/dev/null ||
  fail "the clone does not keep its own registry value"
[ -f "$WINEPREFIX/drive_c/clone-probe.txt" ] || fail "the clone's C: lacks the file"
ok "the clone keeps what was written into it"
clone=$WINEPREFIX

( base_prefix
  ! win reg query 'HKCU\Software\HalvixCloneTest' /v probe >/dev/null 2>&1 ||
    fail "the value written in the clone shows in the base prefix"
  [ ! -f "$WINEPREFIX/drive_c/clone-probe.txt" ] || fail "the file reached the base" ) || exit 1
ok "the base prefix is untouched"

other="$HALVIX_WINE_STATE/clones/clone-test-other-$$"
"$HALVIX_MACHINE" clone "$HALVIX_WINE_STATE" "$other" || fail "no second clone"
at_exit rm -rf "$other"
[ ! -f "$other/drive_c/clone-probe.txt" ] || fail "a second clone sees the first one's file"
! grep -q HalvixCloneTest "$other/user.reg" || fail "a second clone sees the first one's registry"
ok "a second clone starts pristine"

"$HALVIX_MACHINE" end "$clone" || fail "the clone's wineserver does not end"
( base_prefix; win cmd /c exit 0 ) || fail "the base does not run after the clone ended"
ok "ending the clone leaves the base running"
