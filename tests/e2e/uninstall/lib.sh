# Helpers of the uninstaller's end-to-end tests, over those of the install
# tests (tests/e2e/install/lib.sh):
#
#   install_sample DIR [KEY=VALUE]...  (PRODUCT_KEY: its IniKey)
#                            lay the sample distribution out in DIR, set the
#                            setup.cfg keys given, and install it with every
#                            page's defaults, the recording hook library found
#                            beside setup.exe (installed with CopyToDest)
#   sample_dist DIR [KEY=VALUE]...
#                            the same distribution, not installed
#   uninstall SCRIPT [-D N=V]...
#                            run a robot script of this folder that starts the
#                            registered UninstallString exactly as the system
#                            would (runcmd with the command line in a file)
#   key_exists KEY           "wine reg query" finds the key
#   hooks_detached FILE      waits (10 s at most) until every pass that
#                            loaded the recording hook has let it go
#   first_pass_files_gone DIR
#                            the installation folder DIR holds no setup*
#                            file (setup.exe, its libraries, SETUPHOOK.dll)
#                            within 15 s
#   gone_soon PATH           PATH is gone within 15 s
#   user_folder              the prefix's user folder (drive_c/users/NAME)
#   temp_folder              the user's TEMP folder in the prefix
#   second_pass_parent       where the second pass's folder is made: the
#                            Windows folder's Temp, the user of a Wine
#                            prefix being an administrator
. "$HALVIX_SOURCE/tests/e2e/install/lib.sh"

UHERE=$HALVIX_SOURCE/tests/e2e/uninstall
INSTALLED_DIR="Program Files/Korvex/Quillpad"

user_folder() {
  local user
  user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
  printf '%s' "$WINEPREFIX/drive_c/users/$user"
}

temp_folder() {
  find "$(user_folder)" -maxdepth 3 -type d -iname temp | head -1
}

second_pass_parent() { printf '%s' "$WINEPREFIX/drive_c/windows/temp"; }

sample_dist() { # dir [key=value]...
  DIST=$1; shift
  PRODUCT_KEY=Quillpad2
  dist "$DIST"
  cfg_del "$DIST" WelcomeWarning
  local setting
  for setting in "$@"; do
    cfg_set "$DIST" "${setting%%=*}" "${setting#*=}"
    case "$setting" in IniKey=*) PRODUCT_KEY=${setting#IniKey=} ;; esac
  done
  hook "$DIST"
  # setup.exe loads the hook library only from its own folder: the
  # distribution's for the install; the product installs it beside its
  # setup.exe for the uninstaller's first pass, which copies it to TEMP with
  # the language libraries for the second. Every pass writes to the one
  # record in the distribution.
  cfg_set "$DIST" CopyToDest "$(tr -d '\r' <"$DIST/setup.cfg" | sed -n 's/^CopyToDest=//p')|SETUPHOOK.dll"
  export HALVIX_HOOK_RECORD
  HALVIX_HOOK_RECORD=$(winpath "$DIST/hookcalls.txt")
}

install_sample() { # dir [key=value]...
  sample_dist "$@"
  robot -D "DIST=$(winpath "$DIST")" -D "OUT=$(winpath "$OUT")" -D "WALK=$(winpath "$WALK")" "$(winpath "$HERE/defaults.robot")" \
    >"$OUT/install.out" 2>"$OUT/install.err" || { cat "$OUT/install.err"; fail "install"; }
  [ -n "$(record_value UninstallString "$PRODUCT_KEY")" ] || fail "the installer wrote no UninstallString"
  robot "$(winpath "$UHERE/close-group-window.robot")" >"$OUT/close.out" 2>"$OUT/close.err" ||
    { cat "$OUT/close.err"; fail "the shell window of the program group"; }
  ok "sample installed"
}

# The sample installed unattended into dir, as a deployment tool installs it.
install_sample_silently() { # dir
  sample_dist "$1"
  silent_run ./setup.exe /SILENT
  [ "$CODE" = 0 ] || fail "the silent install: exit code $CODE"
}

uninstall() { # script [robot args...]
  local script=$1; shift
  record_value UninstallString "$PRODUCT_KEY" >"$OUT/uninstallstring.txt"
  robot -D "OUT=$(winpath "$OUT")" -D "CMDFILE=$(winpath "$OUT/uninstallstring.txt")" "$@" \
    "$(winpath "$UHERE/$script")" >"$OUT/robot.out" 2>"$OUT/robot.err" || { cat "$OUT/robot.err"; fail "$script"; }
  ok "$script"
}

# (A reg query that fails for another reason than a missing key, as one did
# once on a loaded machine, is asked again before the key counts as gone.)
key_exists() { # key
  local try
  for try in 1 2 3; do
    win reg query "$1" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}

# The second pass deletes the files the first pass held (its setup.exe and
# libraries) once the first pass has ended: a moment after the robot or the
# caller saw it end.
first_pass_files_gone() { within 15 holds_no_setup_file "$1"; }
holds_no_setup_file() { [ -z "$(find "$1" -maxdepth 1 -iname 'setup*' 2>/dev/null)" ]; }

# (The folder follows its files.)
gone_soon() { within 15 absent "$1"; }
absent() { [ ! -e "$1" ]; }

hooks_detached() { within 10 every_attach_detached "$1"; }
every_attach_detached() { # file
  local attached detached
  attached=$(tr -d '\r' <"$1" 2>/dev/null | grep -c '^attach ')
  detached=$(tr -d '\r' <"$1" 2>/dev/null | grep -c '^detach$')
  [ "$attached" -gt 0 ] && [ "$attached" = "$detached" ]
}

# Runs the command every tenth of a second until it succeeds; false when it
# has not within that many seconds.
within() { # seconds command [args...]
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
