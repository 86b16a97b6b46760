#!/usr/bin/env bash
# Bytes sent to the terminal for the graphics screen, through the real
# terminal platform in a pseudo-terminal at 80x25 (bench/pty_harness.py acts
# as the terminal: cells of 10x20 pixels; for the sixel form it offers sixel
# in its device attributes, for the kitty form it answers the kitty graphics
# query, and the programs choose the form themselves; the character form is
# VELA_GRAPHICS=text). For each form:
#  - bench/graph_view, the frame of a response graph with grid, labels and a
#    curve, and a read-out line moved by keys: the full graph (first frame),
#    next to the baseline of a full text screen (80x24 characters) and of a
#    full redraw after a window change; moving the line one step of the
#    graph's frequencies (40 steps, 3 to 5 pixel columns each) and one pixel
#    column (40 moves): the largest and the mean bytes per move, with the
#    cursor blink left out; CPU and bytes while it waits for a key for 10 s
#    with a blinking cursor, next to the same wait on the text screen;
#  - the real VELA-7 in a staged program directory: the bytes of viewing a
#    staged sample graph, and CPU and bytes while the view waits for Enter;
#    for the sixel form the sixel image's own bytes beside what `img2sixel -e`
#    (libsixel-bin) makes of the same picture at the same size, for the
#    kitty form its picture's bytes beside the sixel form's;
#  - the real VELA-3 designing a vented box for a sample driver: the bytes of
#    the graph, of each of 40 read-out moves (F2, the bytes that come within
#    150 ms of the key: a flip of the cursor mark may fall into that), and
#    CPU and bytes while the save question waits with its blinking cursor.
# Usage: bench/graphics_benchmark.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target graph_view VELA-3 VELA-7 vela-stage -j2 >/dev/null
view=$build/bench/graph_view
harness=(python3 "$root/bench/pty_harness.py" --rows 25 --cols 80 --cell 10x20)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bin/vela-stage" "$work/stage" "$build/bin" >/dev/null

right=$'key:\x1bOC' f2=$'key:\x1bOQ'
moves() {  # 40 times: key, settle, label
  local key=$1 name=$2
  for i in $(seq 40); do printf '%s\nsettle\nlabel:%s\n' "$key" "$name"; done
}
summary() {  # largest, median and mean bytes of the labels named
  awk -v name="$1" '$1 == name { print $2 }' "$2" | sort -n |
    awk '{ v[NR] = $1; s += $1 } END { printf "largest %d bytes, median %d, mean %.0f over %d moves\n", v[NR], v[int((NR + 1) / 2)], s / NR, NR }'
}
field() { awk -v name="$1" '$1 == name { print $2; exit }' "$2"; }
cpu() { awk -v name="$1" '$1 == name { print $5; exit }' "$2"; }
# The bytes of the pictures in a dump of what a program sent: sixel images
# (DCS ... ST) or kitty graphics commands (APC ... ST).
picture_bytes() {
  python3 - "$1" "$2" <<'EOF'
import sys
data, start = open(sys.argv[1], 'rb').read(), sys.argv[2].encode().decode('unicode_escape').encode('latin-1')
total, at = 0, data.find(start)
while at >= 0:
    end = data.find(b'\x1b\\', at) + 2
    total += end - at
    at = data.find(start, end)
print(total)
EOF
}
# The screen's image as the terminal's picture: 80x24 cells of 10x20 pixels,
# each pixel the screen pixel under its middle, as a greyscale PGM.
picture_pgm() {
  python3 - "$1" "$2" <<'EOF'
import sys
img = open(sys.argv[1], 'rb').read()
cw, ch, rows = 10, 20, 24
def px(x, y): return (img[(y % 2) * 8192 + (y // 2) * 80 + x // 8] >> (7 - x % 8)) & 1
out = bytearray()
for y in range(rows * ch):
    sy = (2 * y + 1) * 8 // (2 * ch)
    for x in range(80 * cw):
        out.append(255 if px((2 * x + 1) * 8 // (2 * cw), sy) else 0)
open(sys.argv[2], 'wb').write(b'P5\n%d %d\n255\n' % (80 * cw, rows * ch) + bytes(out))
EOF
}

vented_design=('key:2\r' settle 'key:1\r' settle 'key:D\r' settle 'key:1\r' settle 'key:2\r' settle
               'key:60\r' settle 'key:30\r' settle 'key:7\r' settle)
for form in text sixel kitty; do
  out=$work/$form.txt
  case $form in
    text) terminal=(--env VELA_GRAPHICS=text) ;;
    sixel) terminal=(--sixel) ;;
    kitty) terminal=(--kitty) ;;
  esac
  mapfile -t steps < <(printf 'settle\nlabel:first\nresize\nsettle\nlabel:full\n'
    moves "$f2" step
    moves "$right" pixel
    printf 'key:t\nsettle\nlabel:textscreen\nidle:10\nlabel:textidle\nkey:x\nsettle\nlabel:back\n')
  "${harness[@]}" "${terminal[@]}" -- "$view" --no-blink -- "${steps[@]}" >"$out"
  "${harness[@]}" "${terminal[@]}" -- "$view" -- settle label:first idle:10 label:idle >>"$out"
  echo "== $form form"
  echo "full graph: $(field first "$out") bytes; baseline: full text screen $(field textscreen "$out") bytes, full redraw after a window change $(field full "$out") bytes"
  echo "one pixel column move: $(summary pixel "$out")"
  echo "one frequency step move: $(summary step "$out")"
  idle=$(awk '$1 == "idle" { print $2 }' "$out")
  echo "idle graphics screen with blinking cursor: CPU $(cpu idle "$out") % of one core, $((idle / 10)) bytes/s;" \
    "baseline: idle text screen CPU $(cpu textidle "$out") % of one core"

  # Menu entry 2 of VELA-7 in its program directory, graph 1 of the list, then the wait for Enter.
  (cd "$work/stage" && "${harness[@]}" "${terminal[@]}" --env VELA_SCREEN_DUMP="$work/view.img" \
    --dump "$work/$form.view.out" -- ./VELA-7 -- settle 'key:2\r' settle \
    label:list 'key:1\r' settle label:view idle:10 label:viewidle) >>"$out"
  viewidle=$(awk '$1 == "viewidle" { print $2 }' "$out")
  echo "VELA-7 viewing a staged graph: $(field view "$out") bytes; waiting for Enter: CPU $(cpu viewidle "$out") % of one core, $((viewidle / 10)) bytes/s"
  if [ "$form" = sixel ]; then
    sixel_picture=$(picture_bytes "$work/$form.view.out" '\x1bP')
    if command -v img2sixel >/dev/null; then
      picture_pgm "$work/view.img" "$work/view.pgm"
      echo "  its sixel image: $sixel_picture bytes; baseline: img2sixel -e of the same 800x480 picture $(img2sixel -e "$work/view.pgm" | wc -c) bytes"
    else
      echo "  its sixel image: $sixel_picture bytes; img2sixel (libsixel-bin) is not installed: no baseline"
    fi
  fi
  if [ "$form" = kitty ]; then
    echo "  its kitty picture: $(picture_bytes "$work/$form.view.out" '\x1b_G') bytes; baseline: the sixel form's image $sixel_picture bytes"
  fi

  # VELA-3: vented, 14 dB, the second model of the first brand, Vb 60, Fb 30, QL 7, no filter.
  mapfile -t steps < <(printf '%s\n' settle label:menu "${vented_design[@]}" 'key:N\r' settle label:graph
    for i in $(seq 40); do printf '%s\nidle:0.15\nlabel:readout\n' "$f2"; done
    printf 'settle\nidle:10\nlabel:prompt\n')
  (cd "$work/stage" && "${harness[@]}" "${terminal[@]}" -- ./VELA-3 -- "${steps[@]}") >>"$out"
  prompt=$(awk '$1 == "prompt" { print $2 }' "$out")
  echo "VELA-3 vented design: the graph $(field graph "$out") bytes; a read-out move (F2): $(summary readout "$out");" \
    "the save question waiting: CPU $(cpu prompt "$out") % of one core, $((prompt / 10)) bytes/s"
done
