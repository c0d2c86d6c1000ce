# The product TESSEL into ${DEST}, the carry-over question answered Yes;
# after the copy (and the carry-over at its end), Cancel on the shortcuts
# page and No to going on: the install is rolled back, exit code 2.
timeout 60
include ${WALK}\destination.robot
type 201 ${DEST}
wait-dialog 10702
press 10781
answer yes title="Korvex Setup" contains="C:\OldTessel"
wait-dialog 2004
include ${WALK}\copy.robot COPY=120
wait-dialog 10702
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=60
