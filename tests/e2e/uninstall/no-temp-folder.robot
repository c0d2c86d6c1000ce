# Every language library in place, but no new folder can be made under
# TEMP: the local uninstall, cancelled (the cancel question answered No):
# exit code 2.
timeout 30
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes title="Quillpad Uninstall"
answer ok title=Uninst text="Cannot copy to temp.  Local uninstall."
wait-dialog 2013
wait-dialog 10702
press 2
answer no contains="not complete"
wait-exit 2 timeout=30
