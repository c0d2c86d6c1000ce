# The registered command as the system runs it, Yes to the first question;
# then the second pass, started from TEMP: the feedback page (Send disabled
# while the text is empty), the options page with the program only, the
# removal page until its close button is enabled; the first pass ends with
# the second's exit code.
timeout 30
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes title="Quillpad Uninstall" contains="remove Quillpad"
wait-dialog 2013
wait-dialog 10702
check text . "Quillpad Uninstall"
check disabled 110
type 202 "x"
check enabled 110
type 202 ""
check disabled 110
screenshot ${OUT}\feedback.png
press 10781
wait-dialog 2014
wait-dialog 10702
check checked 221
check contains 201 "Quillpad"
screenshot ${OUT}\options.png
press 10781
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
check text 10782 "Uninstall Complete"
check visible 201
check hidden 202
screenshot ${OUT}\removal.png
press 2
wait-gone id=10702 timeout=30
wait-exit 0 timeout=30
