#!/usr/bin/env bash
# Graph file maintenance in a terminal: from the main menu into VELA-7, the
# staged sample graphs listed, one shown on the graphics screen and read back
# as text, the other deleted, and back to the main menu.
source "$VELA_E2E_LIB"
e2e_setup
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
e2e_keys 5 Enter
e2e_wait "ONLINE: Graph File Maintenance"
e2e_wait "6. RETURN to MAIN MENU"

# The list: both sample graphs, then Enter back to the menu.
e2e_keys 1 Enter
e2e_wait "ONLINE: List Graphs"
e2e_wait "HA10W.GSR"
e2e_wait "HA10W.GVR"
e2e_keys Enter
e2e_wait "Select option >"

# The number a list line gives a graph (the folder decides the order).
number_of() { e2e_screen | sed -nE "s/^ ([0-9]+) +$1\$/\\1/p"; }

# View the sealed graph: the panel text and the prompt over the picture.
e2e_keys 2 Enter
e2e_wait "Enter DATA number or press ENTER to continue"
n=$(number_of HA10W.GSR)
[ -n "$n" ] || e2e_fail "HA10W.GSR is not in the view list"
e2e_type "$n"
e2e_keys Enter
e2e_wait "Press ENTER or ESCAPE to return to View Graphs Menu"
e2e_wait "ONLINE: Sealed/14 dB Graph"
e2e_wait "HALVARD ACOUSTICS"
e2e_wait "Qtc/Fc:"
e2e_wait "Date: 06-14-2024"
e2e_keys Enter
e2e_wait "ONLINE: View Graphs"
e2e_wait "Enter DATA number or press ENTER to continue"
e2e_wait_gone "HALVARD ACOUSTICS"
e2e_keys Escape
e2e_wait "Select option >"

# Delete the vented graph.
e2e_keys 3 Enter
e2e_wait "ONLINE: Delete a Graph"
e2e_wait "Enter DATA number or press ENTER to continue"
n=$(number_of HA10W.GVR)
[ -n "$n" ] || e2e_fail "HA10W.GVR is not in the delete list"
e2e_type "$n"
e2e_keys Enter
e2e_wait "Do you really want to delete graph: HA10W.GVR? (Y/N)"
e2e_type "y"
e2e_keys Enter
e2e_wait "Deleting graph HA10W.GVR..."
[ ! -e "$E2E_DIR/GRAPHS/HA10W.GVR" ] || e2e_fail "HA10W.GVR is still there"
[ -f "$E2E_DIR/GRAPHS/HA10W.GSR" ] || e2e_fail "HA10W.GSR went too"
e2e_keys Enter
e2e_wait_gone "Deleting graph"
e2e_wait "HA10W.GSR"
e2e_screen | grep -qF "HA10W.GVR" && e2e_fail "the deleted graph is still listed"
e2e_keys Escape
e2e_wait "Select option >"

# Back to the main menu.
e2e_keys 6 Enter
e2e_wait "ONLINE: Main Menu"
exit 0
