# A key without a record, and one whose record is an empty key: the error
# box, exit code 1; No to the first question, 2; a single language library:
# the local uninstall, cancelled (the cancel question answered No), 2.
timeout 30
start cwd=${DIST} ${DIST}\setup.exe -remove NoSuchProduct
answer ok title="Korvex Uninstall" text="Files missing or this software has already been uninstalled!"
wait-exit 1
start cwd=${DIST} ${DIST}\setup.exe -remove Cancelled
answer ok title="Korvex Uninstall" text="Files missing or this software has already been uninstalled!"
wait-exit 1
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer no title="Quillpad Uninstall" contains="remove Quillpad"
wait-exit 2
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes title="Quillpad Uninstall"
answer ok title=Uninst text="Cannot copy to temp.  Local uninstall."
wait-dialog 2013
wait-dialog 10702
press 2
answer no contains="not complete"
wait-exit 2 timeout=30
