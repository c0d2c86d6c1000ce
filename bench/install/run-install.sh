#!/usr/bin/env bash
# Times the install of a real-sized product under Wine: 8,000 files of
# 120 MiB in all (and a tenth of it), packed by our own packer, driven by the
# robot through the whole wizard. Each round runs, side by side in one fresh
# Wine machine:
#   - the copy step of setup.exe (copy page to shortcuts page, from the
#     robot's step times) for a fresh install of 1.0, then for an upgrade to
#     1.1 over it (every file replaced); the check for held files that comes
#     before the copy page has a line of its own. setup.exe makes its files
#     on a second thread ahead of the writing (FILESAHEAD); the floor
#     writes with one;
#   - the same two with setup-nojournal.exe, a bench-only build of setup.exe
#     whose journal writes nothing (bench/install/nojournal.cpp; it makes
#     its files ahead as setup.exe does, with nothing to wait for): the
#     difference is the journal's own cost;
#   - the floor: bench/install/floor.cpp writing the same files with plain
#     CreateFileA/WriteFile, into a fresh folder and then over it; and
#     over it once more moving each old file aside first (a rename into
#     numbered backup folders on a second thread ahead of the writing, as
#     the journal does): the floor of an upgrade that can be undone;
#   - the engine alone (bench/install/engine.cpp): the members extracted
#     through UNZIPPER without the wizard.
# Besides the copy step, the finish (from the last page's button to the end
# of setup.exe: there the journal commits and deletes the old files) of
# both setup programs, so that the journal's whole cost is in its line.
# The medians of BENCH_ROUNDS rounds (default 3) are reported, ratios taken
# within each round. Besides: Python's zipfile extracting the same archive
# on the host, and the peak memory (resident set) of setup.exe, which must
# not grow with the archive beyond the member table.
#
#   bench/install/run-install.sh BUILD      (./run bench install)
#
# BENCH_ROUNDS=N sets the rounds; BENCH_FILES=8000 (or 800) runs only the
# product of that many files.
set -uo pipefail
build=$(cd "${1:?usage: run-install.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/shell.sh"
product=$build/product
zippack=$product/hosttools/bin/zippack
floor=$product/bench/floor.exe
engine=$product/bench/engine.exe
nojournal=$product/bench/setup-nojournal.exe
rounds=${BENCH_ROUNDS:-3}
for f in "$product/bin/setup.exe" "$product/bin/robot.exe" "$zippack" "$floor" "$engine"; do
  [ -e "$f" ] || fail "$f is missing: run ./run build first"
done
# A tree without the install journal has no journal-less build: setup.exe
# stands in, and the journal's cost is the noise between two runs of it.
if [ ! -e "$nojournal" ]; then
  say "no $nojournal (this setup.exe has no journal): setup.exe in its place"
  nojournal=$product/bin/setup.exe
fi

work=$build/bench-install
state=$work/machine
rm -rf "$work"
private_machine "$state"

# The process of this prefix that runs setup.exe.
find_setup() {
  local p
  for p in $(pgrep -f 'setup[-a-z]*\.exe' || true); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -x "WINEPREFIX=$WINEPREFIX" >/dev/null && { echo "$p"; return; }
  done
}

# The resident-set peak (VmHWM, kB) of the process running setup.exe, polled
# until the robot ends; the last value read is the peak of the whole run.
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

# Two spans of the robot's steps (to its 50 ms of polling): from the start
# of "wait-dialog 2004" to the copy page found, which is the check for held
# files before the copy (the holders step, passed by itself when nothing is
# held); and from the copy page found to the step after "wait-dialog 2005"
# (the shortcuts page found): the copy step.
copy_time() { # robot-output
  awk '
    function at(line) { sub(/^\[ */, "", line); sub(/\].*/, "", line); return line + 0 }
    /^\[/ && t2 == "" && after { t2 = at($0) }
    /^\[/ && index($0, "wait-dialog 2004") && t0 == "" { t0 = at($0) }
    /^\[/ && index($0, "wait-dialog 2005") && t0 != "" { t1 = at($0); after = 1 }
    END { printf "%.2f %.2f", t1 - t0, t2 - t1 }' "$1"
}

# The seconds from the start of the robot's last step (waiting for the end
# of setup.exe) to the end of the robot, which ran `wall` seconds.
finish_time() { # robot-output wall
  awk -v wall="$2" '
    /^\[/ && index($0, "wait-exit") { sub(/^\[ */, ""); sub(/\].*/, ""); last = $0 + 0 }
    END { printf "%.2f", wall - last }' "$1"
}

# The setup.cfg of distribution `kind` (journal or nojournal) at `version`:
# each kind installs under a key and into a folder of its own.
write_cfg() { # kind version
  local name=Bench$files-$1
  printf '%s\n' "AppName=Bench" "AppVersion=$2" "IniKey=$name" "InstallPath=*C:\\\\$name" \
    "StartmenuName=Bench" "NoCopyComplete=1" "NoFinalPopup=1" >"$dir/dist-$1/setup.cfg" || fail "setup.cfg"
}

# fail, from within a command substitution: the message to stderr.
fail_inside() { echo "FAIL: $*" >&2; exit 1; }

# Runs the wizard of setup.exe (or the bench build named) in the current
# machine with a robot script; prints the seconds of the check before the
# copy, of the copy step and of the finish.
run_setup() { # program robot-script label
  local dist=$dir/dist-$3 out=$dir/robot-$3-$round
  cp "$1" "$dist/setup.exe" || fail_inside "cannot copy $1"
  local start
  settle
  start=$(date +%s.%N)
  "$HALVIX_WINE" "$product/bin/robot.exe" -v -D "DIST=$(winpath "$dist")" -D "WALK=$(winpath "$root/samples/walk")" \
    "$(winpath "$here/$2")" >"$out.out" 2>"$out.err" &
  local rpid=$!
  watch_peak "$rpid" "$out.peak" &
  local wpid=$!
  wait "$rpid" || { cat "$out.err" "$out.out" >&2; fail_inside "the robot's $3 of $files files ($2)"; }
  local wall
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  wait "$wpid"
  echo "$(copy_time "$out.out") $(finish_time "$out.out" "$wall")"
}

# Each timed run starts once what the runs before it wrote (hundreds of MiB
# a round) is on the disk, so that none pays for the writeback of another's
# files.
settle() { sync; }

# The floor writing the product into `folder` of the current machine (the
# old files moved aside into `backups` when given).
run_floor() { # folder [backups]
  settle
  "$HALVIX_WINE" "$floor" "$(winpath "$dir/list")" "$(winpath "$dir/blob")" "$@" | tr -d '\r' ||
    fail_inside "the floor program failed"
}

same_tree() { # folder what
  diff -rq "$dir/tree" "$1" >/dev/null || fail "$2 left other files than the product's in $1"
}

# One round in a fresh clone: both setup programs, each a fresh install and
# an upgrade, with the floor and the engine between them.
round() {
  local clone=$state/clones/bench$files-$round
  "$root/tests/wine/machine.sh" clone "$state" "$clone" || fail "no clone of the prefix"
  local environment times
  environment=$("$root/tests/wine/machine.sh" env "$state" "$clone") || fail "no environment of $clone"
  eval "$environment"
  "$root/tests/wine/machine.sh" serve "$clone"
  local c=$clone/drive_c
  write_cfg journal 1.0
  times=$(run_setup "$product/bin/setup.exe" install.robot journal) || exit 1
  read -r j_check_fresh j_fresh j_fin_fresh <<<"$times"
  same_tree "$c/Bench$files-journal" "setup.exe's install"
  peak=$(cat "$dir/robot-journal-$round.peak")
  f_fresh=$(run_floor 'C:\Floor') || exit 1
  same_tree "$c/Floor" "the floor"
  write_cfg nojournal 1.0
  times=$(run_setup "$nojournal" install.robot nojournal) || exit 1
  read -r n_check_fresh n_fresh n_fin_fresh <<<"$times"
  same_tree "$c/Bench$files-nojournal" "setup-nojournal.exe's install"
  settle
  e_fresh=$("$HALVIX_WINE" "$engine" "$(winpath "$dir/dist-journal/setup.fil")" 'C:\Engine' | tr -d '\r') ||
    fail "the engine alone failed"
  same_tree "$c/Engine" "the engine alone"
  write_cfg journal 1.1
  times=$(run_setup "$product/bin/setup.exe" update.robot journal) || exit 1
  read -r j_check_up j_up j_fin_up <<<"$times"
  same_tree "$c/Bench$files-journal" "setup.exe's upgrade"
  f_up=$(run_floor 'C:\Floor') || exit 1
  f_aside=$(run_floor 'C:\Floor' 'C:\FloorBackups') || exit 1
  same_tree "$c/Floor" "the floor moving aside"
  write_cfg nojournal 1.1
  times=$(run_setup "$nojournal" update.robot nojournal) || exit 1
  read -r n_check_up n_up n_fin_up <<<"$times"
  same_tree "$c/Bench$files-nojournal" "setup-nojournal.exe's upgrade"
  "$root/tests/wine/machine.sh" end "$clone"
  rm -rf "$clone"
  echo "$j_fresh $j_up $n_fresh $n_up $f_fresh $f_up $e_fresh $peak $j_fin_fresh $j_fin_up $n_fin_fresh $n_fin_up $f_aside $j_check_fresh $j_check_up $n_check_fresh $n_check_up" >>"$dir/rounds"
}

# The median of the numbers on stdin.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Column expression over the rounds: its median, e.g. med '$1 / $5'.
med() { awk "{ print $1 }" "$dir/rounds" | median; }

for size in "800 12" "8000 120"; do
  set -- $size
  files=$1 mib=$2
  [ -z "${BENCH_FILES:-}" ] || [ "$BENCH_FILES" = "$files" ] || continue
  dir=$work/p$files
  mkdir -p "$dir/tree" "$dir/dist-journal" "$dir/dist-nojournal" "$dir/host" || fail "cannot make $dir"
  python3 "$here/make_product.py" "$dir/tree" "$files" "$mib" || fail "make_product.py"
  "$zippack" -q "$dir/dist-journal/setup.fil" "$dir/tree" || fail "zippack"
  cp "$dir/dist-journal/setup.fil" "$dir/dist-nojournal/" || fail "cannot copy setup.fil"
  for d in "$dir/dist-journal" "$dir/dist-nojournal"; do
    cp "$product"/bin/setup*.dll "$d/" || fail "cannot copy the language libraries"
  done
  host_s=$(python3 "$here/host_extract.py" "$dir/dist-journal/setup.fil" "$dir/host") || fail "host_extract.py"

  # The floor's input: the same files from one blob of their contents.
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
  rm -f "$dir/rounds"
  for round in $(seq "$rounds"); do round; done

  printf 'install of %5d files, %3d MiB, medians of %d rounds (seconds; ratios to the floor within each round; goal <= 1.3):\n' \
    "$files" "$mib" "$rounds"
  printf '  fresh install:  setup.exe %6.2f, ratio %.2f | without the journal %6.2f, ratio %.2f | floor %6.2f | engine alone %6.2f, ratio %.2f\n' \
    "$(med '$1')" "$(med '$1 / $5')" "$(med '$3')" "$(med '$3 / $5')" "$(med '$5')" "$(med '$7')" "$(med '$7 / $5')"
  printf '  upgrade:        setup.exe %6.2f, ratio %.2f | without the journal %6.2f, ratio %.2f | floor over its files %6.2f\n' \
    "$(med '$2')" "$(med '$2 / $6')" "$(med '$4')" "$(med '$4 / $6')" "$(med '$6')"
  printf '  upgrade against the floor moving the old files aside: setup.exe ratio %.2f | floor moving aside %6.2f\n' \
    "$(med '$2 / $13')" "$(med '$13')"
  printf '  journal own cost: fresh install %+.2f s (%+.0f%% of the floor), upgrade %+.2f s (%+.0f%% of the floor)\n' \
    "$(med '$1 - $3')" "$(med '100 * ($1 - $3) / $5')" "$(med '$2 - $4')" "$(med '100 * ($2 - $4) / $6')"
  printf '  finish (the commit):   fresh install %.2f s, without the journal %.2f s | upgrade %.2f s, without the journal %.2f s\n' \
    "$(med '$9')" "$(med '$11')" "$(med '$10')" "$(med '$12')"
  printf '  before the copy (the check for held files): fresh install %.2f s, without the journal %.2f s | upgrade %.2f s, without the journal %.2f s\n' \
    "$(med '$14')" "$(med '$16')" "$(med '$15')" "$(med '$17')"
  printf '  peak resident set of setup.exe %s kB; Python zipfile on the host %s s\n' "$(med '$8')" "$host_s"
done
