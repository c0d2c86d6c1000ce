# The demo's removal of Quillpad 2.1 through its registered command line
# (${CMDFILE}, started by ${RUNCMD} as the system starts it): every page
# photographed into ${SHOTS}, the program only removed.
timeout 30
start ${RUNCMD} ${CMDFILE}
wait-window title="Quillpad Uninstall" class=#32770
sleep 1
screenshot ${SHOTS}\uninstall-0-question.png
answer yes
wait-exit 0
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
