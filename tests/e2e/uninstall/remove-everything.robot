# Remove everything, in whatever language the session has (the boxes are
# answered by their buttons, the pages found by their templates). On the
# options page the second choice with Back asks the confirmation too: No
# stays on the page, Yes goes back (the mail offer answered No); coming
# back the choice is the program only again. Then everything with Next.
timeout 30
start ${TESTS}\e2e\runcmd.exe ${CMDFILE}
answer yes
wait-dialog 2013
wait-dialog 10702
screenshot ${OUT}\feedback.png
press 10781
wait-dialog 2014
wait-dialog 10702
pick 222
press 10780
answer no
wait-dialog 2014
wait-dialog 10702
check checked 222
press 10780
answer yes
answer no
wait-dialog 2013
wait-dialog 10702
press 10781
wait-dialog 2014
wait-dialog 10702
check checked 221
pick 222
sleep 1
screenshot ${OUT}\options.png
dump ${OUT}\options.txt
press 10781
answer yes
answer no
wait-dialog 2015
wait-dialog 10702
wait enabled 2 timeout=60
check visible 202
check hidden 201
screenshot ${OUT}\removal.png
dump ${OUT}\removal.txt
press 2
wait-gone id=10702 timeout=30
wait-exit 0 timeout=30
