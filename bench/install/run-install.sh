#!/usr/bin/env bash
# Times the install of a real-sized product under Wine: 8,000 files of
# 120 MiB in all, packed by our own packer, driven by the robot through the
# whole wizard. Reported side by side:
#   - the copy step of setup.exe (copy page entered to Next enabled, from the
#     robot's step times), and the floor: bench/install/floor.cpp writing the
#     same files with plain CreateFileA/WriteFile under the same Wine; the
#     ratio of the two;
#   - Python's zipfile extracting the same archive on the host;
#   - the peak memory (resident set) of setup.exe, beside that of an install
#     of a tenth of the product: it must not grow with the archive beyond the
#     member table.
#
#   bench/install/run-install.sh BUILD      (./run bench install)
set -uo pipefail
build=$(cd "${1:?usage: run-install.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/shell.sh"
product=$build/product
zippack=$product/hosttools/bin/zippack
floor=$product/bench/floor.exe
for f in "$product/bin/setup.exe" "$product/bin/robot.exe" "$zippack" "$floor"; do
  [ -e "$f" ] || fail "$f is missing: run ./run build first"
done

work=$build/bench-install
state=$work/machine
rm -rf "$work"
private_machine "$state"

# The resident-set peak (VmHWM, kB) of the process running setup.exe, polled
# until the robot ends; the last value read is the peak of the whole run.
# The process of this prefix that runs setup.exe.
find_setup() {
  local p
  for p in $(pgrep -f 'setup\.exe' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -x "WINEPREFIX=$WINEPREFIX" >/dev/null && { echo "$p"; return; }
  done
}

watch_peak() { # robot-pid out-file
  local peak=0 pid="" v=""
  while kill -0 "$1" 2>/dev/null; do
    [ -n "$pid" ] && [ -r "/proc/$pid/status" ] || pid=$(find_setup)
    [ -z "$pid" ] || v=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ -z "$v" ] || [ "$v" -le "$peak" ] || peak=$v
    sleep 0.05
  done
  echo "$peak" >"$2"
}

# The seconds between the starts of two robot steps (robot -v prints them).
step_time() { # robot-output first-step-text second-step-text
  awk -v a="$2" -v b="$3" '
    function at(line) { sub(/^\[ */, "", line); sub(/\].*/, "", line); return line + 0 }
    /^\[/ && index($0, a) && !t0 { t0 = at($0) }
    /^\[/ && index($0, b) && t0 && !t1 { t1 = at($0) }
    END { printf "%.2f", t1 - t0 }' "$1"
}

for size in "800 12" "8000 120"; do
  set -- $size
  files=$1 mib=$2
  dir=$work/p$files
  mkdir -p "$dir/tree" "$dir/dist" "$dir/host" || fail "cannot make $dir"
  python3 "$here/make_product.py" "$dir/tree" "$files" "$mib" || fail "make_product.py"
  "$zippack" -q "$dir/dist/setup.fil" "$dir/tree" || fail "zippack"
  cp "$product/bin/setup.exe" "$product"/bin/setup*.dll "$dir/dist/" || fail "cannot copy setup.exe"
  printf '%s\n' "AppName=Bench" "AppVersion=1.0" "IniKey=Bench$files" "InstallPath=*C:\\\\Bench$files" \
    "StartmenuName=Bench" "NoCopyComplete=1" "NoFinalPopup=1" >"$dir/dist/setup.cfg" || fail "setup.cfg"
  host_s=$(python3 "$here/host_extract.py" "$dir/dist/setup.fil" "$dir/host") || fail "host_extract.py"

  clone=$state/clones/bench$files
  "$root/tests/wine/machine.sh" clone "$state" "$clone" || fail "no clone of the prefix"
  environment=$("$root/tests/wine/machine.sh" env "$state" "$clone") || fail "no environment of $clone"
  eval "$environment"
  "$root/tests/wine/machine.sh" serve "$clone"
  "$HALVIX_WINE" "$product/bin/robot.exe" -v -D "DIST=$(winpath "$dir/dist")" -D "WALK=$(winpath "$root/samples/walk")" \
    "$(winpath "$here/install.robot")" \
    >"$dir/robot.out" 2>"$dir/robot.err" &
  rpid=$!
  watch_peak "$rpid" "$dir/peak" &
  wpid=$!
  wait "$rpid" || { cat "$dir/robot.err"; fail "the robot's install of $files files"; }
  wait "$wpid"
  copy_s=$(step_time "$dir/robot.out" "wait-dialog 2005" "pick 223")
  diff -rq "$dir/tree" "$clone/drive_c/Bench$files" >/dev/null ||
    fail "the installed tree differs from the product's"

  # The floor: the same files from one blob of their contents.
  python3 - "$dir/tree" "$dir/list" "$dir/blob" <<'PY' || fail "cannot list the product for the floor"
import sys
from pathlib import Path
root = Path(sys.argv[1])
with open(sys.argv[2], "w") as names, open(sys.argv[3], "wb") as blob:
    for p in sorted(f for f in root.rglob("*") if f.is_file()):
        data = p.read_bytes()
        names.write(f"{len(data)}\t{p.relative_to(root).as_posix().replace('/', chr(92))}\n")
        blob.write(data)
PY
  floor_s=$("$HALVIX_WINE" "$floor" "$(winpath "$dir/list")" "$(winpath "$dir/blob")" 'C:\Floor' | tr -d '\r') ||
    fail "the floor program failed"
  diff -rq "$dir/tree" "$clone/drive_c/Floor" >/dev/null || fail "the floor wrote other files"
  "$root/tests/wine/machine.sh" end "$clone"
  printf 'install of %5d files, %3d MiB: copy step of setup.exe %6.2f s, floor (CreateFileA/WriteFile) %6.2f s, ratio %.2f (goal <= 1.3); peak resident set of setup.exe %s kB; Python zipfile on the host %s s\n' \
    "$files" "$mib" "$copy_s" "$floor_s" "$(awk -v a="$copy_s" -v b="$floor_s" 'BEGIN { print a / b }')" \
    "$(cat "$dir/peak")" "$host_s"
done
