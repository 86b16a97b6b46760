#!/usr/bin/env bash
# An Escape followed at once by another key, as tmux sends Escape typed
# twice, a paste or a slow link: the Escape still acts, and a known key
# sequence still reads as its key.
source "$VELA_E2E_LIB"
e2e_setup
e2e_start ./VELA-5
e2e_wait "ONLINE: Utilities Menu"
sleep 0.2
e2e_keys 3 Enter
e2e_wait "ONLINE: SPL From Ref Eff"
e2e_wait_row 6 '║ _'

# Escape and 1 in one write: the calculator is left for the menu.
e2e_keys Escape 1
e2e_wait "ONLINE: Utilities Menu"

# The same after typing in a field, and Escape twice.
sleep 0.2
e2e_keys 3 Enter
e2e_wait "ONLINE: SPL From Ref Eff"
e2e_wait_row 6 '║ _'
e2e_type "12"
e2e_wait_row 6 '║ 12_'
e2e_keys Escape Escape
e2e_wait "ONLINE: Utilities Menu"

# Cursor up is a sequence beginning with Escape and still reads as cursor up.
sleep 0.2
e2e_keys 3 Enter
e2e_wait_row 6 '║ _'
e2e_type "5"
e2e_keys Enter
e2e_wait_row 8 '║ _'
e2e_keys Up
e2e_wait_row 6 '║  5_'  # its stored 5 offered again
exit 0
