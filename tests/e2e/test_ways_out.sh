#!/usr/bin/env bash
# Leaving the suite: the quit screen's Enter leaves a cleared light grey on
# black screen even over earlier shell output; a program started from
# another directory works in its own; an error screen that comes back at
# every Enter (a missing configuration) lets Escape return to the shell.
source "$VELA_E2E_LIB"
e2e_setup
e2e_start_shell
e2e_wait 'vela-shell$'

# Started from another directory, by its path.
e2e_type "cd / && echo earlier-output-marker && $E2E_DIR/VELA-1"
e2e_keys Enter
e2e_wait "Press SPACE BAR to continue"
e2e_keys Space
e2e_wait "ONLINE: Date Set"
e2e_keys F1
e2e_wait "ONLINE: Time Set"
e2e_keys F1
e2e_wait "ONLINE: Main Menu"
sleep 0.2
e2e_keys 7 Enter
e2e_wait "ONLINE: Quit/Product ID"
sleep 0.2
e2e_keys Enter
e2e_wait 'vela-shell$'
e2e_screen | grep -qF "earlier-output-marker" && e2e_fail "the shell's earlier output came back"
[ "$(e2e_screen | grep -c .)" -eq 1 ] || e2e_fail "the screen was not cleared: $(e2e_screen)"
e2e_screen_colors | grep -F 'vela-shell$' | grep -qF $'\e[37m\e[40m' \
  || e2e_fail "not light grey on black: $(e2e_screen_colors | cat -v | head -3)"

# Without the configuration every program ends on its error screen; Enter
# brings it back, then Escape returns to the shell.
rm "$E2E_DIR/VELA-DA3"
e2e_type "cd $E2E_DIR && ./VELA-2; echo exit=\$?"
e2e_keys Enter
e2e_wait "ERROR CODE: 53.    File not found"
e2e_wait "Press ENTER or ESCAPE key to return to MAIN MENU"
e2e_keys Enter
e2e_wait "Press ENTER key to try again or ESCAPE key to return to DOS"
e2e_keys Enter
sleep 0.2
e2e_wait "Press ENTER key to try again or ESCAPE key to return to DOS"
e2e_keys Escape
e2e_wait "exit=0"
e2e_screen | grep -qF "ERROR CODE" && e2e_fail "the error screen stayed"
exit 0
