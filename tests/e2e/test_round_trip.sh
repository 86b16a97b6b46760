#!/usr/bin/env bash
# The round trip a user makes in a real terminal: start-up with its banner,
# date and time, the main menu, new colours chosen in other activities and
# seen by the main menu when it starts again, then quit back to the shell,
# which must be usable afterwards.
source "$VELA_E2E_LIB"

# One key at a time: each digit field discards keys typed before it starts,
# as a hurried typist would find too.
type_slowly() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do
    e2e_type "${text:i:1}"
    sleep 0.15
  done
}

# Row 4 of the screen with its colour escapes: the first entry of a menu,
# with no clock on it, so two captures differ only in their colours.
menu_row_colors() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION" -S 3 -E 3; }
blue_background='44m|48;5;4m|48;2;0;0;170m'
red_background='41m|48;5;1m|48;2;170;0;0m'

# Each colour field discards keys typed before it starts: give it a moment.
next_colour_field() {
  e2e_keys Enter
  sleep 0.3
}

e2e_setup
e2e_start_shell
e2e_wait 'vela-shell$'
e2e_type './VELA-1'
e2e_keys Enter

e2e_wait "VELACRAFT"
e2e_wait "Press SPACE BAR to continue"
e2e_keys x          # only the Space bar goes on
sleep 0.3
e2e_wait "VELACRAFT"
e2e_keys Space

e2e_wait "ONLINE: Date Set"
e2e_wait "Enter Date in the form Month/Day/Year"
# A new date, typed digit by digit and confirmed.
type_slowly '07041995'
e2e_wait "Is this correct? (Y/N)"
e2e_type 'y'
e2e_wait "ONLINE: Time Set"
e2e_keys F1
e2e_wait "ONLINE: Main Menu"

# The date set on the suite's clock is the one the programs see; the host
# clock is left alone.
grep -q . "$E2E_DIR/VELA.CLK" || e2e_fail "the suite's clock offset was not stored"
[ "$(date +%Y)" != 1995 ] || e2e_fail "the host clock was changed"

# The staged colours: bright white on blue.
before=$(menu_row_colors)
grep -qE "$blue_background" <<<"$before" || e2e_fail "no blue background on the menu: $(cat -v <<<"$before")"

e2e_keys 6 Enter
e2e_wait "ONLINE: Other Activities"
e2e_keys 3 Enter
e2e_wait "ENTER THE FOREGROUND, BACKGROUND AND BORDER COLORS."
# Yellow on red, a red border.
sleep 0.3
e2e_keys BSpace BSpace BSpace
e2e_type '14'
next_colour_field
e2e_keys BSpace BSpace BSpace
e2e_type '4'
next_colour_field
e2e_keys BSpace BSpace BSpace
e2e_type '4'
e2e_keys Enter
e2e_wait "ONLINE: Other Activities"
od -An -tx1 -j122 -N6 "$E2E_DIR/VELA-DA3" | tr -d ' \n' | grep -qx '0e0004000400' \
  || e2e_fail "VELA-DA3 does not hold the new colours"

e2e_keys 4 Enter
e2e_wait "ONLINE: Main Menu"
e2e_wait "7.  Quit"
# The main menu, a new program, draws the menu text in the new colours.
after=$(menu_row_colors)
[ "$before" != "$after" ] || e2e_fail "the main menu kept its old colours"
grep -qE "$red_background" <<<"$after" || e2e_fail "no red background on the menu: $(cat -v <<<"$after")"
grep -qE "$blue_background" <<<"$after" && e2e_fail "the menu still shows blue: $(cat -v <<<"$after")"

e2e_keys 7 Enter
e2e_wait "ONLINE: Quit/Product ID"
e2e_wait "Press ENTER key to QUIT and return to DOS"
e2e_wait "Serial Number: VC-2026-0001"
# Escape goes back to the main menu; the quit screen again, then Enter leaves.
e2e_keys Escape
e2e_wait "ONLINE: Main Menu"
e2e_keys 7 Enter
e2e_wait "ONLINE: Quit/Product ID"
e2e_keys Enter
e2e_wait 'vela-shell$'
e2e_pane_dead && e2e_fail "the shell did not come back"

# The shell is usable: typed commands echo and run, and the terminal is in
# its normal mode.
e2e_type 'echo terminal-ok-$((6*7))'
e2e_keys Enter
e2e_wait "terminal-ok-42"
e2e_type 'echo "modes:$(stty -a | tr " " "\n" | grep -x -- "-\?\(echo\|icanon\)" | paste -sd, -)"'
e2e_keys Enter
e2e_wait "modes:icanon,echo"
exit 0
