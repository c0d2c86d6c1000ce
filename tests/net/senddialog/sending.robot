# A send to a server that never answers: the status line shows "Sending
# mail ..." while the send blocks (the screenshot ${OUT}\sending.png shows
# it painted), and the failure names the silent server. ${SILENT} is that
# server.
timeout 30
start ${TESTS}\net_senddialog_probe.exe ${OUT}\sending.txt ${BIN}\setupenglish.dll 9 ${SILENT} sending@korvex.test "Some text"
wait-dialog 2090
press 1009
answer ok title="Internet Connection"
sleep 3
screenshot ${OUT}\sending.png
answer ok title="Send feedback" text="An error occurred (No reply from the mail server)!  Please try the send button again or use fax/mail or your own email program to send the text."
wait-dialog 2090
check text 1005 "Error: No reply from the mail server"
wait enabled 1009
press 2
wait-exit 0
