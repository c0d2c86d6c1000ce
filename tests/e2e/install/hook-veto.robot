# Version 2.1 over an installed 2.0 with a product hook that vetoes when
# the copy is done (its call with code 7): it clicks Cancel, the frame asks
# its cancel question, and No ends the wizard with exit code 2.
timeout 60
include ${WALK}\welcome.robot
include ${WALK}\licence.robot
wait-dialog 10702
press 10781
answer yes title="Replace Existing File" contains="Your letter template (letter.qpt) may hold your own changes."
answer no title="Replace Existing File" contains="templates/company.qpt"
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=60
