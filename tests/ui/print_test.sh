#!/usr/bin/env bash
# A real print job through PRINTER on the test printer (Wine's PostScript
# driver writing to a file), read back page by page with ps2pdf and
# pdftotext: the overflowing page continues on the second where the printable
# area the driver reports (less the job's margins) ends, the form feed
# starts the third, the tab reaches the stop 8 cells from the margin, and a
# single line feed returns to the left margin; its letters are those of the
# system's code page. Then the same job through the interactive print
# dialog, which the robot answers.
set -uo pipefail
. "$HALVIX_SOURCE/tests/wine/lib.sh"

fresh_prefix print-test
work=$(mktemp -d "$HALVIX_BUILD/print-test.XXXXXX") || fail "no scratch folder"
at_exit rm -rf "$work"
add_printer "$work/out.ps"

win "$HALVIX_BUILD/tests/ui_printjob.exe" >"$work/job.txt" || fail "the print job failed"
geometry=$(tr -d '\r' <"$work/job.txt" | grep '^top=') && driver=$(tr -d '\r' <"$work/job.txt" | grep '^driver ') ||
  fail "the print job told no geometry: $(cat "$work/job.txt")"
[ -s "$work/out.ps" ] || fail "nothing was printed"
ok "printed: $geometry"

ps2pdf "$work/out.ps" "$work/out.pdf" || fail "ps2pdf"
pages=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 3 ] || fail "expected 3 pages, got $pages"
for p in 1 2 3; do
  pdftotext -layout -f $p -l $p "$work/out.pdf" "$work/page$p.txt" || fail "pdftotext of page $p"
done

grep -q 'FIRST PAGE' "$work/page1.txt" || fail "page 1 lacks its heading"
last1=$(grep -o 'LINE [0-9]*' "$work/page1.txt" | tail -1 | awk '{print $2+0}')
first2=$(grep -o 'LINE [0-9]*' "$work/page2.txt" | head -1 | awk '{print $2+0}')
last2=$(grep -o 'LINE [0-9]*' "$work/page2.txt" | tail -1 | awk '{print $2+0}')
[ "$first2" = $((last1 + 1)) ] || fail "page 2 starts at LINE $first2 after $last1"
[ "$last2" = 120 ] || fail "page 2 ends at LINE $last2"

# Where the page breaks, from the driver's printable area (GetDeviceCaps) and
# the job's margins (top 20 mm, bottom 25 mm, left 20 mm), against where
# pdftotext finds the words: the first line's baseline on the top margin, the
# last line of page 1 the last whose baseline is above the bottom margin, and
# page 2 beginning on the top margin again.
for p in 1 2; do
  pdftotext -bbox -f $p -l $p "$work/out.pdf" "$work/page$p.html" || fail "pdftotext -bbox of page $p"
done
python3 - "$work/page1.html" "$work/page2.html" "$last1" ${driver#driver } <<'PY' || fail "the page break"
import re, sys
page1, page2, last1 = sys.argv[1], sys.argv[2], int(sys.argv[3])
d = dict(a.split("=") for a in sys.argv[4:])
d = {k: int(v) for k, v in d.items()}
def pt(units, dpi): return units * 72.0 / dpi
def mm(millimetres, dpi): return millimetres * dpi * 10 // 254   # whole device units
def words(path):
    text = open(path, encoding="utf-8").read()
    size = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', text)
    found = [(w, float(x0), float(y0), float(x1), float(y1)) for x0, y0, x1, y1, w in
             re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', text)]
    return (float(size.group(1)), float(size.group(2))), found
(width, height), w1 = words(page1)
_, w2 = words(page2)
problems = []
def near(what, got, want, tolerance=0.5):
    if abs(got - want) > tolerance: problems.append("%s at %.2f pt, the driver's numbers give %.2f" % (what, got, want))
near("the paper's width", width, pt(d["paperwidth"], d["dpix"]))
near("the paper's height", height, pt(d["paperheight"], d["dpiy"]))
top = pt(d["offsety"] + mm(20, d["dpiy"]), d["dpiy"])
bottom = pt(d["offsety"] + d["vertres"] - mm(25, d["dpiy"]), d["dpiy"])
left = pt(d["offsetx"] + mm(20, d["dpix"]), d["dpix"])
heading = next(w for w in w1 if w[0] == "FIRST")
near("the heading's left edge", heading[1], left)
# A word's box spans its line's baseline by the same amounts on every line.
if not heading[2] < top < heading[4]:
    problems.append("the heading's box (%.2f to %.2f) does not hold the top margin's baseline %.2f" % (heading[2], heading[4], top))
below = heading[4] - top
lines = [w for w in w1 if re.fullmatch(r"\d{3}", w[0])]
pitch = lines[1][4] - lines[0][4]
last = lines[-1]
baseline = last[4] - below
if int(last[0]) != last1: problems.append("the boxes and the text disagree on page 1's last line")
if not baseline < bottom + 0.3: problems.append("LINE %s's baseline %.2f lies below the bottom margin %.2f" % (last[0], baseline, bottom))
if not baseline + pitch > bottom - 0.3:
    problems.append("LINE %s (baseline %.2f) is not the last that fits above %.2f: a line of %.2f pt more would" % (last[0], baseline, bottom, pitch))
first2 = next(w for w in w2 if w[0] == "LINE")
near("page 2's first baseline", first2[4] - below, top)
print("page 1 ends at LINE %s, baseline %.2f pt above the bottom margin at %.2f pt (lines %.2f pt apart)" % (last[0], baseline, bottom, pitch))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY
ok "a full page continues on the next where the driver's printable area less the margins ends: page 1 ends at LINE $last1, page 2 runs $first2 to $last2"

grep -q 'THIRD PAGE AFTER FORM FEED' "$work/page3.txt" || fail "page 3 lacks the text after the form feed"
! grep -q 'LINE' "$work/page3.txt" || fail "page 3 holds lines of page 2"
! grep -q 'THIRD PAGE' "$work/page2.txt" || fail "the form feed text is on page 2"
ok "the form feed starts page 3"

# Where the words of the tab line start, in points (pdftotext -bbox).
eval "$(echo "$geometry" | tr ' ' '\n' | grep -E '^(cellwidth|dpi)=')"
xmin() { # word -> xMin of its first occurrence
  grep -o "xMin=\"[0-9.]*\"[^>]*>$1</word>" "$work/page1.html" | head -1 | sed 's/xMin="\([0-9.]*\)".*/\1/'
}
xa=$(xmin A); xb=$(xmin B); xs=$(xmin second); xl=$(xmin line)
[ -n "$xa" ] && [ -n "$xb" ] || fail "the tab line is missing"
# B starts 8 cell widths (device units at dpi) right of A, within one unit.
awk -v a="$xa" -v b="$xb" -v w="$cellwidth" -v d="$dpi" 'BEGIN {
  units = (b - a) * d / 72; want = 8 * w; diff = units - want
  exit (diff < -1 || diff > 1) }' || fail "the tab put B at $xb pt, A is at $xa pt, the stop is 8 x $cellwidth units"
ok "the tab reaches the stop 8 cells right of the left margin"

[ "$xs" = "$xa" ] && [ "$xl" = "$xa" ] || fail "a line feed did not return to the left margin ($xa: $xs, $xl)"
ok "a line feed returns to the left margin"

# The text is drawn in the system's code page: byte F5 of the heading is a
# Western European o with tilde, and in Hungarian an o with double acute.
heading_letter() { # locale, letter
  rm -f "$work/out.ps"
  LC_ALL=$1 win "$HALVIX_BUILD/tests/ui_printjob.exe" >/dev/null || fail "$1: the print job failed"
  ps2pdf "$work/out.ps" "$work/$1.pdf" && pdftotext -f 1 -l 1 "$work/$1.pdf" "$work/$1.txt" || fail "$1: no text back"
  grep -qF "FIRST PAGE $2" "$work/$1.txt" || { head -1 "$work/$1.txt"; fail "$1: the heading does not end in $2"; }
}
heading_letter en_US.UTF-8 õ
heading_letter hu_HU.UTF-8 ő
ok "the printed letters follow the system's code page"

# The same job through the print dialog, answered by the robot.
rm -f "$work/out.ps"
robot "$(winpath "$HALVIX_SOURCE/tests/ui/robot/print_dialog.robot")" >"$work/robot.out" 2>"$work/robot.err" ||
  { cat "$work/robot.err"; fail "print_dialog.robot"; }
grep -q '^from=1 to=9 copies=1' "$work/robot.out" || { cat "$work/robot.out"; fail "the dialog's range and copies"; }
ps2pdf "$work/out.ps" "$work/dialog.pdf" || fail "ps2pdf of the dialog's job"
pages=$(pdfinfo "$work/dialog.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 3 ] || fail "through the dialog: expected 3 pages, got $pages"
ok "the print dialog's OK prints the same three pages"
