# A destination under which the product's longest name makes paths longer
# than MAX_PATH: taken, and the product installed there.
timeout 60
include ${WALK}\destination.robot
type 201 "${LONG}"
wait-dialog 10702
press 10781
wait-dialog 2004
wait-dialog 10702
wait enabled 10781 timeout=60
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=30
