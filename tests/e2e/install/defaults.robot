# An installation with every page's defaults: the licence accepted, the
# destination and shortcuts as offered, the final message answered.
timeout 30
include ${WALK}\destination.robot
include ${WALK}\next.robot PAGE=2004
include ${WALK}\copy.robot COPY=120
include ${WALK}\next.robot PAGE=2006
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
