#!/usr/bin/env bash
# The real main menu in a terminal: the menu as the user sees it, a hand-over
# to a missing program, Ctrl+C, and the terminal given back afterwards.
source "$VELA_E2E_LIB"
e2e_setup
rm -f "$E2E_DIR/VELA-7"   # a program that is not there
e2e_start_shell
e2e_wait 'vela-shell$'
e2e_type './VELA-2'
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"

screen=$(e2e_screen)
grep -qF "1.  Sealed/Vented System Design" <<<"$screen" || e2e_fail "entry 1 missing"
grep -qF "7.  Quit" <<<"$screen" || e2e_fail "entry 7 missing"
[ "$(e2e_row 2)" = "$(printf '─%.0s' $(seq 80))" ] || e2e_fail "row 2 is not a rule"
grep -qF "To select: type a number from 1 to 7 and press ENTER (◄──┘) key" <<<"$screen" \
  || e2e_fail "select help line"
grep -qF "To correct: use cursor left (◄-) and cursor right (-►) keys" <<<"$screen" \
  || e2e_fail "correct help line"
grep -qF "Select option > " <<<"$screen" || e2e_fail "prompt"
e2e_wait_row 1 '[ 0-9][0-9]:[0-5][0-9]:[0-5][0-9] (AM|PM)$'

# Ctrl+C, Ctrl+Z and Ctrl+\ change nothing.
e2e_keys C-c C-z 'C-\'
sleep 0.3
e2e_wait "ONLINE: Main Menu"
e2e_pane_dead && e2e_fail "the menu ended on a control key"

# A hand-over to a missing program ends on the error screen; Enter brings the menu back.
e2e_keys 5 Enter
e2e_wait "ERROR CODE: 53.    File not found"
e2e_wait "Press ENTER or ESCAPE key to return to MAIN MENU"
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"

# Leaving by a hand-over to a program that ends at once gives the shell back.
cat >"$E2E_DIR/VELA-9" <<'SH'
#!/bin/sh
echo "quit program reached"
SH
chmod +x "$E2E_DIR/VELA-9"
e2e_keys 7 Enter
e2e_wait "quit program reached"
e2e_wait 'vela-shell$'
# The shell is usable: typed commands echo and run.
e2e_type 'echo terminal-ok-$((6*7))'
e2e_keys Enter
e2e_wait "terminal-ok-42"
e2e_type 'stty -a | tr " " "\n" | grep -x -- "-\?echo"'
e2e_keys Enter
e2e_wait "echo"
screen=$(e2e_screen)
grep -qx -- "-echo" <<<"$screen" && e2e_fail "echo left off"
exit 0
