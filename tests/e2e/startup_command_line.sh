#!/usr/bin/env bash
# A command line with a quoted program path holding a blank, doubled blanks,
# a quoted argument, a quote inside an argument and an unclosed quote: the
# argument table in the log shows how the frame cut it, and "-remove" takes
# the quoted key as its value. STARTDELAY in both switch forms.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/startup_lib.sh"
fresh_prefix startup-command-line
app="$WINEPREFIX/drive_c/app dir"
layout "$app"

# The exact command line, as a shell and Wine would never quote it.
printf '%s' '"C:\app dir\setup.exe"  /LOGIT  -remove  "Key With Blanks"  /DIR:"C:\Program Files\x"   "unclosed quote  ' \
  >"$app/cmdline.txt"
# A record for the key, without a product name: the key stands in for it.
win reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Key With Blanks' /v UninstallPath /d 'C:\app dir' /f \
  >/dev/null 2>&1 || fail "no record for the key"
robot_script "the uninstall question, titled with the quoted key" <<ROBOT
timeout 30
start $(rq "$(winpath "$HALVIX_BUILD/tests/e2e/runcmd.exe")") $(rq "C:\app dir\cmdline.txt")
answer no title="Key With Blanks Uninstall" contains="remove Key With Blanks and all"
wait-exit 2
ROBOT
ok "the quoted key after -remove selects the uninstall mode and stands in its title"

expected='Program Argument 0= C:\app dir\setup.exe
Program Argument 1= /LOGIT
Program Argument 2= -remove
Program Argument 3= Key With Blanks
Program Argument 4= /DIR:"C:\Program
Program Argument 5= Files\x"
Program Argument 6= unclosed quote'
got=$(log_of "$app" | sed -n 's/^\[[^]]*\] //p' | grep '^Program Argument')
[ "$got" = "$expected" ] || fail "argument table:
$got"
ok "the command line is cut into the expected seven arguments"

# STARTDELAY waits before the mode runs; a negative delay must not become a
# wait of weeks (the box would never come).
setup_box 1 "$NO_CFG" "$app/setup.exe" /STARTDELAY:-5
ok "a negative STARTDELAY starts at once"
setup_box 1 "$NO_CFG" "$app/setup.exe" -STARTDELAY 1
ok "STARTDELAY as a '-' switch with its value in the next argument"
