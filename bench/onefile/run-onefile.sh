#!/usr/bin/env bash
# The one-file setup.exe, side by side in one run:
#   - the payload check of a one-file setup.exe of 100 MiB (the sample with a
#     setup.fil of incompressible data besides its own files), by payloadcheck.exe (setup.exe's own
#     check) under Wine, against sha256sum of the same file; goal: within
#     1.5 times. Both by hyperfine (Wine's process start included), and the
#     check's own time as payloadcheck.exe measures it;
#   - start-up to the welcome page, the sample as one file against the sample
#     as a folder, each started by the robot (-v gives the step times):
#     goal: within 1.2 times.
#
#   bench/onefile/run-onefile.sh BUILD      (./run bench onefile)
set -uo pipefail
build=$(cd "${1:?usage: run-onefile.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/shell.sh"
product=$build/product
runs=${ONEFILE_RUNS:-10}
setupbuild=$product/hosttools/bin/setupbuild
zippack=$product/hosttools/bin/zippack
cmake --build "$product" --target bench_payloadcheck sample_onefile robot -j 2 >/dev/null ||
  fail "the benchmark's programs do not build"
for f in "$setupbuild" "$zippack" "$product/bench/payloadcheck.exe" "$product/sample/onefile/setup.exe"; do
  [ -e "$f" ] || fail "$f is missing: run ./run build first"
done

work=$build/bench-onefile
state=$work/machine
rm -rf "$work"
mkdir -p "$work/source" "$work/content" || fail "cannot make $work"
private_machine "$state"

say "a one-file setup.exe of 100 MiB"
cp "$product/sample/dist/"{setup.cfg,LICENSE.TXT,LIZENZ.TXT,LICENSEFR.TXT,advert.cfg,custom.fil} "$work/source/" ||
  fail "cannot copy the sample"
cp -r "$product/sample/setup-tree/." "$work/content/" || fail "cannot copy the sample's files"
python3 -c '
import os, sys
for i in range(10):
    with open(os.path.join(sys.argv[1], "data%02d.bin" % i), "wb") as f:
        f.write(os.urandom(10 * 1024 * 1024))' "$work/content" || fail "cannot write the content"
"$zippack" -q "$work/source/setup.fil" "$work/content" || fail "zippack failed"
big=$WINEPREFIX/drive_c/big/setup.exe
mkdir -p "$(dirname "$big")"
"$setupbuild" -q --onefile --program-dir "$product/sample/dist" "$work/source" "$big" 2>"$work/setupbuild.err" ||
  fail "setupbuild failed: $(cat "$work/setupbuild.err")"
cp "$product/bench/payloadcheck.exe" "$WINEPREFIX/drive_c/big/" || fail "cannot copy payloadcheck.exe"
say "  $(($(stat -c %s "$big") / 1048576)) MiB"
"$HALVIX_WINE" 'C:\big\payloadcheck.exe' 'C:\big\setup.exe' >"$work/check.out" 2>&1 ||
  fail "payloadcheck.exe refuses the file: $(cat "$work/check.out")"

$HALVIX_WINE "$WINEPREFIX/drive_c/big/payloadcheck.exe" C:/big/setup.exe >"$work/check2.out" 2>&1 ||
  fail "payloadcheck.exe refuses C:/big/setup.exe: $(cat "$work/check2.out")"
json=$work/check.json
hyperfine --shell=none --warmup 2 --runs "$runs" --export-json "$json" \
  --command-name "payload check (setup.exe's, under Wine)" "$HALVIX_WINE $WINEPREFIX/drive_c/big/payloadcheck.exe C:/big/setup.exe" \
  --command-name "sha256sum" "sha256sum $big" >"$work/hyperfine.out" 2>&1 || fail "hyperfine: $(cat "$work/hyperfine.out")"
inner=()
for _ in 1 2 3 4 5; do
  "$HALVIX_WINE" 'C:\big\payloadcheck.exe' 'C:\big\setup.exe' >"$work/inner.out" 2>&1 ||
    fail "payloadcheck.exe refused the file: $(cat "$work/inner.out")"
  inner+=("$(tr -d '\r' <"$work/inner.out" | cut -d' ' -f1)")
done
python3 - "$json" "${inner[@]}" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
for r in results:
    print(f"  median {r['median'] * 1000:7.1f} ms  {r['command']}")
check, sha = results[0]["median"], results[1]["median"]
inner = statistics.median(int(x) for x in sys.argv[2:]) / 1000
print(f"  the check's own time (payloadcheck.exe's clock): median {inner * 1000:.1f} ms")
print(f"  ratio to sha256sum: {check / sha:.2f} with Wine's process start, {inner / sha:.2f} the check alone (goal 1.5)")
PY

say "start-up to the welcome page, one file against folder"
folder=$WINEPREFIX/drive_c/folder
single=$WINEPREFIX/drive_c/single
mkdir -p "$folder" "$single" && cp -r "$product/sample/dist/." "$folder/" && cp "$product/sample/onefile/setup.exe" "$single/" ||
  fail "cannot lay the two forms out"
startup() { # dist-folder: seconds from start to the welcome page
  "$HALVIX_WINE" "$product/bin/robot.exe" -v -D "DIST=$(winpath "$1")" "$(winpath "$here/startup.robot")" \
    >"$work/robot.out" 2>&1 || fail "the robot failed: $(cat "$work/robot.out")"
  awk '/^\[/ && /start cwd/ && !t0 { s = $0; sub(/^\[ */, "", s); sub(/\].*/, "", s); t0 = s + 0 }
       /^\[/ && /echo welcome/ && !t1 { s = $0; sub(/^\[ */, "", s); sub(/\].*/, "", s); t1 = s + 0 }
       END { printf "%.3f\n", t1 - t0 }' "$work/robot.out"
}
startup "$folder" >/dev/null && startup "$single" >/dev/null  # warm
: >"$work/startup.txt"
for _ in $(seq "$runs"); do
  echo "folder $(startup "$folder")" >>"$work/startup.txt"
  echo "single $(startup "$single")" >>"$work/startup.txt"
done
python3 - "$work/startup.txt" <<'PY'
import statistics, sys
times = {"folder": [], "single": []}
for line in open(sys.argv[1]):
    form, t = line.split()
    times[form].append(float(t))
f, s = statistics.median(times["folder"]), statistics.median(times["single"])
print(f"  median {f * 1000:7.1f} ms  folder form to the welcome page")
print(f"  median {s * 1000:7.1f} ms  one-file form to the welcome page")
print(f"  ratio {s / f:.2f} (goal 1.2)")
PY
