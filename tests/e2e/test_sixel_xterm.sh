#!/usr/bin/env bash
# The sixel form in a real terminal: xterm as a VT340 on a virtual X display,
# asked by the programs as any terminal is (VELA_GRAPHICS unset), shows the
# graphics screen pixel for pixel (pixel_proof.sh).
source "$(dirname "$0")/pixel_proof.sh"
proof_needs xterm

# xterm's window is the text area and an inner border of 2 pixels around it.
terminal_open() {
  CELL_MARGIN=2
  xterm -ti vt340 -fa "DejaVu Sans Mono" -fs 12 -geometry "${COLS}x$ROWS+0+0" \
    -e env TERM=xterm LANG=C.UTF-8 sh -c "$1" &
  TERMINAL_PID=$!
}

proof_main "sixel form in xterm"
