#!/usr/bin/env bash
# Runs every benchmark of the host Release build (BUILD/bench/bench/bench_*),
# then the benchmark scripts (bench/*/run-*.sh) that time programs under Wine.
# Usage: bench/run.sh BUILD [filter]
set -uo pipefail
build=${1:?usage: bench/run.sh BUILD [filter]} filter=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/shell.sh"
rc=0
for b in "$build"/bench/bench/bench_* "$here"/*/run-*.sh; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in *"$filter"*) ;; *) continue ;; esac
  say "$(basename "$b")"
  case "$b" in
    *.sh) "$b" "$build" || rc=1 ;;
    *) "$b" || rc=1 ;;
  esac
done
exit $rc
