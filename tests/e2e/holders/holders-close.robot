# 2.1 over 2.0 while Quillpad runs: the holders page names it, "close" (the
# choice it starts with) closes it, and the update completes.
timeout 30
include ${WALK}\welcome.robot
include ${WALK}\licence.robot
wait-dialog 10702
press 10781
wait-dialog 2010
check contains 202 "Quillpad (quillpad.exe)"
check checked 221
check enabled 221
screenshot ${OUT}\holders-close.png
wait-dialog 10702
press 10781
answer yes title="Replace Existing File" contains="Your letter template (letter.qpt) may hold your own changes."
answer no title="Replace Existing File" contains="templates/company.qpt"
wait-dialog 2004
include ${WALK}\copy.robot COPY=120
include ${WALK}\next.robot PAGE=2006
include ${WALK}\next.robot PAGE=2009
include ${WALK}\finish.robot
