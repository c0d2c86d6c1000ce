# The product TESSEL into ${DEST} with no earlier installation to carry
# over; after the copy, Cancel on the shortcuts page and No to going on:
# the install is rolled back, exit code 2.
timeout 60
include ${WALK}\destination.robot
type 201 ${DEST}
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=120
wait-dialog 10702
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=60
