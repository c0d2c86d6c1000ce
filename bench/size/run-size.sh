#!/usr/bin/env bash
# The size of the shipped setup.exe (the stripped one of the sample
# distribution) against its budget of 1 MiB, with the largest sections and
# the share of the program's code next to what the libraries bring.
#
#   bench/size/run-size.sh BUILD     (BUILD: the folder holding product/)
#
# Exits non-zero when the shipped file is over the budget.
set -uo pipefail
build=$(cd "${1:?usage: run-size.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/shell.sh"
product=$build/product
budget=$((1024 * 1024))

[ -f "$product/CMakeCache.txt" ] || fail "no product build in $product (./run build makes it)"
cmake --build "$product" --target sample -j 2 >/dev/null || fail "the sample distribution does not build"
shipped=$product/sample/dist/setup.exe
[ -f "$shipped" ] || fail "no shipped setup.exe in $product/sample/dist"

size=$(stat -c %s "$shipped")
awk -v s="$size" -v b="$budget" \
  'BEGIN { printf "shipped setup.exe: %d bytes (%.2f MiB), %.0f%% of the 1 MiB budget\n", s, s / 1048576, 100 * s / b }'
x86_64-w64-mingw32-size -A "$shipped" | awk '$2 ~ /^[0-9]+$/ && $2 > 16384 { printf "  %-10s %8d bytes\n", $1, $2 }'
[ "$size" -le "$budget" ] || fail "setup.exe is $size bytes, over the budget of $budget"
