#!/usr/bin/env bash
# Two setup.exe /SILENT of the same product at once: the first, held by the
# test's hook library at the start of its copy step, installs (exit 0); the
# second, started meanwhile, finds the product's mutex taken and exits 1618
# at once, having changed nothing (its log says why). Interactive setups
# started meanwhile say so in a box in the user's language and end with
# 1618 after OK.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/holders/lib.sh"
fresh_prefix holders-together
test_output holders_together
DEST="$WINEPREFIX/drive_c/Program Files/Korvex/Quillpad"

make_dist 2.1
hook "$DIST"
gate=$OUT/go-on
rm -f "$gate"
printf '"%s" /SILENT /LOG=%s\n' "$(winpath "$DIST/setup.exe")" "$(winpath "$OUT/first.log")" >"$OUT/first.txt"
printf '"%s" /SILENT /LOG=%s\n' "$(winpath "$DIST/setup.exe")" "$(winpath "$OUT/second.log")" >"$OUT/second.txt"
(cd "$DIST" && HALVIX_EXIT_CODE_FILE=$(winpath "$OUT/first-code.txt") HALVIX_HOOK_WAIT_AT=6 \
  HALVIX_HOOK_WAIT_FOR=$(winpath "$gate") exec timeout 180 "$HALVIX_WINE" \
  "$HALVIX_BUILD/tests/e2e/runcmd.exe" "$(winpath "$OUT/first.txt")" </dev/null >"$OUT/first.out" 2>&1) &
first=$!
tries=0
until tr -d '\r' <"$DIST/hookcalls.txt" 2>/dev/null | grep '^waiting for' >/dev/null; do
  kill -0 "$first" 2>/dev/null || fail "the first setup ended before its copy step: $(cat "$OUT/first.out")"
  [ $((tries += 1)) -le 300 ] || fail "the first setup did not reach its copy step within 30 s"
  sleep 0.1
done
before=$(find "$DEST" -type f 2>/dev/null | wc -l)
started=$(date +%s%N)
(cd "$DIST" && run_exact "$OUT/second.txt")
second=$(cat "$OUT/code.txt" 2>/dev/null)
took=$((($(date +%s%N) - started) / 1000000))
after=$(find "$DEST" -type f 2>/dev/null | wc -l)
kill -0 "$first" 2>/dev/null || fail "the first setup ended before the second did"

# Interactively the same refusal comes in a box, in the user's language.
for lang in ENGL GER FRENCH HUNGARIAN; do
  case $lang in
    ENGL) locale=en_US.UTF-8 text='Another installation of Quillpad is in progress.' ;;
    GER) locale=de_DE.UTF-8 text='Eine andere Installation von Quillpad läuft gerade.' ;;
    FRENCH) locale=fr_FR.UTF-8 text='Une autre installation de Quillpad est en cours.' ;;
    HUNGARIAN) locale=hu_HU.UTF-8 text='A(z) Quillpad egy m' ;;
  esac
  LC_ALL=$locale drive holders-busy.robot -D "LANG=$lang" -D "TEXT=$text"
  [ -s "$OUT/busy-$lang.png" ] || fail "no screenshot of the box in $lang"
done
[ "$(find "$DEST" -type f 2>/dev/null | wc -l)" = "$after" ] || fail "an interactive setup changed the product folder"
kill -0 "$first" 2>/dev/null || fail "the first setup ended before the interactive ones did"
ok "interactively: a box says another installation of Quillpad is in progress, in four languages ($OUT/busy-*.png); OK ends with 1618"
touch "$gate"
wait "$first"
code=$(cat "$OUT/first-code.txt" 2>/dev/null)
[ "$second" = 1618 ] || fail "the second setup: exit code $second"
[ "$before" = "$after" ] || fail "the second setup changed the product folder ($before files, then $after)"
log_text "$OUT/second.log" | grep 'another setup of Quillpad is running' >/dev/null || fail "the second log does not say why"
log_text "$OUT/second.log" | grep 'SETUP::InstallDriver\|SETUP::SilentInstall\|SETUP::CopyWorker' >/dev/null &&
  fail "the second setup went on to install"
[ "$code" = 0 ] || fail "the first setup: exit code $code"
[ "$(record_value DisplayVersion)" = 2.1 ] || fail "2.1 not recorded"
cmp -s "$OUT/tree-2.1/quillpad.exe" "$DEST/quillpad.exe" || fail "quillpad.exe not installed"
ok "two at once: one installed (0); the other, started while the first copied, refused with 1618 after $took ms, nothing done by it"
