# A new install whose journal cannot be made (the stop build refuses its
# folder): on the copy page the box ${TEXT} (a screenshot to look at),
# then Cancel and No to going on end the wizard with exit code 3.
timeout 60
include ${WALK}\destination.robot
type 201 ${DEST}
include ${WALK}\next.robot PAGE=2004
wait-window class=#32770 title="${CAPTION}"
screenshot ${OUT}\nojournal-${LANG}.png
answer ok contains="${TEXT}"
wait-dialog 10702
wait enabled 2
press 2
answer no
wait-exit 3 timeout=60
