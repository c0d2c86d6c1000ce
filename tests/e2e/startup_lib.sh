# Helpers of the start-up's end-to-end tests: lay setup.exe out in a folder
# of a fresh prefix and drive it with the robot (docs/robot.md).
#
#   layout DIR [FILE...]       copy setup.exe (and the four language libraries
#                              unless FILEs are named: then only those) into DIR
#   hook DIR VARIANT           put the recording hook library VARIANT (both,
#                              nonew, nosetup) into DIR as SETUPHOOK.dll
#   robot_script WHAT          run the robot script read from stdin (UTF-8,
#                              converted to the ANSI code page that LC_ALL
#                              gives the programs); fail with WHAT when a step
#                              fails. Its output is in $ROBOT_OUT.
#   setup_box CODE CHECK PROGRAM [ARG...]
#                              start PROGRAM (a Unix path) with ARGs, answer its
#                              message box with OK after checking it (CHECK:
#                              the robot's answer options, e.g. contains="..."),
#                              and expect exit code CODE
#   cpath PATH                 PATH as the prefix's programs see it (C:\...)
#   log_of DIR                 logit.log of DIR without CRs
#   NO_CFG                     the check of the install mode's box in a folder
#                              without setup.cfg (captioned with string 2900)
. "$HALVIX_SOURCE/tests/wine/lib.sh"

BIN=$HALVIX_BUILD/bin

layout() { # dir [files...]
  local dir=$1; shift
  mkdir -p "$dir" && cp "$BIN/setup.exe" "$dir/" || fail "cannot lay setup.exe out in $dir"
  [ $# -ne 0 ] || set -- setupenglish.dll setupgerman.dll setupfrench.dll setuphungarian.dll
  for f in "$@"; do cp "$BIN/$f" "$dir/" || fail "cannot copy $f"; done
}

hook() { # dir variant
  cp "$HALVIX_BUILD/tests/hooks/recordhook_$2.dll" "$1/SETUPHOOK.dll" || fail "no hook library $2"
}

# The path as the programs of the prefix see it: drive C: for what lies in
# the prefix's drive_c, else Z:.
cpath() {
  case "$1" in
    "$WINEPREFIX/drive_c/"*) local rest=${1#"$WINEPREFIX/drive_c/"}; printf 'C:\\%s' "${rest//\//\\}" ;;
    *) winpath "$1" ;;
  esac
}

# The ANSI code page of programs started with the current LC_ALL.
ansi_codepage() {
  case "${LC_ALL:-}" in
    hu_*|cs_*|pl_*|sk_*|sl_*|hr_*|ro_*) echo CP1250 ;;
    *) echo CP1252 ;;
  esac
}

# A word of a robot script: in double quotes, backslashes and quotes escaped.
rq() { local w=${1//\\/\\\\}; printf '"%s"' "${w//\"/\\\"}"; }

ROBOT_OUT=""
robot_script() { # what
  local script="$WINEPREFIX/step.robot"
  ROBOT_OUT="$WINEPREFIX/robot.out"
  iconv -f UTF-8 -t "$(ansi_codepage)" >"$script" || fail "$1: the script does not fit the code page"
  robot "$(winpath "$script")" >"$ROBOT_OUT" 2>"$WINEPREFIX/robot.err" || {
    cat "$WINEPREFIX/robot.err"; robot_failure_context; fail "$1"; }
}

# What a failed step leaves to look at: the programs of this prefix still
# running, and the end of each setup log in it.
robot_failure_context() {
  local p log
  echo "  programs of this prefix still running:"
  for p in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "    $(cat "$p/comm" 2>/dev/null) (pid ${p#/proc/})"
  done
  for log in "$WINEPREFIX"/drive_c/*/logit.log; do
    [ -f "$log" ] || continue
    echo "  the end of $log:"
    tail -n 15 "$log" | tr -d '\r' | sed 's/^/    /'
  done
}

setup_box() { # code check program [args...]
  local code=$1 check=$2 program=$3; shift 3
  local args="" a
  for a in "$@"; do args+=" $(rq "$a")"; done
  robot_script "$(basename "$program") $* (${LC_ALL:-default locale}): $check, exit code $code" <<ROBOT
timeout 30
start $(rq "$(cpath "$program")")$args
answer ok $check
wait-exit $code
ROBOT
}

log_of() { tr -d '\r' <"$1/logit.log"; }

# The install mode, run where there is no setup.cfg, says so and ends.
NO_CFG='text="File SETUP.CFG not found.\r(Program already installed?)"'
