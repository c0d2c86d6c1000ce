# The product TESSEL into ${DEST}; the carry-over question answered ${ANSWER}.
timeout 30
include ${WALK}\destination.robot
type 201 ${DEST}
wait-dialog 10702
press 10781
answer ${ANSWER} title="Korvex Setup" contains="C:\OldTessel"
wait-dialog 2004
include ${WALK}\copy.robot COPY=120
pick 223
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
