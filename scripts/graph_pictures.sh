#!/usr/bin/env bash
# The README's pictures of the graphics screen in its three terminal forms:
# the vented design of the README's "A first design" up to its save question,
# shown by the real VELA-3 in xterm (the character form and sixel) and in
# kitty on a virtual X display, and the character form as tmux captures it.
# Usage: scripts/graph_pictures.sh [BUILD_DIR]   (default: build)
# Writes docs/graph-characters.png, docs/graph-sixel.png, docs/graph-kitty.png
# and docs/graph-characters.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
VELA_BIN_DIR=$(cd "${1:-$root/build}" && pwd)/bin
export VELA_BIN_DIR
source "$root/tests/e2e/pixel_proof.sh"
proof_needs xterm kitty tmux

design=(2 Return 1 Return D Return 1 Return 2 Return 6 0 Return 3 0 Return 7 Return N Return)
COLS=80 ROWS=26
start_display
"$bin/vela-stage" "$work/stage" "$bin" >/dev/null

# Each key once the window has settled: a field drops keys typed before it begins.
picture() {  # FILE: the terminal's window once the design is drawn
  proof_run ./VELA-3
  for key in "${design[@]}"; do proof_keys "$key"; done
  import -window "$window" "$root/docs/$1"
  proof_close
}
graphics=text
terminal_open() {
  CELL_MARGIN=2
  xterm -ti vt340 -bg black -fg white -fa "DejaVu Sans Mono" -fs 12 -geometry "${COLS}x$ROWS+0+0" \
    -e env TERM=xterm LANG=C.UTF-8 VELA_GRAPHICS=$graphics sh -c "$1" &
  TERMINAL_PID=$!
}
picture graph-characters.png
graphics=sixel
picture graph-sixel.png
terminal_open() {
  CELL_MARGIN=0
  LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_family="DejaVu Sans Mono" -o font_size=12 \
    -o remember_window_size=no -o initial_window_width="${COLS}c" -o initial_window_height="${ROWS}c" \
    -o window_padding_width=0 -o cursor_blink_interval=0 sh -c "export LANG=C.UTF-8; $1" >/dev/null 2>&1 &
  TERMINAL_PID=$!
}
picture graph-kitty.png

# The character form as text, from tmux at 80x25.
socket=vela-pictures-$$
tmux -L "$socket" -f /dev/null new-session -d -s pictures -x 80 -y 25 -c "$work/stage" \
  "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ./VELA-3"
pane_settle() {
  local last="" now="" deadline=$((SECONDS + 15))
  while now=$(tmux -L "$socket" capture-pane -p -t pictures); [ "$now" != "$last" ]; do
    [ $SECONDS -le $deadline ] || fail "the pane never settled"
    last=$now
    sleep 0.3
  done
}
pane_settle
for key in "${design[@]}"; do
  tmux -L "$socket" send-keys -t pictures "${key/Return/Enter}"
  pane_settle
done
tmux -L "$socket" capture-pane -p -t pictures | sed 's/ *$//' >"$root/docs/graph-characters.txt"
tmux -L "$socket" kill-server
grep -q "save response graph" "$root/docs/graph-characters.txt" || fail "tmux does not show the save question"
echo "pictures written to docs/"
