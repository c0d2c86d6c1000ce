#!/usr/bin/env bash
# The advertising page and the order form's distributor page open only web
# and mail addresses: a Url or OrderURL that names a program, or a file:
# address of one, is refused with a message in the user's language and a
# trace line, and nothing is started.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
HERE=$HALVIX_SOURCE/tests/security
OUT=$HALVIX_BUILD/e2e/security_addresses
rm -rf "$OUT"; mkdir -p "$OUT"
DIST=$OUT/dist
dist "$DIST"
cfg_del "$DIST" WelcomeWarning
# One distributor, so the order form shows its page right after the welcome.
sed -i 's/^Distributor=.*/Distributor=korvex.dis;Korvex/' "$DIST/order.cfg"
printf '%s\n' '/LOGIT' >"$DIST/commandline.ini"

n=0
for url in 'C:\windows\system32\notepad.exe' 'C:\tool\tool.exe' 'file:///C:/tool/tool.exe' 'FILE:C:\tool\tool.exe'; do
  sed -i '/^Url/d' "$DIST/advert.cfg"
  printf 'Url=%s\n' "${url//\\/\\\\}" >>"$DIST/advert.cfg"  # the file escapes "\"
  # Each run is a new installation in a prefix of its own, with the
  # program-start recorder, which writes NAME.log beside itself, as tool.exe
  # and in place of notepad.exe (a copy of its own: the clone's programs are
  # links to the machine's).
  n=$((n + 1))
  fresh_prefix "security-addresses-$n"
  own_profile "$WINEPREFIX"
  tool="$WINEPREFIX/drive_c/tool"
  notepad="$WINEPREFIX/drive_c/windows/system32/notepad.exe"
  { mkdir -p "$tool" && cp "$HALVIX_BUILD/tests/osys_cmdline_recorder.exe" "$tool/tool.exe" && rm "$notepad" &&
    cp "$HALVIX_BUILD/tests/osys_cmdline_recorder.exe" "$notepad"; } || fail "cannot place the recorder"
  # (Wine runs the copy in place of its own notepad only when told to; the
  # watch sees a start.)
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;notepad.exe=n"
  timeout 60 "$HALVIX_WINE" 'C:\windows\system32\notepad.exe' && [ -e "$notepad.log" ] ||
    fail "the recorder as notepad.exe did not run"
  rm "$notepad.log" || fail "cannot remove $notepad.log"
  sed -i '/^OrderURL/d' "$DIST/korvex.dis"
  printf 'OrderURL=%s\n' "${url//\\/\\\\}" >>"$DIST/korvex.dis"
  for page in advert order; do
    rm -f "$DIST/logit.log"
    drive $page.robot -D "URL=$url"
    tr -d '\r' <"$DIST/logit.log" | grep -F "OpenAddress refused, not a web or mail address: $url" >/dev/null ||
      fail "$page, $url: no trace line of the refusal"
    [ ! -e "$tool/tool.exe.log" ] && [ ! -e "$notepad.log" ] || fail "$page, $url: the program was started"
    ok "$page, $url: refused with a message and a trace line, nothing started"
  done
done
