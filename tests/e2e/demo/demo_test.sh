#!/usr/bin/env bash
# One of the README's demos as `./run demo MODE` runs it after the build:
# samples/demo.sh with no display, on a private Wine machine whose prefix is
# a copy of the test machine's pristine one (that spares a wineboot), its
# output in <build>/e2e/demo-MODE. It passes when the demo exits 0 and its
# last line says what the README promises.
#
#   demo_test.sh install|uninstall|order
set -uo pipefail
mode=${1:?usage: demo_test.sh install|uninstall|order}
. "$HALVIX_SOURCE/tools/shell.sh"

case "$mode" in
  install) expected='^installed: Quillpad 2\.1 in C:\\Program Files\\Korvex\\Quillpad \([1-9][0-9]* files, [1-9][0-9]* shortcuts\)$' ;;
  # Only the protected files stay.
  uninstall) expected='^removed, left: quillpad\.ini, quillpad\.lic$' ;;
  order) expected='^ordered: saved, printed, mailed$' ;;
  *) fail "unknown demo $mode" ;;
esac

mkdir -p "$HALVIX_BUILD/e2e" || fail "cannot make $HALVIX_BUILD/e2e"
log=$HALVIX_BUILD/e2e/demo-$mode.log
env -u DISPLAY HALVIX_DEMO_OUT="$HALVIX_BUILD/e2e/demo-$mode" \
  HALVIX_MACHINE_TEMPLATE="$HALVIX_WINE_STATE/template" \
  "$HALVIX_SOURCE/samples/demo.sh" "$HALVIX_BUILD" "$mode" >"$log" 2>&1
rc=$?
last=$(tail -1 "$log")
[ "$rc" = 0 ] || { cat "$log"; fail "the demo '$mode' exited with $rc: $last"; }
[[ "$last" =~ $expected ]] || { cat "$log"; fail "the demo '$mode' ended with: $last"; }
ok "the demo '$mode': $last"
