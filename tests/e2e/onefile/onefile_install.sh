#!/usr/bin/env bash
# The one-file setup.exe of the sample, made and signed by setupbuild with a
# test certificate made here:
#  - osslsigncode verifies it with the test authority, and refuses a copy
#    with one byte of the payload changed (the signature covers the payload);
#  - copies with one byte flipped at offsets spread over the file (inside
#    every file it carries, the manifest, its padding, the seal) and copies
#    cut short are each refused with /SILENT by exit code 1620, before any
#    change to the machine: no install folder, no uninstall record, nothing
#    new in the temporary folders;
#  - without /SILENT the refusal is a box: in the user's language (English,
#    German) from the payload's own library, and in built-in English when
#    that library is what is damaged (screenshots in OUT);
#  - the intact file, alone in a folder of its own, installs the sample
#    product (/SILENT) with the same files as the folder form, and the
#    product gets a plain, signed Setup.exe and signed libraries.
# The offsets are a sample (a seed in the log moves them); ONEFILE_SWEEP=full
# runs the full sweep (every entry's first, middle and last byte, every 61st
# byte of the manifest, every byte of the padding and the seal: about 130
# runs, some minutes).
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"
. "$HALVIX_SOURCE/samples/testca.sh"
fresh_prefix onefile
test_output onefile

ONEFILE=$HALVIX_SOURCE/tests/e2e/onefile
SETUPBUILD=$HALVIX_BUILD/hosttools/bin/setupbuild
[ -x "$SETUPBUILD" ] || fail "no native setupbuild at $SETUPBUILD"
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed"
dest="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"

test_ca "$OUT/ca" || fail "cannot make the test certificate: $(cat "$OUT/ca/openssl.log")"
SIGNED=$OUT/signed/setup.exe
mkdir -p "$OUT/signed"
"$SETUPBUILD" -q --onefile --sign "$OUT/ca/signer.pem" "$OUT/ca/signer.key" --program-dir "$SAMPLE/dist" \
  "$SAMPLE/dist" "$SIGNED" 2>"$OUT/setupbuild.err" || fail "setupbuild --onefile --sign failed: $(cat "$OUT/setupbuild.err")"
verify() { osslsigncode verify -CAfile "$OUT/ca/ca.pem" -in "$1" >"$OUT/verify.out" 2>&1; }
verify "$SIGNED" || fail "osslsigncode does not verify the one-file setup.exe: $(cat "$OUT/verify.out")"

flip() { # file offset
  python3 -c 'import sys; f = open(sys.argv[1], "r+b"); o = int(sys.argv[2]); f.seek(o); b = f.read(1); f.seek(o); f.write(bytes([b[0] ^ 0x5A]))' "$1" "$2"
}
damaged() { # offset: DIST holding the signed setup.exe with that byte flipped
  DIST=$OUT/damaged
  rm -rf "$DIST"; mkdir -p "$DIST" && cp "$SIGNED" "$DIST/setup.exe" && flip "$DIST/setup.exe" "$1" || fail "cannot damage a copy at $1"
}
temp_folders() { find "$WINEPREFIX/drive_c/windows/temp" "$WINEPREFIX/drive_c/users" -maxdepth 5 -name 'setup-*' 2>/dev/null | sort; }
untouched() { # what
  [ ! -e "$WINEPREFIX/drive_c/Program Files/Korvex" ] || fail "$1: the install folder was made"
  ! record >/dev/null 2>&1 || fail "$1: an uninstall record was written"
  [ "$(temp_folders)" = "$temps_before" ] || fail "$1: something was made in a temporary folder: $(temp_folders)"
}
# The damaged copies made so far (their folders in BATCH), each run with
# /SILENT by the robot, which reads the whole exit code (Wine hands a Unix
# parent only its low 8 bits); then the machine must be as it was.
BATCH=()
run_batch() { # what
  local script=$OUT/batch.robot i
  [ ${#BATCH[@]} -gt 0 ] || return 0
  echo "timeout 120" >"$script"
  for i in "${BATCH[@]}"; do
    echo "run cwd=$(winpath "$i") exit=1620 timeout=120 $(winpath "$i")\\setup.exe /SILENT" >>"$script"
  done
  robot "$(winpath "$script")" >"$OUT/batch.out" 2>&1 || fail "$1: a copy was not refused with 1620: $(cat "$OUT/batch.out")"
  untouched "$1"
  rm -rf "$OUT/copies"; BATCH=()
}
copy_damaged() { # offset|cut:length  (into a new folder of BATCH)
  local dir=$OUT/copies/${#BATCH[@]}
  mkdir -p "$dir" || fail "cannot make $dir"
  case "$1" in
    cut:*) head -c "${1#cut:}" "$SIGNED" >"$dir/setup.exe" || fail "cannot cut a copy" ;;
    *) cp "$SIGNED" "$dir/setup.exe" && flip "$dir/setup.exe" "$1" || fail "cannot damage a copy at $1" ;;
  esac
  BATCH+=("$dir")
  [ ${#BATCH[@]} -lt 25 ] || run_batch "damaged copies"
}

temps_before=$(temp_folders)
# The signature covers the payload: one changed byte of setup.fil breaks it.
setup_fil=$(python3 "$ONEFILE/payload_offsets.py" "$SIGNED" full 2>/dev/null | sed -n 's/^\([0-9]*\) setup.fil$/\1/p' | sed -n 2p)
[ -n "$setup_fil" ] || fail "setup.fil not found in the manifest"
damaged "$setup_fil"
! verify "$DIST/setup.exe" || fail "osslsigncode verifies a copy whose setup.fil was changed"

say "one byte flipped, /SILENT"
count=0
while read -r offset what; do
  copy_damaged "$offset"
  count=$((count + 1))
done < <(python3 "$ONEFILE/payload_offsets.py" "$SIGNED" "${ONEFILE_SWEEP:-sample}" 2>"$OUT/offsets.seed")
run_batch "copies with one byte flipped"
say "  $count copies refused ($(cat "$OUT/offsets.seed"))"
[ "$count" -ge 10 ] || fail "only $count offsets were tried"

# Cut anywhere after the program's own image (a cut into the image leaves
# a file Windows refuses to start at all): into the signature, the manifest,
# the archives, just after the image.
say "cut short, /SILENT"
size=$(stat -c %s "$SIGNED")
first=$(python3 "$ONEFILE/payload_offsets.py" "$SIGNED" sample 2>/dev/null | sed -n 's/^\([0-9]*\) first payload byte$/\1/p')
for keep in $((size - 1)) $((size - 2000)) $((size / 2)) $((first + 100)); do
  copy_damaged "cut:$keep"
done
run_batch "copies cut short"

say "the refusal as a box"
library=$(python3 "$ONEFILE/payload_offsets.py" "$SIGNED" full 2>/dev/null | sed -n 's/^\([0-9]*\) setupenglish.dll$/\1/p' | sed -n 2p)
german=$(python3 "$ONEFILE/payload_offsets.py" "$SIGNED" full 2>/dev/null | sed -n 's/^\([0-9]*\) setupgerman.dll$/\1/p' | sed -n 2p)
box() { # shot caption text [robot args]
  local shot=$1 caption=$2 text=$3; shift 3
  robot -D "DIST=$(winpath "$DIST")" -D "SHOT=$(winpath "$OUT/$shot")" -D "CAPTION=$caption" -D "TEXT=$text" "$@" \
    "$(winpath "$ONEFILE/refused.robot")" >"$OUT/$shot.robot" 2>&1 ||
    fail "no refusal box $shot: $(cat "$OUT/$shot.robot")"
}
damaged "$setup_fil"
box refused-english.png "Korvex Setup" "This setup program is damaged or incomplete"
LC_ALL=de_DE.UTF-8 box refused-german.png "Korvex Installation" "Setup-Programm"
LC_ALL=fr_FR.UTF-8 box refused-french.png "Installation de Korvex" "Ce programme d"
LC_ALL=hu_HU.UTF-8 box refused-hungarian.png "Korvex telepítő" "Ez a telep"
damaged "$library"
box refused-builtin.png "Setup" "This setup program is damaged or incomplete"
# The German library is intact: a German user still reads German.
damaged "$german"
LC_ALL=de_DE.UTF-8 box refused-german-own.png "Setup" "This setup program is damaged or incomplete"
damaged "$library"
LC_ALL=de_DE.UTF-8 box refused-german-intact.png "Korvex Installation" "Setup-Programm"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Korvex" ] && ! record >/dev/null 2>&1 || fail "a refused run changed the machine"

say "the intact file installs from a folder of its own"
DIST=$OUT/install
rm -rf "$DIST"; mkdir -p "$DIST" && cp "$SIGNED" "$DIST/setup.exe" || fail "cannot copy the one-file setup.exe"
silent_run ./setup.exe /SILENT /LOGIT
[ "$CODE" = 0 ] || fail "install: exit code $CODE; log: $(tr -d '\r' <"$DIST/logit.log" | tail -5)"
[ "$(ls "$DIST")" = "$(printf 'logit.log\nsetup.exe')" ] || fail "setup wrote beside itself: $(ls "$DIST")"
bad=0
for tree in setup-tree custom-tree; do
  while IFS= read -r -d '' f; do
    rel=${f#"$SAMPLE/$tree/"}
    [ "$rel" != setupinfo.tmp ] || continue
    if [ -d "$f" ]; then [ -d "$dest/$rel" ] || { echo "missing folder $rel"; bad=1; }; continue; fi
    cmp -s "$f" "$dest/$rel" || { echo "differs: $rel"; bad=1; }
  done < <(find "$SAMPLE/$tree" -mindepth 1 -print0)
done
[ "$bad" = 0 ] || fail "the installed files differ from the sample's"
[ "$(record_value DisplayVersion)" = 2.1 ] || fail "no uninstall record of 2.1"
installed_setup=$(find "$dest" -maxdepth 1 -iname setup.exe | head -1)
[ -n "$installed_setup" ] || fail "the product got no Setup.exe"
[ "$(stat -c %s "$installed_setup")" -lt "$((size / 2))" ] || fail "the product got the whole one-file setup.exe"
verify "$installed_setup" || fail "the product's Setup.exe is not signed: $(cat "$OUT/verify.out")"
for dll in "$dest"/setup*.dll; do
  verify "$dll" || fail "$(basename "$dll") is not signed: $(cat "$OUT/verify.out")"
done
ok "one-file setup.exe: verified, refused $count damaged and 4 cut copies, installed"
