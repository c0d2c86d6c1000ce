#!/usr/bin/env bash
# The send dialog under Wine, driven by the robot, in English and German,
# against the SMTP servers of tests/net/smtpserver.py: what the user typed is
# what the server receives, and what the dialog shows after each press.
set -uo pipefail
. "$HALVIX_SOURCE/tests/wine/lib.sh"
. "$HALVIX_SOURCE/tests/net/smtpservers.sh"
here=$(cd "$(dirname "$0")" && pwd)

fresh_prefix senddialog
out="$HALVIX_BUILD/test-scratch/senddialog-$$"
rm -rf "$out"; mkdir -p "$out" || fail "cannot make $out"
start_smtp_servers "$out/smtp"
smtp="127.0.0.1:$HALVIX_SMTP_LOGIN"

drive() { # robot script
  robot -D "OUT=$(winpath "$out")" -D "SMTP=$smtp" -D "SILENT=127.0.0.1:$HALVIX_SMTP_SILENT" \
    "$(winpath "$here/senddialog/$1")" \
    </dev/null >"$out/$1.out" 2>"$out/$1.err" || { cat "$out/$1.err"; fail "$1"; }
}
result() { tr -d '\r' <"$out/$1"; }
has() { # file, expected line
  grep -qxF "$2" <(result "$1") || { result "$1"; fail "$1 lacks: $2"; }
}
stored() { [ -f "$MAILDIR/$1.eml" ]; }

drive english.robot
grep -q '^  Edit id=1001 "short@korvex.test" readonly' "$out/senddialog.txt" ||
  { cat "$out/senddialog.txt"; fail "the receiver is not read-only"; }
grep -q '^  Edit id=1004 "Some text" multiline' "$out/senddialog.txt" ||
  { cat "$out/senddialog.txt"; fail "the text edit"; }
ok "the receiver is shown read-only"
has short.txt "sent=0"
! stored short@korvex.test || fail "a text of three characters was sent"
ok "a text of three characters sends nothing and the closing button reads Done"
has changed.txt "sent=1"
stored changed@korvex.test || fail "the changed mail did not arrive"
grep -q $'^Subject: Changed subject\r$' "$MAILDIR/changed@korvex.test.eml" ||
  { cat "$MAILDIR/changed@korvex.test.eml"; fail "the changed subject did not arrive"; }
grep -q $'^Dear shop,\r$' "$MAILDIR/changed@korvex.test.eml" &&
  grep -q $'^the program works.\r$' "$MAILDIR/changed@korvex.test.eml" ||
  { cat "$MAILDIR/changed@korvex.test.eml"; fail "Enter did not make a new line of the text"; }
ok "a changed subject and a text typed with Enter arrive as typed"
has failed.txt "sent=0"
ok "a failed send shows the error text and Send can be pressed again"

drive german.robot
has german-short.txt "sent=0"
has german-failed.txt "sent=0"
has german-sent.txt "sent=1"
stored gesendet@korvex.test || fail "the German mail did not arrive"
ok "German texts; the closing button goes from Abbruch to Fertig"

drive sending.robot
has sending.txt "sent=0"
# The status line while the send waits: given "Sending mail ...", then no
# other text until the error. (The screenshot taken during the wait is kept
# to look at, not measured: under load Wine's screen showed the line
# unpainted now and then, and a window whose thread is blocked in the send
# is not drawn again.)
[ "$(result sending.txt | grep '^status=' | tr '\n' '|')" = "status=Sending mail ...|status=Error: No reply from the mail server|" ] ||
  { result sending.txt; fail "the status line's texts"; }
ok "a server that never answers: the status line says so while it waits, the error names it"

# The dialog over its owner, in English and German, sending to a server
# that answers every command with two lines: one press, one message.
owner() { # library, language
  local d=(-D "OUT=$(winpath "$out")" -D "SMTP=127.0.0.1:$HALVIX_SMTP_MULTILINE" -D "LIB=$1" -D "LANG=$2"
    -D "SHOT=owner-$2.png")
  robot "${d[@]}" "$(winpath "$here/senddialog/owner-open.robot")" </dev/null >"$out/owner-open-$2.out" \
    2>"$out/owner-open-$2.err" || { cat "$out/owner-open-$2.err"; fail "owner-open $2"; }
  ! robot "${d[@]}" "$(winpath "$here/senddialog/owner-next.robot")" </dev/null >"$out/owner-next-$2.out" \
    2>"$out/owner-next-$2.err" || fail "Next of the owner could be pressed while the send dialog was open"
  grep -q "disabled" "$out/owner-next-$2.err" || { cat "$out/owner-next-$2.err"; fail "owner-next $2"; }
  robot "${d[@]}" "$(winpath "$here/senddialog/owner-close.robot")" </dev/null >"$out/owner-close-$2.out" \
    2>"$out/owner-close-$2.err" || { cat "$out/owner-close-$2.err"; fail "owner-close $2"; }
  local expected=$'owned=1\nowner=disabled\ncentred=1\nsent=0\ndialogs=1\nsent=1\nnext'
  [ "$(result "owner-$2.txt")" = "$expected" ] || { result "owner-$2.txt"; fail "the owner saw the wrong events"; }
  [ "$(cat "$MAILDIR/owner-$2@korvex.test.count" 2>/dev/null)" = 1 ] ||
    fail "one press of Send did not deliver exactly one message"
}
owner setupenglish.dll 9
owner setupgerman.dll 7
ok "the send dialog disables its owner, sits centred on it, opens once, and one press sends one message"

# The screenshots of the dialog over its owner stay for a look.
mkdir -p "$HALVIX_BUILD/test-scratch/senddialog-screenshots" &&
  cp "$out"/owner-*.png "$out"/sending.png "$HALVIX_BUILD/test-scratch/senddialog-screenshots/" ||
  fail "cannot keep the screenshots"
rm -rf "$out"
