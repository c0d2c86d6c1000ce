# The registered command as the system runs it, Yes to the first question,
# the program only; a file is in use when the removal reaches it: No to the
# question undoes the removal, the header says so, and the first pass ends
# with the second's exit code 3.
timeout 60
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes title="Quillpad Uninstall" contains="remove Quillpad"
wait-dialog 2013
wait-dialog 10702
press 10781
wait-dialog 2014
wait-dialog 10702
check checked 221
press 10781
wait-dialog 2015
answer no title="Quillpad Uninstall" contains="memo.qpt is in use"
wait-dialog 10702
wait enabled 2 timeout=60
check text 10782 "The removal was undone: the program is installed as before."
screenshot ${OUT}\undone.png
press 2
wait-gone id=10702 timeout=30
wait-exit 3 timeout=30
