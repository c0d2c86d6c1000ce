#!/usr/bin/env bash
# A whole order of the sample product, robot-driven from the welcome page to
# the final page (whole.robot). Checks: the saved file is the document shown
# on the document page byte for byte; the printed pages read back with
# ps2ascii; the mail a real SMTP server received carries the sealed envelope
# as its text and as order.skf, and the envelope opened with OpenSSL's
# Blowfish under the key of string 3178 gives back the document and its
# fill bytes; order.cfg afterwards keeps the customer's data but neither
# card number nor expiry.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/order/lib.sh"
. "$HALVIX_SOURCE/tests/net/smtpservers.sh"
here=$(cd "$(dirname "$0")" && pwd)

fresh_prefix order-whole
OUT=$HALVIX_BUILD/e2e/order_whole
rm -rf "$OUT"; mkdir -p "$OUT"
DIST=$OUT/dist
cp -r "$HALVIX_BUILD/sample/dist" "$DIST"
start_smtp_servers "$OUT/smtp"
sed -i "s/^DistributorEmail=.*/DistributorEmail=orders@korvex.test|127.0.0.1:$HALVIX_SMTP_LOGIN/" "$DIST/korvex.dis"
add_printer "$OUT/printed.ps"

robot -D "DIST=$(winpath "$DIST")" -D "OUT=$(winpath "$OUT")" -D "SAVED=$(winpath "$OUT")\\saved-order.txt" \
  "$(winpath "$here/whole.robot")" </dev/null >"$OUT/robot.out" 2>"$OUT/robot.err" ||
  { cat "$OUT/robot.err"; fail "whole.robot"; }

/usr/bin/python3 "$here/checkorder.py" "$OUT" "$MAILDIR/orders@korvex.test.eml" "$HALVIX_SOURCE/resources/english/strings.rc" ||
  fail "the order's outputs"
ok "saved, printed and mailed sealed: each the document of page 9"

grep -q '^UserName=Ann Smith' "$DIST/order.cfg" || fail "order.cfg lost the customer's name"
! grep -qi '^UserPay\(Creditcard\|Exp\)=' "$DIST/order.cfg" || fail "order.cfg keeps the card"
ok "order.cfg keeps the address, not the card"
