# The helpers every shell script of the project shares: ./run, the demo, the
# tests and the benchmarks. Source it; it sets no shell options, since each
# script starts with its own `set -uo pipefail` and writes its checks as
# `command || fail "what went wrong"`.
#
#   say MESSAGE               a heading line, in bold
#   ok MESSAGE                print "ok: MESSAGE"
#   fail MESSAGE              print "FAIL: MESSAGE" and exit 1 (the exit
#                             actions run)
#   at_exit COMMAND [ARG...]  run the command when the script exits, also
#                             after a failure; the words are taken as they are
#                             now. Actions run last-registered first, so what
#                             was set up last is taken down first
#   winpath UNIXPATH          the path as a Windows program under Wine sees it
#                             (Z:\...); the folder holding it must exist
#   own_profile PREFIX        Wine links the profile's Desktop, Documents and
#                             the like to the Unix home: they become folders
#                             of the prefix, so that shortcuts stay inside it
#   private_machine STATE     bring up a Wine machine of its own under STATE
#                             (tests/wine/machine.sh), take it down at exit,
#                             and export its environment; its prefix is a
#                             copy of HALVIX_MACHINE_TEMPLATE when that names
#                             a pristine prefix (the tests' machine has one)

HALVIX_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

say() { printf '\033[1m== %s\033[0m\n' "$*"; }
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; exit 1; }

_halvix_exit_actions=()
_halvix_run_exit_actions() {
  local i
  for ((i = ${#_halvix_exit_actions[@]} - 1; i >= 0; i--)); do
    eval "${_halvix_exit_actions[i]}"
  done
  _halvix_exit_actions=()
}
at_exit() { # command [args...]
  _halvix_exit_actions+=("$(printf '%q ' "$@")")
  trap _halvix_run_exit_actions EXIT
}

winpath() { # unix path -> Z:\...
  local p
  p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  printf 'Z:%s' "${p//\//\\}"
}

own_profile() { # prefix
  local link
  for link in "$1"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    { rm "$link" && mkdir "$link"; } || fail "cannot make $link a folder of the prefix"
  done
}

private_machine() { # state
  "$HALVIX_TOOLS/../tests/wine/machine.sh" up "$1" ${HALVIX_MACHINE_TEMPLATE:+"$HALVIX_MACHINE_TEMPLATE"} >/dev/null ||
    fail "no Wine machine under $1"
  at_exit _halvix_machine_down "$1"
  # shellcheck disable=SC1091
  . "$1/env" || fail "no environment of the machine under $1"
}

_halvix_machine_down() { # state
  "$HALVIX_TOOLS/../tests/wine/machine.sh" down "$1" >/dev/null 2>&1
  rm -rf "$1"
}
