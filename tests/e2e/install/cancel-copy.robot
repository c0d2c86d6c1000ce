# Cancel while the copy page copies: the status says ${ROLLING} while what
# was copied is undone (a screenshot to look at), then the frame's cancel
# question, answered No, ends the wizard with exit code 2.
timeout 180
include ${WALK}\destination.robot
type 201 "${FOLDER}"
include ${WALK}\next.robot PAGE=2004
wait-dialog 10702
sleep ${AFTER}
press 2
wait-dialog 2004
wait contains 201 "${ROLLING}" timeout=60
screenshot ${OUT}\rolling-back-${LANG}.png
wait-dialog 10702
answer no
wait-exit 2 timeout=60
