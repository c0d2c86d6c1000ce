#!/usr/bin/env bash
# An order mailed to a distributor that names its certificate
# (samples/order/korvexsecure.dis): the mail a real SMTP server received is
# an S/MIME enveloped message that `openssl cms -decrypt` opens with the
# certificate's private key (which only the tests hold) to the document of
# page 9, byte for byte; neither the document nor the card number travels
# in clear, and the output page shows no notice of a mail only obscured.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
. "$HALVIX_SOURCE/tests/net/smtpservers.sh"

fresh_prefix order-sealed
order_output order_sealed
start_smtp_servers "$OUT/smtp"
cp "$HALVIX_SOURCE/samples/order/korvexsecure.dis" "$HALVIX_SOURCE/samples/order/korvexsecure.cer" "$DIST/" ||
  fail "cannot copy the distributor with a certificate"
sed -i "s/^DistributorEmail=.*/DistributorEmail=orders@korvex.test|127.0.0.1:$HALVIX_SMTP_LOGIN/" "$DIST/korvexsecure.dis"
sed -i -e 's/^Distributor=.*/Distributor=korvexsecure.dis;Korvex sealed/' \
  -e 's/^DefaultDistributor=.*/DefaultDistributor=korvexsecure.dis/' "$DIST/order.cfg"

drive sealed.robot

mail=$MAILDIR/orders@korvex.test.eml
[ -f "$mail" ] || fail "no mail received"
/usr/bin/python3 "$HERE/checksealed.py" "$OUT/document.txt" "$mail" "$HERE/korvexsecure.key" "$OUT" ||
  fail "the sealed order mail"
ok "mailed as S/MIME to the distributor's certificate; openssl cms -decrypt gives the document"
