# A product without IniKey (or with an empty one): installed all the same,
# into ${FOLDER}.
timeout 30
include ${WALK}\destination.robot
type 201 "${FOLDER}"
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=60
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
