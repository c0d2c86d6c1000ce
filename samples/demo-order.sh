#!/usr/bin/env bash
# The demo of the order form: Quillpad ordered from Korvex with setup.exe
# /ORDER under the Wine machine that samples/demo.sh brought up (its
# environment is exported). A local SMTP server catches the order mail and
# Wine's PostScript printer prints into a file.
#
#   samples/demo-order.sh PRODUCT_BUILD_DIR OUT
#
# With a display of the user's (USER_DISPLAY) the form is shown there for a
# person to fill in; otherwise samples/demo-order.robot orders on the
# machine's private display and photographs every page into OUT/shots. Then
# it shows the saved order, the printed pages and the mail the server
# received. The last line says what of it happened ("ordered: saved,
# printed, mailed"); the robot does all three, a person at least one, or the
# line starts with "FAIL:" and the exit code is 1.
set -uo pipefail
product=$(cd "${1:?usage: demo-order.sh PRODUCT_BUILD_DIR OUT}" && pwd)
out=$(cd "${2:?usage: demo-order.sh PRODUCT_BUILD_DIR OUT}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?run through ./run demo order}" "${HALVIX_WINE:?run through ./run demo order}"
. "$here/../tools/shell.sh"

mkdir -p "$out/shots" "$out/mail/new" "$out/mail/cur" "$out/mail/tmp" && cp -r "$product/sample/dist" "$out/dist" ||
  fail "cannot copy the distribution to $out"

# The mail server on a free port of the loopback, for this demo only.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$port" -c aiosmtpd.handlers.Mailbox "$out/mail" >"$out/smtp.log" 2>&1 &
smtp=$!
at_exit kill "$smtp"
sed -i "s/^DistributorEmail=.*/DistributorEmail=orders@korvex.example|127.0.0.1:$port/" "$out/dist/korvex.dis"
"$HALVIX_WINE" "$product/tests/addprinter.exe" "$(winpath "$out/printed.ps")" >/dev/null ||
  fail "no printer for the demo"

if [ -n "${USER_DISPLAY:-}" ]; then
  say "Quillpad's order form is on your display ($DISPLAY): fill it in; mail goes to a local server"
  say "save the order as $(winpath "$out")\\order.txt to see it here"
  # What was done counts, whatever the form's exit code: a person may well
  # save the order and then cancel.
  (cd "$out/dist" && "$HALVIX_WINE" setup.exe /ORDER) || say "setup.exe ended with exit code $?"
else
  say "no display of yours: the robot orders Quillpad on a private display"
  if ! LC_ALL=en_US.UTF-8 "$HALVIX_WINE" "$product/bin/robot.exe" -D "DIST=$(winpath "$out/dist")" \
       -D "SHOTS=$(winpath "$out/shots")" -D "SAVED=$(winpath "$out")\\order.txt" \
       "$(winpath "$here/demo-order.robot")" >"$out/robot.out" 2>"$out/robot.err"; then
    cat "$out/robot.err"
    fail "not ordered: the robot's order failed"
  fi
  say "screenshots of every page"
  ls -1 "$out/shots" | sed "s|^|  $out/shots/|"
fi

say "the saved order"
[ -f "$out/order.txt" ] && tr -d '\r' <"$out/order.txt" | tr '\f' '\n' | iconv -f CP1252 -t UTF-8 | sed 's/^/  /'
say "the printed pages (ps2ascii)"
[ -s "$out/printed.ps" ] && ps2ascii "$out/printed.ps" | sed '/^\s*$/d; s/^/  /' | head -40
say "the mail the server received"
for m in "$out"/mail/new/*; do
  [ -f "$m" ] || continue
  tr -d '\r' <"$m" | sed -n '1,/^$/p' | grep -E '^(From|To|Subject|Content-Type):' | sed 's/^/  /'
  tr -d '\r' <"$m" | grep -m 3 -E 'KORVEX ENCRYPTED EMAIL|filename=' | sed 's/^/  /'
done
say "order.cfg afterwards (no card number, no expiry)"
tr -d '\r' <"$out/dist/order.cfg" | sed 's/^/  /'

# What happened, from what reached the file, the printer and the server: the
# saved and the printed order name the product; the mail is sealed.
done_with=() missing=()
if [ -s "$out/order.txt" ] && grep -q Quillpad "$out/order.txt"; then done_with+=(saved); else missing+=(saved); fi
if [ -s "$out/printed.ps" ] && ps2ascii "$out/printed.ps" | grep Quillpad >/dev/null; then done_with+=(printed); else missing+=(printed); fi
if grep -qs 'KORVEX ENCRYPTED EMAIL' "$out"/mail/new/*; then done_with+=(mailed); else missing+=(mailed); fi
what=$(IFS=,; echo "${done_with[*]}" | sed 's/,/, /g')
if [ -n "${USER_DISPLAY:-}" ]; then
  [ ${#done_with[@]} -gt 0 ] || fail "nothing ordered: not saved, printed or mailed"
else
  [ ${#missing[@]} = 0 ] || fail "ordered${what:+: $what}, but not $(IFS=,; echo "${missing[*]}" | sed 's/,/ or /g')"
fi
echo "ordered: $what"
