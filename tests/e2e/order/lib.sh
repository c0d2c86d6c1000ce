# Helpers of the order form's end-to-end tests.
#
#   order_output NAME        the test's output folder OUT and a copy of the
#                            sample distribution in OUT/dist (DIST)
#   drive SCRIPT [ARGS...]   run a robot script of this folder with DIST and
#                            OUT defined, in the locale of LC_ALL
. "$HALVIX_SOURCE/tests/wine/lib.sh"
HERE=$HALVIX_SOURCE/tests/e2e/order

order_output() { # name
  OUT=$HALVIX_BUILD/e2e/$1
  rm -rf "$OUT"; mkdir -p "$OUT"
  DIST=$OUT/dist
  cp -r "$HALVIX_BUILD/sample/dist" "$DIST"
}

drive() { # script, robot arguments
  local script=$1; shift
  robot -D "DIST=$(winpath "$DIST")" -D "OUT=$(winpath "$OUT")" "$@" "$(winpath "$HERE/$script")" \
    </dev/null >"$OUT/$script.out" 2>"$OUT/$script.err" || { cat "$OUT/$script.err"; fail "$script"; }
}
