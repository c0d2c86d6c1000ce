# A drive root as the destination, on a system without an all-users Start
# menu: no program group for all users can be chosen.
timeout 30
include ${WALK}\destination.robot
type 201 "Q:\\"
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=120
check disabled 222
check enabled 221
pick 223
untick 241
include ${WALK}\next.robot PAGE=2006
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
