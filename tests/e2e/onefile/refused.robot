# A damaged one-file setup.exe started as a user would: the refusal box,
# photographed into SHOT, its text checked, answered OK; setup ends with
# its own exit code and shows nothing else.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe
wait-window title="${CAPTION}" class=#32770
screenshot ${SHOT}
answer ok title="${CAPTION}" contains="${TEXT}"
wait-exit 1620
