#!/usr/bin/env bash
# The sixel form in a real terminal: xterm as a VT340 on a virtual X display
# shows the graph_view bench program; screenshots must equal the screen's
# image pixel for pixel, after the first frame and after the read-out line
# moved. At 80x26 the whole screen is an image; at 80x25 the bottom row is
# shown in characters and rows 1-24 must be exact (no scrolling).
# Skips (exit 77) where Xvfb, xterm, ImageMagick, xdotool or the DejaVu Sans
# Mono font are missing.
set -euo pipefail
bench=${VELA_BIN_DIR:?}/../bench
for tool in Xvfb xterm import convert xdotool fc-list; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fc-list | grep -q "DejaVu Sans Mono" || { echo "SKIP: no DejaVu Sans Mono font"; exit 77; }
[ -x "$bench/graph_view" ] && [ -x "$bench/screenshot_compare" ] || { echo "FAIL: bench programs not built"; exit 1; }

work=$(mktemp -d /tmp/vela-sixel-XXXXXX)
xvfb_pid="" xterm_pid=""
finish() {
  [ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

display=""
for n in $(seq 70 99); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

# Polls until a screenshot shows the image written by the program.
expect_picture() {
  local rows=$1 what=$2 deadline=$((SECONDS + 10)) result=""
  while [ $SECONDS -le $deadline ]; do
    if [ -s "$work/graph_view.img" ]; then
      import -window root "$work/shot.png" && convert "$work/shot.png" -colorspace gray "pgm:$work/shot.pgm"
      if result=$("$bench/screenshot_compare" "$work/graph_view.img" "$work/shot.pgm" "$cw" "$ch" "$rows"); then
        echo "$what: $result"
        return 0
      fi
    fi
    sleep 0.2
  done
  fail "$what: ${result:-no image written}"
}

for lines in 26 25; do
  rm -f "$work/graph_view.img"
  xterm -ti vt340 -fa "DejaVu Sans Mono" -fs 12 -geometry 80x$lines+0+0 \
    -e env TERM=xterm LANG=C.UTF-8 sh -c "cd '$work' && exec '$bench/graph_view'" &
  xterm_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || fail "xterm did not open"
  # The window is the text area and an inner border of 2 pixels around it.
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  cw=$(((width - 4) / 80)) ch=$(((height - 4) / lines))
  xdotool mousemove 100 100
  rows=$((lines > 25 ? 25 : 24))
  sleep 0.5  # the program's first frame; the polling below waits for the rest
  xdotool key s
  expect_picture $rows "80x$lines, cells ${cw}x$ch, first frame"
  mv "$work/graph_view.img" "$work/first.img"
  for _ in 1 2 3 4 5 6 7; do xdotool key Right; done
  xdotool key s
  expect_picture $rows "80x$lines, line moved 7 columns"
  ! cmp -s "$work/first.img" "$work/graph_view.img" || fail "the line did not move"
  xdotool key q
  wait "$xterm_pid" || true
  xterm_pid=""
done
echo "sixel form in xterm: pixel-exact"
