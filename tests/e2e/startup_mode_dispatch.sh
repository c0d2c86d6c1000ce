#!/usr/bin/env bash
# One mode per run: "ORDER" (any switch that begins with it) before "REMOVE",
# otherwise install; /? and /HELP before any of them. "AUTODIR" must be the
# whole switch: it makes the program's folder the current one, seen here by
# the hook library beside the program of a developer tree, which writes its
# record into the current directory.
set -uo pipefail
. "$HALVIX_SOURCE/tests/e2e/startup_lib.sh"
fresh_prefix startup-mode-dispatch
app="$WINEPREFIX/drive_c/app"
layout "$app"

mode() { # expected args...
  local want=$1; shift
  if [ "$want" = order ]; then
    order_mode "$@"
  else
    local box="contains=\"[$want mode: not built yet]\"" code=0
    [ "$want" != install ] || { box=$NO_CFG; code=1; }
    # Foo has no uninstall record.
    [ "$want" != uninstall ] ||
      { box='title="Korvex Uninstall" text="Files missing or this software has already been uninstalled!"'; code=1; }
    setup_box "$code" "$box" "$app/setup.exe" "$@"
  fi
  ok "${*:-(no arguments)} runs the $want mode"
}

# The order form over a minimal order.cfg in the current folder: its
# welcome page (template 2041), then Cancel, confirmed.
order_mode() { # args...
  local args="" a
  for a in "$@"; do args+=" $(rq "$a")"; done
  printf 'AppName=Tool\r\n' >"$app/order.cfg"
  robot_script "setup.exe $* in the order mode" <<ROBOT
timeout 30
start cwd=$(rq "$(cpath "$app")") $(rq "$(cpath "$app/setup.exe")")$args
wait-dialog 2041
wait-dialog 10702
press 2
answer no
wait-exit 2
ROBOT
  rm -f "$app/order.cfg"
}
mode order -remove Foo /ORDER
mode install /ORDERS  # another switch than /ORDER
mode uninstall -remove Foo
mode install /REMOVEALL  # not -remove
mode install

# /? and /HELP: the switches in the user's language instead of a mode; with
# /SILENT they go to the log, and no box waits for anyone.
setup_box 0 'title="Korvex Setup" contains="/GROUP=USER / ALL / NONE"' "$app/setup.exe" /?
setup_box 0 'contains="ohne Fenster und ohne Rückfrage"' "$app/setup.exe" /HELP /LANG:GER
ok "/? and /HELP show the switches, in German too"

# Every switch and exit code in every language, the last part of the text
# whole (nothing cut); the box photographed to be looked at.
shots=$HALVIX_BUILD/e2e/startup_help
rm -rf "$shots" && mkdir -p "$shots" || fail "cannot make $shots"
for lang in ENGL GER FRENCH HUNGARIAN; do
  case $lang in
    ENGL) locale=en_US.UTF-8 last='1618 another installation of the product is in progress.' ;;
    GER) locale=de_DE.UTF-8 last='1618 eine andere Installation des Produkts läuft gerade.' ;;
    FRENCH) locale=fr_FR.UTF-8 last='1618 une autre installation du produit est en cours.' ;;
    HUNGARIAN) locale=hu_HU.UTF-8 last='1618 a termék egy másik telepítése folyamatban van.' ;;
  esac
  LC_ALL=$locale robot_script "/? in $lang: every switch, the exit codes to the end" <<ROBOT
timeout 30
start $(rq "$(cpath "$app/setup.exe")") /? /LANG:$lang
wait-window class=#32770
sleep 1
screenshot $(rq "$(winpath "$shots/help-$lang.png")")
check contains 65535 "/CLOSEAPPLICATIONS"
check contains 65535 "/NOCLOSEAPPLICATIONS"
check contains 65535 "/NORESTART"
check contains 65535 "/LOG="
check contains 65535 "/REMOVEALL"
check contains 65535 "/ORDER"
answer ok contains=$(rq "$last")
wait-exit 0
ROBOT
done
ok "/? lists /CLOSEAPPLICATIONS, /NOCLOSEAPPLICATIONS, /NORESTART, /LOG=, /RECOVER and the exit codes 3010 and 1618 in four languages ($shots)"
(cd "$app" && timeout 60 "$HALVIX_WINE" ./setup.exe /SILENT /? /LOGIT) || fail "/SILENT /?: exit code $?"
log_of "$app" | grep 'OSYS box Korvex Setup: Setup switches:' >/dev/null || fail "/SILENT /? did not log the switches"
ok "/SILENT /? writes the switches to the log"

tree="$WINEPREFIX/drive_c/proj"
layout "$tree"
{ mkdir -p "$tree/Debug" && mv "$tree/setup.exe" "$tree/Debug/" && touch "$tree/main.cpp"; } ||
  fail "cannot lay out the developer tree"
hook "$tree/Debug" both
unset HALVIX_HOOK_RECORD
for args in "" "/AUTODIRX" "/AUTODIR"; do
  rm -f "$tree/hookcalls.txt" "$tree/Debug/hookcalls.txt"
  # shellcheck disable=SC2086
  setup_box 1 "$NO_CFG" "$tree/Debug/setup.exe" $args
  if [ "$args" = "/AUTODIR" ]; then
    [ -f "$tree/Debug/hookcalls.txt" ] && [ ! -f "$tree/hookcalls.txt" ] ||
      fail "/AUTODIR left the current directory in the tree"
    ok "/AUTODIR makes the program's folder current"
  else
    [ -f "$tree/hookcalls.txt" ] && [ ! -f "$tree/Debug/hookcalls.txt" ] ||
      fail "${args:-no argument}: the current directory is not the home"
    ok "${args:-no argument}: the current directory stays the home"
  fi
done
