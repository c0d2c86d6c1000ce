# The product TESSEL into ${DEST}, a folder that holds it already: no question.
timeout 30
include ${WALK}\destination.robot
type 201 ${DEST}
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=120
pick 223
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
