# The pixel forms of the graphics screen in a real terminal on a virtual X
# display. A test script sources this file, defines terminal_open (which
# starts its terminal at COLS x ROWS running a command, sets TERMINAL_PID and
# CELL_MARGIN, the pixels the window has around its text area in each
# direction) and calls proof_main with the terminal's name.
#
# The proofs of PROOFS run at 80x25 and in a larger window, those of
# PROOFS_80X25 at 80x25 only. A program started with
# proof_run has VELA_SCREEN_DUMP set, so it writes its graphics screen's
# image whenever it shows it; proof_expect polls screenshots of the window
# until the first rows of text cells show that image pixel for pixel
# (bench/screenshot_compare), all 25 when the terminal has a row more, else
# the 24 above the bottom row, which is shown in characters.
#
# A proof is a function proof_NAME that starts a program with proof_run,
# types with proof_keys and checks with proof_expect and proof_expect_gone;
# to prove another command, add a function and its name to a list.
#
# Skips (exit 77) where Xvfb, the terminal, ImageMagick, xdotool or the
# DejaVu Sans Mono font are missing, unless VELA_E2E_STRICT is set (CI),
# which makes that a failure.
set -euo pipefail

PROOFS=(vela7_view vela_curves_show readout_moves)
PROOFS_80X25=(vela3_design)

bin=${VELA_BIN_DIR:?}
bench=$bin/../bench
work=$(mktemp -d /tmp/vela-pixels-XXXXXX)
xvfb_pid="" TERMINAL_PID="" CELL_MARGIN=0
COLS=80 ROWS=25 window="" geometry="" cell_width=0 cell_height=0
# How long a wait for the terminal may take: kitty drawn by software OpenGL
# on a machine busy with a parallel build can take many seconds to open.
wait_seconds=${VELA_PROOF_WAIT:-60}

finish() {
  [ -z "$TERMINAL_PID" ] || kill "$TERMINAL_PID" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() {
  [ -z "${VELA_E2E_STRICT:-}" ] || fail "$* (VELA_E2E_STRICT is set)"
  echo "SKIP: $*"
  exit 77
}

# Needs the tools named and the DejaVu Sans Mono font. The font list is read
# whole: a reader that stops early would end fc-list with SIGPIPE.
proof_needs() {
  for tool in Xvfb import convert xdotool fc-list "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  local fonts
  fonts=$(fc-list : family)
  [[ $fonts == *"DejaVu Sans Mono"* ]] || skip "no DejaVu Sans Mono font"
  [ -x "$bench/graph_view" ] && [ -x "$bench/screenshot_compare" ] || fail "bench programs not built"
}

# Xvfb takes the first free display number itself (-displayfd), so that
# runs at the same time never share one. Without -noreset it starts itself
# again whenever its last client leaves, and a terminal opened in that
# moment cannot connect.
start_display() {
  local number=""
  Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    number=$(head -n 1 "$work/display" 2>/dev/null || true)
    [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
  done
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$number
}

shot() {
  if ! import -window root "$work/shot.png"; then
    kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server ended: $(tail -n 20 "$work/xvfb.log")"
    fail "no screenshot of $DISPLAY"
  fi
  convert "$work/shot.png" -colorspace gray "pgm:$work/shot.pgm"
}

# Waits until two screenshots in a row are the same: the program has drawn
# what it draws for now.
proof_settle() {
  local deadline=$((SECONDS + wait_seconds)) last=""
  while [ $SECONDS -le $deadline ]; do
    shot
    local now
    now=$(md5sum <"$work/shot.pgm")
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.2
  done
  fail "the window never settled"
}

# Starts a command in the staged program directory, in the terminal at
# COLS x ROWS, and waits for its window and its first screen.
proof_run() {
  local command=$1
  rm -f "$work/screen.img"
  terminal_open "cd '$work/stage' && exec env VELA_SCREEN_DUMP='$work/screen.img' $command"
  # The terminal's visible window (a terminal may open and close others first).
  window="" geometry=""
  local deadline=$((SECONDS + wait_seconds))
  while [ $SECONDS -le $deadline ]; do
    window=$(xdotool search --onlyvisible --pid "$TERMINAL_PID" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null || true)
    [ -n "$geometry" ] && break
    if ! kill -0 "$TERMINAL_PID" 2>/dev/null; then
      kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server ended: $(tail -n 20 "$work/xvfb.log")"
      fail "the terminal ended before its window opened"
    fi
    sleep 0.05
  done
  [ -n "$geometry" ] || fail "the terminal did not open within $wait_seconds s"
  local width height
  read -r width height < <(echo "$geometry" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  cell_width=$(((width - 2 * CELL_MARGIN) / COLS)) cell_height=$(((height - 2 * CELL_MARGIN) / ROWS))
  xdotool mousemove 100 100
  proof_settle
}

# Types keys (xdotool names: 2 Return Right), then waits for the window to settle.
proof_keys() {
  xdotool key "$@"
  proof_settle
}

compare() {
  local rows=$((ROWS > 25 ? 25 : 24))
  "$bench/screenshot_compare" "$work/screen.img" "$work/shot.pgm" "$cell_width" "$cell_height" "$rows"
}

# Polls until a screenshot shows the image the program last showed.
proof_expect() {
  local what=$1 deadline=$((SECONDS + wait_seconds)) result=""
  while [ $SECONDS -le $deadline ]; do
    if [ -s "$work/screen.img" ]; then
      shot
      if result=$(compare); then
        echo "$NAME ${COLS}x$ROWS, cells ${cell_width}x$cell_height, $what: $result"
        cp "$work/screen.img" "$work/last.img"
        return 0
      fi
    fi
    sleep 0.2
  done
  [ -z "${VELA_PROOF_KEEP:-}" ] || cp "$work/shot.pgm" "$work/screen.img" "$VELA_PROOF_KEEP/" 2>/dev/null || true
  fail "$NAME ${COLS}x$ROWS, $what: ${result:-no image written}"
}

# Polls until the window no longer shows that image (the program left the
# graphics screen): more than 1 % of its pixels differ.
proof_expect_gone() {
  local what=$1 deadline=$((SECONDS + wait_seconds)) result=""
  while [ $SECONDS -le $deadline ]; do
    shot
    result=$(compare || true)
    local wrong total
    read -r wrong total < <(echo "$result" | awk '{ print $5, $7 }')
    if [ "${wrong:-0}" -gt $((total / 100)) ]; then
      echo "$NAME ${COLS}x$ROWS, $what: $result"
      return 0
    fi
    sleep 0.2
  done
  fail "$NAME ${COLS}x$ROWS, $what: the picture stayed ($result)"
}

proof_close() {
  kill "$TERMINAL_PID" 2>/dev/null || true
  wait "$TERMINAL_PID" 2>/dev/null || true
  TERMINAL_PID=""
}

# The graph file maintenance program's view of a staged sample graph, and
# the return to its list.
proof_vela7_view() {
  proof_run ./VELA-7
  proof_keys 2 Return
  proof_keys 1 Return
  proof_expect "VELA-7 shows a saved graph"
  proof_keys Return
  proof_expect_gone "back at the list, the picture is gone"
  proof_close
}

# The design program from its menu to a vented box's graph, through the
# driver's list windows over the graph, then read-out moves: every change
# since the first picture sent as the terminal's form sends changes. Each
# key once the window has settled, since a field drops keys typed before it.
proof_vela3_design() {
  proof_run ./VELA-3
  for key in 2 Return 1 Return D Return 1 Return 2 Return 6 0 Return 3 0 Return 7 Return N Return; do
    proof_keys "$key"
  done
  proof_expect "VELA-3 vented design, its graph"
  proof_keys F2 F2 F2 F4
  proof_expect "VELA-3 read-out moved"
  proof_close
}

# The companion's charts on the suite's graphics screen: the first one, the
# next after cursor right, and the end.
proof_vela_curves_show() {
  proof_run "'$bin/vela' curves vented --fs 30 --qes .45 --qms 4 --vas 100 --sd .05 --re 6 --le .5 \
    --xmax 5 --pe 100 --vb 50 --fb 30 --port-diameter 75 --show impedance"
  proof_expect "vela curves --show, the impedance chart"
  cp "$work/last.img" "$work/first.img"
  proof_keys Right
  proof_expect "vela curves --show, the next chart"
  ! cmp -s "$work/first.img" "$work/last.img" || fail "cursor right showed the same chart"
  proof_keys q
  proof_close
}

# A read-out line that keys move: the changes sent after the first picture.
proof_readout_moves() {
  proof_run "'$bench/graph_view' --no-blink"
  proof_expect "first frame"
  cp "$work/last.img" "$work/first.img"
  proof_keys Right Right Right Right Right Right Right
  proof_expect "line moved 7 columns"
  ! cmp -s "$work/first.img" "$work/last.img" || fail "the line did not move"
  proof_keys q
  proof_close
}

proof_main() {
  NAME=$1
  start_display
  "$bin/vela-stage" "$work/stage" "$bin" >/dev/null || fail "staging failed"
  for size in 80x25 100x30; do
    COLS=${size%x*} ROWS=${size#*x}
    for proof in "${PROOFS[@]}"; do "proof_$proof"; done
    if [ "$size" = 80x25 ]; then
      for proof in "${PROOFS_80X25[@]}"; do "proof_$proof"; done
    fi
  done
  echo "$NAME: pixel-exact"
}
