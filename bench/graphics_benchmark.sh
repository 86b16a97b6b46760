#!/usr/bin/env bash
# Bytes sent to the terminal for the graphics screen, through the real
# terminal platform in a pseudo-terminal at 80x25 (bench/pty_harness.py acts
# as the terminal: cells of 10x20 pixels, sixel offered). The program is
# bench/graph_view: the frame of a response graph with grid, labels and a
# curve, and a read-out line moved by keys. For each form (VELA_GRAPHICS=text
# and sixel):
#  - the full graph (first frame), next to the baseline of a full text screen
#    (80x24 characters) and of a full redraw after a window change,
#  - moving the line one step of the graph's frequencies (40 steps, 3 to 5
#    pixel columns each, as the read-out moves) and then one pixel column (40
#    moves): the largest and the mean bytes per move, with the cursor blink
#    left out,
#  - CPU and bytes while the screen waits for a key for 10 s with a blinking
#    cursor, next to the same wait on the text screen,
#  - the real VELA-7 in a staged program directory: the bytes of viewing a
#    staged sample graph, and CPU and bytes while the view waits for Enter
#    for 10 s.
# Usage: bench/graphics_benchmark.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target graph_view VELA-7 vela-stage -j2 >/dev/null
view=$build/bench/graph_view
harness=(python3 "$root/bench/pty_harness.py" --rows 25 --cols 80 --cell 10x20 --sixel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bin/vela-stage" "$work/stage" "$build/bin" >/dev/null

right=$'key:\x1bOC' f2=$'key:\x1bOQ'
moves() {  # 40 times: key, settle, label
  local key=$1 name=$2
  for i in $(seq 40); do printf '%s\nsettle\nlabel:%s\n' "$key" "$name"; done
}
summary() {  # largest and mean bytes of the labels named
  awk -v name="$1" '$1 == name { n++; s += $2; if ($2 > m) m = $2 }
    END { printf "largest %d bytes, mean %.0f bytes over %d moves\n", m, s / n, n }' "$2"
}
field() { awk -v name="$1" '$1 == name { print $2; exit }' "$2"; }
cpu() { awk -v name="$1" '$1 == name { print $5; exit }' "$2"; }

for form in text sixel; do
  out=$work/$form.txt
  mapfile -t steps < <(printf 'settle\nlabel:first\nresize\nsettle\nlabel:full\n'
    moves "$f2" step
    moves "$right" pixel
    printf 'key:t\nsettle\nlabel:textscreen\nidle:10\nlabel:textidle\nkey:x\nsettle\nlabel:back\n')
  "${harness[@]}" --env VELA_GRAPHICS=$form -- "$view" --no-blink -- "${steps[@]}" >"$out"
  "${harness[@]}" --env VELA_GRAPHICS=$form -- "$view" -- settle label:first idle:10 label:idle >>"$out"
  echo "== $form form"
  echo "full graph: $(field first "$out") bytes; baseline: full text screen $(field textscreen "$out") bytes, full redraw after a window change $(field full "$out") bytes"
  echo "one pixel column move: $(summary pixel "$out")"
  echo "one frequency step move: $(summary step "$out")"
  idle=$(awk '$1 == "idle" { print $2 }' "$out")
  echo "idle graphics screen with blinking cursor: CPU $(cpu idle "$out") % of one core, $((idle / 10)) bytes/s;" \
    "baseline: idle text screen CPU $(cpu textidle "$out") % of one core"
  # Menu entry 2 of VELA-7 in its program directory, graph 1 of the list, then the wait for Enter.
  (cd "$work/stage" && "${harness[@]}" --env VELA_GRAPHICS=$form -- ./VELA-7 -- settle 'key:2\r' settle \
    label:list 'key:1\r' settle label:view idle:10 label:viewidle) >>"$out"
  viewidle=$(awk '$1 == "viewidle" { print $2 }' "$out")
  echo "VELA-7 viewing a staged graph: $(field view "$out") bytes; waiting for Enter: CPU $(cpu viewidle "$out") % of one core, $((viewidle / 10)) bytes/s"
done
