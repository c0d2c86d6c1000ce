# An archive that cannot be listed: after the internal report of the
# failed listing (answered Yes, go on) the user reads ${MESSAGE} in
# a box of its own, the copy page keeps Next disabled, and the wizard is
# cancelled from there without an "installed successfully" box.
timeout 30
include ${WALK}\destination.robot
type 201 "${FOLDER}"
wait-dialog 10702
press 10781
answer yes contains="Condition: error==FALSE"
answer ok title="Korvex Setup" contains="${MESSAGE}"
wait-dialog 2004
wait-dialog 10702
wait enabled 10780
check enabled 2
check disabled 10781
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 3 timeout=30
