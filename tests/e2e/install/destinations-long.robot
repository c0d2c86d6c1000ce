# A destination under which the product's longest name makes paths longer
# than MAX_PATH: taken, and the product installed there (to the end: a
# cancel would undo the copy).
timeout 120
include ${WALK}\destination.robot
type 201 "${LONG}"
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=60
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
