# The feedback mail from the feedback page: the send dialog owned by the
# wizard (which is disabled meanwhile), the subject of the record's product
# and version, sent to the server of the record's UninstallEmail.
timeout 30
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes
wait-dialog 2013
type 202 "Too slow for my old computer.\nSorry."
press 110
wait-dialog 2090
check text 1001 "first@korvex.test"
check text 1003 "Quillpad V2.1 uninstall"
check contains 1004 "Too slow for my old computer."
wait-window id=10702
check disabled .
wait-dialog 2090
press 1009
answer ok title="Internet Connection"
answer ok contains="has been sent"
wait-dialog 2090
press 2
wait-dialog 2013
wait-window id=10702
check enabled .
press 10781
wait-dialog 2014
wait-dialog 10702
pick 222
press 10781
# The mail was sent already: no offer after the confirmation.
answer yes
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
press 2
wait-gone id=10702 timeout=30
wait-exit 0 timeout=30
