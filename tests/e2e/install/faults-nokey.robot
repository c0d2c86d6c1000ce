# A product without IniKey: installed all the same.
timeout 30
include ${WALK}\destination.robot
type 201 "C:\\NoKey"
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=60
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
