# The feedback mail offered on the options page after "everything" was
# confirmed: both questions answered Yes, the send dialog with an empty text.
timeout 30
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes
wait-dialog 2013
wait-dialog 10702
press 10781
wait-dialog 2014
wait-dialog 10702
pick 222
press 10781
answer yes contains="delete all data of Quillpad"
answer yes contains="why you are removing Quillpad"
answer yes contains="sent over the Internet"
wait-dialog 2090
check text 1001 "second@korvex.test"
check text 1003 "Quillpad V2.1 uninstall"
check text 1004 ""
type 1004 "Found another notebook."
press 1009
answer ok title="Internet Connection"
answer ok contains="has been sent"
wait-dialog 2090
press 2
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
press 2
wait-gone id=10702 timeout=30
wait-exit 0 timeout=30
