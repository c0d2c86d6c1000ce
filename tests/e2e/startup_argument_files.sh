#!/usr/bin/env bash
# Both argument files add their lines after the command line: stripped of
# blanks and tabs at both ends, a line of blanks only as an empty argument,
# empty lines skipped. '/LOGIT' in the first file starts the log while that
# file is read, and '/LANG:FRENCH' and '-remove' from the files act as if
# given on the command line. The elevated run (Wine's programs are) does not
# take '/SILENT' or '-removeall' from a file the user can change (under Wine
# every file is the user's), nor a log name that is a path.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/startup_lib.sh"
fresh_prefix startup-argument-files
app="$WINEPREFIX/drive_c/app"
layout "$app"
printf '  /LOGIT  \r\n\r\n   \r\n/LANG:FRENCH\r\n/SILENT\r\n-removeall\r\n/LOGITKEEP:C:\\elsewhere.log\r\n' >"$app/commandline.ini" &&
  printf -- '-remove\n\tKey With Blanks\t\n' >"$app/setup_commandline.ini" || fail "cannot write the argument files"

win reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Key With Blanks' /v UninstallPath /d 'C:\app' /f \
  >/dev/null 2>&1 || fail "no record for the key"
robot_script "the French uninstall question" <<ROBOT
timeout 30
start $(rq "$(cpath "$app/setup.exe")") /X
answer no contains="Voulez-vous supprimer Key With Blanks et tous ses composants"
wait-exit 2
ROBOT
ok "/LANG:FRENCH and -remove from the files give the French uninstall question"

lines=$(log_of "$app" | sed -n 's/^\[[^]]*\] //p')
expected='Program Argument 0= C:\app\setup.exe
Program Argument 1= /X
Program Argument 2= /LOGIT
Program Argument 3= 
Program Argument 4= /LANG:FRENCH
Program Argument 5= -remove
Program Argument 6= Key With Blanks'
got=$(printf '%s\n' "$lines" | grep '^Program Argument')
[ "$got" = "$expected" ] || fail "argument table:
$got"
ok "the lines of both files follow the command line, trimmed"

# The log opened during the first file: its "Trying" line came before.
! printf '%s\n' "$lines" | grep '^Trying C:\\app\\commandline.ini' >/dev/null ||
  fail "the log holds a line from before /LOGIT"
printf '%s\n' "$lines" | grep '^Processing C:\\app\\commandline.ini done' >/dev/null ||
  fail "the log lacks the end of the first file"
printf '%s\n' "$lines" | grep '^Trying C:\\app\\setup_commandline.ini' >/dev/null ||
  fail "the log lacks the second file"
ok "/LOGIT from the argument file logs from the moment it is read"

for refused in /SILENT -removeall '/LOGITKEEP:C:\elsewhere.log'; do
  printf '%s\n' "$lines" | grep -F "commandline.ini: $refused not taken from an argument file" >/dev/null ||
    fail "no trace of $refused refused"
done
[ ! -e "$WINEPREFIX/drive_c/elsewhere.log" ] || fail "the argument file's log path was opened"
ok "an elevated run takes no /SILENT, -removeall or log path from an argument file the user can change"
