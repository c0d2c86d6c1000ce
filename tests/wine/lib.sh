# Shell helpers for end-to-end tests under the Wine test machine. Source it
# from a test script that ctest runs (halvix_script_test sets HALVIX_MACHINE,
# HALVIX_WINE_STATE, HALVIX_BUILD and HALVIX_SOURCE). It brings the shared
# helpers of tools/shell.sh with it (say, ok, fail, at_exit, winpath,
# own_profile).
#
#   fresh_prefix NAME     a clone of the pristine prefix for this test, with a
#                         persistent wineserver of its own; exports its
#                         environment and ends it when the script exits
#   base_prefix           export the environment of the machine's base prefix
#   win PROGRAM ARGS...   run a Windows program in the current prefix
#   robot ARGS... SCRIPT  run the UI robot (docs/robot.md) in the current
#                         prefix, with ${BIN} and ${TESTS} defined as the
#                         build's bin and tests folders (Windows paths)
#   add_printer OUTFILE   gives the current prefix a default printer, Wine's
#                         PostScript driver printing every job into OUTFILE
#                         (read it back with ps2ascii, or ps2pdf + pdftotext)
#   reg_put KEY [NAME DATA]
#                         "wine reg add" of the key, or of the string value
#                         NAME, read back before the test goes on

: "${HALVIX_MACHINE:?run from ctest}" "${HALVIX_WINE_STATE:?run from ctest}"
. "$HALVIX_SOURCE/tools/shell.sh"

# The clone is ended and removed at exit (kept for a look with KEEP_PREFIX=1).
_halvix_end_prefix() { # prefix
  "$HALVIX_MACHINE" end "$1"
  [ -n "${KEEP_PREFIX:-}" ] || rm -rf "$1"
}

fresh_prefix() { # name
  local prefix="$HALVIX_WINE_STATE/clones/$1-$$" environment
  "$HALVIX_MACHINE" clone "$HALVIX_WINE_STATE" "$prefix" || fail "no clone of the prefix"
  at_exit _halvix_end_prefix "$prefix"
  environment=$("$HALVIX_MACHINE" env "$HALVIX_WINE_STATE" "$prefix") || fail "no environment of $prefix"
  eval "$environment"
  "$HALVIX_MACHINE" serve "$prefix" || fail "no wineserver for $prefix"
}

base_prefix() {
  local environment
  environment=$("$HALVIX_MACHINE" env "$HALVIX_WINE_STATE") || fail "the Wine test machine is not up"
  eval "$environment"
}

win() { "$HALVIX_WINE" "$@"; }

robot() {
  win "$HALVIX_BUILD/bin/robot.exe" -D "BIN=$(winpath "$HALVIX_BUILD/bin")" \
    -D "TESTS=$(winpath "$HALVIX_BUILD/tests")" "$@"
}

add_printer() { # unix path of the PostScript output
  win "$HALVIX_BUILD/tests/addprinter.exe" "$(winpath "$1")" >/dev/null ||
    fail "no test printer"
}

# A set-up step whose value a later check expects gone or kept: written, then
# read back, so that a step that failed cannot pass for a removal.
reg_put() { # key [name data]
  if [ $# -eq 1 ]; then
    win reg add "$1" /f >/dev/null 2>&1 || fail "reg add $1"
    win reg query "$1" >/dev/null 2>&1 || fail "reg add $1: the key is not there"
    return
  fi
  win reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1 || fail "reg add $1 /v $2"
  win reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -qxF "    $2    REG_SZ    $3" ||
    fail "reg add $1 /v $2: reads back as $(win reg query "$1" /v "$2" 2>&1 | tr -d '\r')"
}
