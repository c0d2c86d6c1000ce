#!/usr/bin/env bash
# The feedback mail reaching a real SMTP server on 127.0.0.1: from the
# feedback page (the wizard disabled while the send dialog is open; no offer
# on the options page afterwards), and from the options page after a second
# install (an empty text, which the user fills in the send dialog).
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/uninstall/lib.sh"
. "$HALVIX_SOURCE/tests/net/smtpservers.sh"
fresh_prefix uninstall-feedback
test_output uninstall_feedback
start_smtp_servers "$OUT/smtp"
smtp="127.0.0.1:$HALVIX_SMTP_LOGIN"

mail_of() { tr -d '\r' <"$MAILDIR/$1.eml"; }

install_sample "$OUT/dist1"
reg_put "$UNINSTALL_KEY\\Quillpad2" UninstallEmail "first@korvex.test;$smtp"
uninstall feedback-page.robot
mail_of first@korvex.test | grep -x 'Subject: Quillpad V2.1 uninstall' >/dev/null || fail "the first mail's subject"
mail_of first@korvex.test | grep -x 'Too slow for my old computer.' >/dev/null || fail "the first mail's text"
ok "the feedback page's mail arrived with the product's subject and the text typed"

install_sample "$OUT/dist2"
reg_put "$UNINSTALL_KEY\\Quillpad2" UninstallEmail "second@korvex.test;$smtp"
uninstall feedback-options.robot
mail_of second@korvex.test | grep -x 'Subject: Quillpad V2.1 uninstall' >/dev/null || fail "the second mail's subject"
mail_of second@korvex.test | grep -x 'Found another notebook.' >/dev/null || fail "the second mail's text"
ok "the options page's mail arrived"
