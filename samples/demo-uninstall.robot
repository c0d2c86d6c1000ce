# The demo's removal of Quillpad 2.1 through its registered command line
# (${CMDFILE}, started by ${RUNCMD} as the system starts it): the question
# answered, every page of the second pass photographed into ${SHOTS}, the
# program only removed; the first pass waits for the second and ends with its
# exit code.
timeout 30
# The install ended by opening the program group in the shell; a user closes
# it before removing the program, once it shows the folder (a window still
# being built ignores its close box).
wait-window class=ExplorerWClass title="Quillpad 2.1"
wait visible @SysListView32
close
wait-gone class=ExplorerWClass title="Quillpad 2.1"
start ${RUNCMD} ${CMDFILE}
wait-window title="Quillpad Uninstall" class=#32770
# a moment for the box to be drawn
sleep 1
screenshot ${SHOTS}\uninstall-0-question.png
answer yes contains="remove Quillpad"
wait-dialog 2013
wait-dialog 10702
screenshot ${SHOTS}\uninstall-1-feedback.png
press 10781
wait-dialog 2014
wait-dialog 10702
screenshot ${SHOTS}\uninstall-2-options.png
press 10781
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
screenshot ${SHOTS}\uninstall-3-removed.png
press 2
wait-gone id=10702 timeout=30
wait-exit 0 timeout=30
