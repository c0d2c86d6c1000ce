# A small product over files that exist: a.txt is protected (kept without a
# question), d.txt asks before it is overwritten (answered No).
timeout 30
start cwd=${DIST} ${DIST}\setup.exe /LOGIT
wait-dialog 2001
include ${WALK}\licence.robot
type 201 "C:\\Small"
wait-dialog 10702
press 10781
answer no title="Replace Existing File" contains="Your own notes (d.txt)"
wait-dialog 2004
include ${WALK}\copy.robot COPY=60
pick 223
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
