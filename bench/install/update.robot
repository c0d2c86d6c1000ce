# The benchmark's upgrade: a newer version of the same product over the
# installed one (every file replaced), its pages passed as in install.robot:
# the update picked on the welcome page, the installed destination kept.
# robot -D DIST=<distribution folder> -D WALK=<samples\walk> update.robot
timeout 30
include ${WALK}\welcome.robot
check checked 223
include ${WALK}\licence.robot
wait-dialog 10702
press 10781
wait-dialog 2004 timeout=60
wait-dialog 2005 timeout=900
include ${WALK}\next.robot PAGE=2009
wait-dialog 10702
press 2
wait-exit 0 timeout=60
