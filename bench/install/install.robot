# The benchmark's install: every page passed as quickly as a user could, the
# copy moving on by itself (NoCopyComplete=1), no program group; the steps
# between pages are those of samples/walk (${WALK}). The copy step is timed
# from the copy page (2004) to the shortcuts page (2005).
# robot -D DIST=<distribution folder> -D WALK=<samples\walk> install.robot
timeout 30
include ${WALK}\destination.robot
wait-dialog 10702
press 10781
wait-dialog 2004 timeout=60
wait-dialog 2005 timeout=900
pick 223
include ${WALK}\next.robot PAGE=2009
wait-dialog 10702
press 2
wait-exit 0 timeout=60
