# A large product installed into ${FOLDER}: every page with its defaults.
timeout 180
include ${WALK}\destination.robot
type 201 "${FOLDER}"
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=150
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
