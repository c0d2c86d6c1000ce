# Version 10.0 over an installed 2.0: compared as versions 10.0 is the newer
# (as texts it would sort below 2.0), so it is an update: the update choice
# is checked, reinstalling the same version is not offered. Then the wizard
# is cancelled.
timeout 30
include ${WALK}\welcome.robot
check checked 223
check disabled 222
check enabled 223
wait-dialog 10702
check text 10782 "Welcome to Quillpad 10.0"
press 2
answer no text="Setup is not complete yet. Do you want to continue the installation?"
wait-exit 2 timeout=30
