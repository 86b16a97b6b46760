#!/usr/bin/env bash
# A program stopped (SIGSTOP) and continued from a shell with job control
# (fg) takes the terminal back: its own modes (keys arrive one by one,
# unechoed) and its whole screen, with none of the shell's lines left.
source "$VELA_E2E_LIB"
e2e_setup
cat >"$E2E_DIR/VELA-9" <<'SH'
#!/bin/sh
echo "quit program reached"
exec sleep 30
SH
chmod +x "$E2E_DIR/VELA-9"

e2e_start_shell
e2e_wait 'vela-shell$'
e2e_type "./VELA-2"
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"
pid=$(pgrep -P "$(e2e_pane_pid)" -x VELA-2 || true)
[ -n "$pid" ] || e2e_fail "no VELA-2 process"

kill -STOP "$pid"
e2e_wait "Stopped"
e2e_wait 'vela-shell$'
e2e_type "fg"
e2e_keys Enter
e2e_wait_gone "Stopped"
e2e_wait "ONLINE: Main Menu"
e2e_wait "7.  Quit"
e2e_screen | grep -q 'vela-shell\$' && e2e_fail "the shell's lines stayed on the screen"

# In the shell's modes the 7 would wait for a whole line and Enter would
# arrive as a line feed; in the program's, they choose the quit entry.
e2e_type "7"
e2e_keys Enter
e2e_wait "quit program reached"
exit 0
