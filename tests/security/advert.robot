# The install wizard up to the advertising page, whose address button is
# pressed: the address ${URL} is refused with a message; then the wizard is
# cancelled.
timeout 60
start cwd=${DIST} ${DIST}\setup.exe
wait-dialog 2001
wait-dialog 10702
press 10781
wait-dialog 2003
tick 241
wait-dialog 10702
press 10781
wait-dialog 2002
wait-dialog 10702
press 10781
wait-dialog 10702
wait enabled 10781 timeout=120
press 10781
wait-dialog 2005
wait-dialog 10702
press 10781
wait-dialog 2006
wait text 101 ${URL}
press 101
answer ok title="Korvex Setup" contains=${URL}
wait-dialog 10702
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=30
