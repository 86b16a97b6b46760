#!/usr/bin/env bash
# The kitty graphics form in a real terminal: kitty on a virtual X display
# (drawn by Mesa's software OpenGL), asked by the programs as any terminal
# is (VELA_GRAPHICS unset), shows the graphics screen pixel for pixel, and
# the picture goes when the program returns to its text screen
# (pixel_proof.sh).
source "$(dirname "$0")/pixel_proof.sh"
proof_needs kitty

# No configuration of the user's, no padding, no cursor blink to wait for.
terminal_open() {
  CELL_MARGIN=0
  LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_family="DejaVu Sans Mono" -o font_size=12 \
    -o remember_window_size=no -o initial_window_width="${COLS}c" -o initial_window_height="${ROWS}c" \
    -o window_padding_width=0 -o placement_strategy=top-left -o cursor_blink_interval=0 \
    -o enable_audio_bell=no -o update_check_interval=0 \
    sh -c "export LANG=C.UTF-8; $1" >"$work/kitty.log" 2>&1 &
  TERMINAL_PID=$!
}

proof_main "kitty graphics form in kitty"
