#!/usr/bin/env bash
# The hook library beside setup.exe: loaded before the mode runs and released
# after it; without "NewSetupHook" the second hook is off; without
# "SetupHook" an assertion report names "fpSetupHook" and the mode still runs.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/startup_lib.sh"
fresh_prefix startup-hook-library
app="$WINEPREFIX/drive_c/app"
layout "$app"
export HALVIX_HOOK_RECORD='C:\app\hookcalls.txt'
record="$app/hookcalls.txt"
box=$NO_CFG

setup_box 1 "$box" "$app/setup.exe"
[ ! -f "$record" ] || fail "a record without a hook library"
ok "no hook library, nothing loaded"

hook "$app" both
setup_box 1 "$box" "$app/setup.exe" /LOGIT
[ "$(cat "$record")" = 'attach C:\app\SETUPHOOK.DLL
detach' ] || fail "record: $(cat "$record")"
log_of "$app" | grep 'LoadHookLibrary C:\\app\\SETUPHOOK.DLL: SetupHook found, NewSetupHook found' >/dev/null ||
  fail "the exports were not taken"
ok "SETUPHOOK.DLL beside setup.exe is loaded by its full path, both exports taken, released before the end"

rm -f "$record"; hook "$app" nonew
setup_box 1 "$box" "$app/setup.exe" /LOGIT
log_of "$app" | grep 'LoadHookLibrary C:\\app\\SETUPHOOK.DLL: SetupHook found, NewSetupHook missing' >/dev/null ||
  fail "NewSetupHook was not found missing"
grep -q '^detach' "$record" || fail "not released"
ok "a library without NewSetupHook is used with the second hook off"

rm -f "$record" "$app/assert.log"; hook "$app" nosetup
robot_script "the report of the missing SetupHook, then the mode" <<ROBOT
timeout 30
start $(rq "$(cpath "$app/setup.exe")")
wait-window class=#32770
read . caption
echo caption=\${caption}
answer yes contains="Condition: fpSetupHook"
answer ok $box
wait-exit 1
ROBOT
ok "the missing SetupHook is reported, and the mode runs after the report"
grep -q '^caption=Korvex Application (Setup 1.00) / ' "$ROBOT_OUT" ||
  fail "report caption: $(cat "$ROBOT_OUT")"
ok "the report's caption is the application title"
grep -q 'Condition: fpSetupHook' "$app/assert.log" || fail "assert.log lacks the report"
grep -q '^detach' "$record" || fail "not released"
ok "a library without SetupHook is reported in assert.log and still released"
