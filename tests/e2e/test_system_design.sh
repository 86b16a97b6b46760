#!/usr/bin/env bash
# System design in a terminal: from the main menu into VELA-3, a vented box
# on the 14 dB scale for a driver of the sample driver data disk, the curve
# and its read-out, the graph saved, a displacement-limited plot, and back to
# the main menu with the driver kept in VELA-DA4; graph file maintenance then
# lists BOX1.GVR and shows it as it was saved.
source "$VELA_E2E_LIB"
e2e_setup
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
e2e_keys 1 Enter
e2e_wait "ONLINE: Vented/Sealed System Design"
e2e_keys 2 Enter
e2e_wait "ONLINE: Vented System Design"
e2e_keys 1 Enter
e2e_wait "ONLINE: Vented/14 dB Graph"
e2e_wait "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)"

# The driver: the first brand of the data disk, its second model.
e2e_type "D"
e2e_keys Enter
e2e_wait "Select Brand Name"
e2e_wait "HALVARD ACOUSTICS"
e2e_wait "Enter DATA number or press ENTER to continue."
e2e_type "1"
e2e_keys Enter
e2e_wait "Select Model Number"
e2e_wait "HA-10W"
e2e_type "2"
e2e_keys Enter
e2e_wait "Enter Box Volume, Vb (L)   VB4="
e2e_wait "HA-10W"
e2e_row 8 | grep -qE '^Fs \(Hz\): 26 ' || e2e_fail "Fs of the model is not in the panel"

# The box: Vb 60 L at 30 Hz, QL 7, no filter.
e2e_type "60"
e2e_keys Enter
e2e_wait "Enter Box Tuning Freq, Fb (hertz)   FB4="
e2e_type "30"
e2e_keys Enter
e2e_wait "Enter Box Losses, QL"
e2e_type "7"
e2e_keys Enter
e2e_wait "Do You Wish to Use An Auxilary boost filter? (Y/N)"
e2e_type "N"
e2e_keys Enter
e2e_wait "Do you wish to save response graph? (Y/N)"
e2e_wait_row 19 '^ +Q:NONE'
e2e_wait_row 22 '^  Hertz: 100 '

# F4 moves the read-out ten steps right.
e2e_keys F4
e2e_wait_row 22 '^  Hertz: 141 '
e2e_wait_row 23 '^     dB:( |-)[0-9.]+ '

# Saved as BOX1.
e2e_save_response_graph BOX1
graph="$E2E_DIR/GRAPHS/BOX1.GVR"
[ -f "$graph" ] || e2e_fail "GRAPHS/BOX1.GVR was not written"
[ "$(stat -c %s "$graph")" = 16391 ] || e2e_fail "BOX1.GVR is $(stat -c %s "$graph") bytes"

# The displacement-limited plot with the model's Qes, Vd and Pe.
e2e_type "Y"
e2e_keys Enter
e2e_wait "ONLINE: Displacement-limited graph"
e2e_wait "Enter Driver Electrical Q, QES"
e2e_keys Enter
e2e_wait "Enter Driver Total Volume Displacement, Vd (ccm)"
e2e_keys Enter
e2e_wait "Enter Driver Thermal Power Rating, Pe (Watts)"
e2e_keys Enter
e2e_wait "Do you wish to save displace-limited graph? (Y/N)"
e2e_wait_row 25 '^  Watts: [0-9.]+ '
[ -f "$E2E_DIR/TEMP.GPH" ] || e2e_fail "the response graph was not put aside"

# No save, no other plot, no response plot: back to the system design menu,
# then to the main menu.
e2e_type "N"
e2e_keys Enter
e2e_wait "Do another displacement limited plot? (Y/N)"
e2e_type "N"
e2e_keys Enter
e2e_wait "Do you wish to do a response plot? (Y/N)"
e2e_type "N"
e2e_keys Enter
e2e_wait "ONLINE: Vented/Sealed System Design"
e2e_keys 3 Enter
e2e_wait "ONLINE: Main Menu"
head -c 40 "$E2E_DIR/VELA-DA4" | grep -qF "HALVARD ACOUSTICS   HA-10W" || e2e_fail "VELA-DA4 does not hold the driver"

# The saved graph in graph file maintenance: listed, and shown with the panel,
# the read-out moved to 141 Hz and the name question it was saved under.
e2e_keys 5 Enter
e2e_wait "ONLINE: Graph File Maintenance"
e2e_keys 1 Enter
e2e_wait "ONLINE: List Graphs"
e2e_wait "BOX1.GVR"
e2e_keys Enter
e2e_wait "Select option >"
e2e_keys 2 Enter
e2e_wait "Enter DATA number or press ENTER to continue"
n=$(e2e_screen | sed -nE 's/^ ([0-9]+) +BOX1\.GVR$/\1/p')
[ -n "$n" ] || e2e_fail "BOX1.GVR is not in the view list"
e2e_type "$n"
e2e_keys Enter
e2e_wait "ONLINE: Vented/14 dB Graph"
e2e_wait "HA-10W"
e2e_wait_row 15 '^     QL:7 '
e2e_wait_row 22 '^  Hertz: 141 '
exit 0
