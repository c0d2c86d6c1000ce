# Start-up to the welcome page: setup.exe of ${DIST} started, the sample's
# warning box answered, the welcome page awaited (the step "echo welcome"
# starts when it is there); then cancelled.
timeout 60
start cwd=${DIST} ${DIST}\setup.exe
answer ok contains="Please close"
wait-dialog 2001
echo welcome
wait-dialog 10702
press 2
answer no contains="Do you want to continue"
wait-exit 2
