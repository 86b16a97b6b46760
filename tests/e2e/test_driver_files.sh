#!/usr/bin/env bash
# Driver file maintenance in a terminal: from the main menu into VELA-6, a new
# brand and a model on the staged sample disk, a search by Fs and the saved
# search list.
source "$VELA_E2E_LIB"
e2e_setup
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
e2e_keys 4 Enter
e2e_wait "ONLINE: Driver File Maintenance"
e2e_wait "15. RETURN to MAIN MENU"

# The sample disk has three brands; the new one gets FILE4.
e2e_keys 2 Enter
e2e_wait "Enter New Brand Name (20 Chrs max):"
e2e_type "Testmark"
e2e_keys Enter
e2e_wait "Brand name, TESTMARK is stored on file disk as FILE4"
e2e_keys Escape
e2e_wait "Select option >"

# A model for it: Fs 33, Qts .4, the rest empty.
e2e_keys 6 Enter
e2e_wait "Enter DATA number or press ENTER to continue."
e2e_type "4"
e2e_keys Enter
e2e_wait "MODEL"
e2e_type "tm-8"
e2e_keys Enter
e2e_type "33"
e2e_keys Enter
e2e_type ".4"
e2e_keys Enter
for _ in $(seq 16); do
  e2e_keys Enter
  sleep 0.05
done
e2e_wait "Press ENTER to add another Model, ESCAPE to Driver File Maintenance Menu"
e2e_keys Escape
e2e_wait "Select option >"

# Search by parameter: Fs from 30 to 40 on the screen, then save the list.
e2e_keys 1 0 Enter
e2e_wait "ONLINE: Search Models by Parameters"
e2e_keys Space
e2e_wait "SELECTED-->"
e2e_keys Enter
e2e_wait "Upper Search Limit"
e2e_type "40"
e2e_keys Enter
e2e_type "30"
e2e_keys Enter
e2e_wait "Print to (S)creen or (P)rinter? (S/P):"
e2e_type "S"
e2e_keys Enter
e2e_wait "Total models found:"
e2e_wait "TESTMARK            TM-8"
e2e_keys Enter
e2e_wait "Save Driver List to a file? (Y/N)"
e2e_type "y"
e2e_keys Enter
for _ in $(seq 50); do
  [ -s "$E2E_DIR/DRIVERS/SORTLIST.INF" ] && break
  sleep 0.1
done
list="$E2E_DIR/DRIVERS/SORTLIST.DAT"
[ -f "$list" ] || e2e_fail "no SORTLIST.DAT"
grep -qF '"TESTMARK            ","TM-8                "' "$list" || e2e_fail "the new model is not in the list"
size=$(stat -c %s "$list")
lines=$(grep -c '' "$list")
[ "$size" -eq $((lines * 47)) ] || e2e_fail "SORTLIST.DAT lines are not 47 bytes ($size bytes, $lines lines)"
grep -qF '"Fs from  30 to  40 Hertz"' "$E2E_DIR/DRIVERS/SORTLIST.INF" || e2e_fail "SORTLIST.INF criteria"

# Back to the main menu.
e2e_keys Escape
e2e_wait "Select option >"
e2e_keys 1 5 Enter
e2e_wait "ONLINE: Main Menu"
exit 0
