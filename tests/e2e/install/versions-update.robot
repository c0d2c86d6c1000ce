# Version 2.1 over an installed 2.0: an update. The destination is the
# installed one and cannot be changed.
timeout 30
include ${WALK}\welcome.robot
check checked 223
check disabled 222
check enabled 223
include ${WALK}\licence.robot
check text 201 "C:\Program Files\Korvex\Quillpad"
check disabled 201
check disabled 101
wait-dialog 10702
press 10781
answer yes title="Replace Existing File" contains="Your letter template (letter.qpt) may hold your own changes."
answer no title="Replace Existing File" contains="templates/company.qpt"
wait-dialog 2004
include ${WALK}\copy.robot COPY=120
check checked 221
check checked 241
include ${WALK}\next.robot PAGE=2006
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
