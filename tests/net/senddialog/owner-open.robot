# The send dialog over its owner (net_senddialog_owner.exe): the owner is
# disabled, the dialog centred on it. Leaves the dialog open for
# owner-next.robot. ${LIB} and ${LANG} pick the language, ${SHOT} names the
# screenshot.
timeout 30
start ${TESTS}\net_senddialog_owner.exe ${OUT}\owner-${LANG}.txt ${BIN}\${LIB} ${LANG} ${SMTP} owner-${LANG}@korvex.test
wait-window title="Mail owner"
check enabled .
press 100
wait-dialog 2090
check text . "Send feedback"
wait-window title="Mail owner"
check disabled .
sleep 1
screenshot ${OUT}\${SHOT}
