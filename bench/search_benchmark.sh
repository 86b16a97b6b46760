#!/usr/bin/env bash
# Parameter search of VELA-6 over a driver data disk of 200 brands x 500
# models (100,000 model records), side by side with one plain read of the
# same files (cat to /dev/null): first run headless (the printer's report
# file is /dev/null; the screen is the headless one in memory), then the real
# VELA-6 through the terminal backend in a pseudo-terminal (needs python3).
#
# Each round times, as whole processes: cat of BRAND.DAT and every model
# file, the search to the printer and the search to the screen. Medians of
# the rounds are given, and the cost of the search as a multiple of the read.
# Usage: bench/search_benchmark.sh [BUILD_DIR] [ROUNDS]   (default: build, 9)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-9}
cmake --build "$build" --target search_bench VELA-6 -j2 >/dev/null
bench=$(cd "$build" && pwd)/bench/search_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" make "$work" 200 500
ln -s /dev/null "$work/PRINTER.TXT"
files=("$work"/DRIVERS/*)

now_us() { echo $(( $(date +%s%N) / 1000 )); }
# Microseconds a command takes, its output discarded.
time_us() {
  local start end
  start=$(now_us)
  "$@" >/dev/null
  end=$(now_us)
  echo $(( end - start ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Warm the page cache and the program once before measuring.
cat "${files[@]}" >/dev/null
"$bench" search "$work" printer 1 >/dev/null

: >"$work/read.us"; : >"$work/printer.us"; : >"$work/screen.us"
for ((i = 0; i < rounds; i++)); do
  time_us cat "${files[@]}" >>"$work/read.us"
  time_us "$bench" search "$work" printer 1 >>"$work/printer.us"
  time_us "$bench" search "$work" screen 1 >>"$work/screen.us"
done
read_us=$(median <"$work/read.us")
printer_us=$(median <"$work/printer.us")
screen_us=$(median <"$work/screen.us")
bytes=$(cat "${files[@]}" | wc -c)

echo "data: ${#files[@]} files, $bytes bytes"
"$bench" search "$work" printer 1 | sed 's/; median.*//'
printf 'plain read (cat):        %8.1f ms\n' "$(awk "BEGIN { print $read_us / 1000 }")"
printf 'search to the printer:   %8.1f ms  (%.2f x the read)\n' \
  "$(awk "BEGIN { print $printer_us / 1000 }")" "$(awk "BEGIN { print $printer_us / $read_us }")"
printf 'search to the screen:    %8.1f ms  (%.2f x the read)\n' \
  "$(awk "BEGIN { print $screen_us / 1000 }")" "$(awk "BEGIN { print $screen_us / $read_us }")"
echo "(medians of $rounds rounds, whole processes; target: at most 3 x the read)"
echo "inside the program, the search alone:"
"$bench" search "$work" printer "$rounds"
"$bench" search "$work" screen "$rounds"
echo "the real VELA-6 in a pseudo-terminal:"
rm -f "$work/PRINTER.TXT"
python3 "$root/bench/terminal_search.py" "$work" "$build/bin/VELA-6" "$rounds"
