#!/usr/bin/env bash
# setup.exe takes its own libraries from its folder only: a SETUPHOOK.DLL or
# a language library in the folder it is started from, or in a folder of the
# PATH, is never loaded; SETUPHOOK.DLL beside it is.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/startup_lib.sh"
fresh_prefix security-library-search
app="$WINEPREFIX/drive_c/app"
start="$WINEPREFIX/drive_c/downloads"
onpath="$WINEPREFIX/drive_c/onpath"
layout "$app" setupenglish.dll
mkdir -p "$start" "$onpath"
export WINEPATH='C:\onpath'
export HALVIX_HOOK_RECORD='C:\hookcalls.txt'
record="$WINEPREFIX/drive_c/hookcalls.txt"

# Started from $start with /LANG:GER (no setup.cfg: exit 1): German is asked for, missing beside the
# program, so the English texts must show.
run_from_start() { # box check
  robot_script "setup.exe started from C:\\downloads" <<ROBOT
timeout 30
start cwd="C:\\\\downloads" "C:\\\\app\\\\setup.exe" /LANG:GER /LOGIT
answer ok $1
wait-exit 1
ROBOT
}

for dir in "$start" "$onpath"; do
  hook "$dir" both
  cp "$BIN/setupgerman.dll" "$dir/"
done
run_from_start "title=\"Korvex Setup\" $NO_CFG"
[ ! -f "$record" ] || fail "a planted SETUPHOOK.DLL was loaded: $(cat "$record")"
ok "SETUPHOOK.DLL in the start folder and on the PATH, none beside setup.exe: not loaded"
log_of "$app" | grep 'LoadLanguageLibrary C:\\app\\setupenglish.dll: loaded' >/dev/null ||
  fail "English was not loaded from C:\\app"
ok "setupgerman.dll in the start folder and on the PATH: not taken, English from the program's folder"

hook "$app" both
run_from_start "title=\"Korvex Setup\" $NO_CFG"
[ "$(cat "$record")" = 'attach C:\app\SETUPHOOK.DLL
detach' ] || fail "record: $(cat "$record")"
ok "SETUPHOOK.DLL beside setup.exe is loaded, and only that one"
