# The machine as an install sees it, recorded in a text file and compared
# (the snapshot program, tests/e2e/helpers/snapshot.cpp). Source after
# tests/wine/lib.sh, in a test's own prefix.
#
#   snapshot_machine FILE [FOLDER|KEY]...
#       records the folders and keys given (Windows paths, e.g. the install
#       folder; keys as HKLM\... or HKCU\...), the Start menus and desktops
#       of the user and of all users, the uninstall records, the RunOnce
#       keys, App Paths and the product keys
#   snapshot_same BEFORE AFTER WHAT
#       fails, printing the differences, unless the two are the same

SNAPSHOT_PROGRAM=$HALVIX_BUILD/tests/e2e/snapshot.exe

snapshot_machine() { # file [folder|key...]
  local file=$1 folder user args=()
  shift
  for folder in "$@"; do
    case $folder in
    HKLM\\* | HKCU\\*) args+=(-k "$folder") ;;
    *) args+=(-d "$folder") ;;
    esac
  done
  for user in "$WINEPREFIX"/drive_c/users/*; do
    [ -d "$user" ] || continue
    user=${user##*/}
    args+=(-d "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"
      -d "C:\\users\\$user\\Desktop")
  done
  args+=(-d 'C:\ProgramData\Microsoft\Windows\Start Menu'
    -k 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    -k 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce'
    -k 'HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'
    -k 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths'
    -k 'HKLM\Software\Korvex' -k 'HKCU\Software\Korvex')
  "$HALVIX_WINE" "$SNAPSHOT_PROGRAM" record "$(winpath "$file")" "${args[@]}" ||
    fail "no snapshot in $file"
}

snapshot_same() { # before after what
  local differences
  differences=$("$HALVIX_WINE" "$SNAPSHOT_PROGRAM" compare "$(winpath "$1")" "$(winpath "$2")" | tr -d '\r')
  [ -z "$differences" ] || fail "$3: the machine is not as it was:
$differences"
}
