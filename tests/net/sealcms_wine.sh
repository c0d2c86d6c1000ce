#!/usr/bin/env bash
# EMAIL::SealToCertificate under Wine, read back with OpenSSL: keys and
# certificates are made here with openssl; texts of the lengths where the
# AES padding changes (0, 15, 16, 17 bytes), an 8-bit text and a long one
# are sealed to an RSA certificate in PEM and in DER, and each message
# opened with `openssl cms -decrypt` gives the text back exactly. An EC
# certificate, a file that is no certificate, a PEM block without its end
# and a missing file are refused, with the mail left as it was.
set -uo pipefail
. "$HALVIX_SOURCE/tests/wine/lib.sh"
program=$1

mkdir -p "$HALVIX_BUILD/test-scratch" || fail "cannot make the scratch folder"
work=$(mktemp -d "$HALVIX_BUILD/test-scratch/sealcms.XXXXXX") || fail "no scratch folder"
cd "$work" || fail "cannot enter $work"

quiet() { "$@" >/dev/null 2>&1 || fail "$*"; }
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout rsa.key -out rsa.pem -days 30 -subj "/CN=Test distributor"
quiet openssl x509 -in rsa.pem -outform DER -out rsa.der
quiet openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout ec.key -out ec.pem -days 30 \
  -subj "/CN=EC distributor"
head -c 600 /dev/urandom >garbage.cer
head -n 5 rsa.pem >truncated.pem

: >text-0.txt
printf 'fifteen bytes!!' >text-15.txt
printf 'sixteen bytes!!!' >text-16.txt
printf 'seventeen bytes!!' >text-17.txt
printf 'Gr\xf6\xdfe: M\xfcller\r\nStra\xdfe 1\r\n' >text-8bit.txt
for i in $(seq 400); do printf 'Line %03d of a long order, with the card 4111-1111-1111-1111\r\n' "$i"; done >text-long.txt

cases=()
sealed() { cases+=("$1|$2|sealed"); }
refused() { cases+=("$1|$2|refused"); }
for t in 0 15 16 17 8bit long; do sealed rsa.pem "text-$t.txt"; done
sealed rsa.der text-16.txt
sealed rsa.der text-8bit.txt
for c in ec.pem garbage.cer truncated.pem missing.cer; do refused "$c" text-16.txt; done

w=$(winpath "$work")
: >cases.txt
for i in "${!cases[@]}"; do
  IFS='|' read -r cert text _ <<<"${cases[$i]}"
  printf '%s\\%s|%s\\%s|%s\\out-%d.eml\r\n' "$w" "$cert" "$w" "$text" "$w" "$i" >>cases.txt
done

base_prefix
win "$program" "$w\\cases.txt" || fail "net_sealcms_probe"

for i in "${!cases[@]}"; do
  IFS='|' read -r cert text want <<<"${cases[$i]}"
  out=out-$i.eml
  [ -f "$out" ] || fail "$cert, $text: no output"
  if [ "$want" = refused ]; then
    [ "$(cat "$out")" = "refused, unchanged" ] || fail "$cert, $text: $(head -c 200 "$out")"
    continue
  fi
  grep -q '^Content-Type: application/pkcs7-mime; smime-type=enveloped-data' "$out" || fail "$cert, $text: not S/MIME"
  openssl cms -decrypt -text -inkey rsa.key -in "$out" -out "opened-$i.txt" 2>"opened-$i.err" ||
    fail "$cert, $text: openssl cms -decrypt: $(cat "opened-$i.err")"
  cmp -s "opened-$i.txt" "$text" || fail "$cert, $text: opened, but not the text"
  openssl cms -cmsout -print -in "$out" 2>/dev/null | grep -q 'aes-256-cbc' || fail "$cert, $text: not AES-256-CBC"
done
ok "${#cases[@]} cases: sealed texts open to themselves with openssl, unusable certificates refused"
cd / && rm -rf "$work"
