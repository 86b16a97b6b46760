#!/usr/bin/env bash
# The crossover program in a terminal: reached from main menu entry 2, a
# 6 dB/octave design with its values and schematic, and back to the main menu.
source "$VELA_E2E_LIB"
export LC_ALL=C.UTF-8  # columns of the captured screen count characters, not bytes
# Columns FIRST to LAST of a screen row, trailing blanks removed.
columns() {
  local text
  text=$(e2e_row "$1")
  text=${text:$(($2 - 1)):$(($3 - $2 + 1))}
  echo "${text%"${text##*[! ]}"}"
}
# Waits until the field at column 67 of a row shows the editor's cursor
# mark: keys typed before a field begins are thrown away.
wait_field() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -le $deadline ]; do
    [ "$(columns "$1" 67 67)" = "_" ] && return 0
    sleep 0.05
  done
  e2e_fail "the field on row $1 never became active"
}
e2e_setup
[ -x "$E2E_DIR/VELA-4" ] || e2e_fail "VELA-4 was not staged"
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"

e2e_keys 2 Enter
e2e_wait "ONLINE: Crossover Design Menu"
e2e_wait "ESCAPE: Main Menu"
screen=$(e2e_screen)
grep -qF "1.  Filter Network Design" <<<"$screen" || e2e_fail "entry 1 missing"
grep -qF "4.  RETURN to MAIN MENU" <<<"$screen" || e2e_fail "entry 4 missing"
grep -qF "To select: type a number from 1 to 4 and press ENTER (◄──┘) key" <<<"$screen" \
  || e2e_fail "select help line"

e2e_keys 1 Enter
e2e_wait "ONLINE: Filter Network Design"
e2e_keys 1 Enter
e2e_wait "ONLINE: 6 dB/octave Filter"
e2e_wait "ESCAPE: Filter Network Design Menu"
[ "$(columns 5 1 34)" = "(+)──────────(C1)────────────(+) │" ] || e2e_fail "high-pass rail"
[ "$(columns 2 34 34)" = "┬" ] || e2e_fail "separator on the rule"
[ "$(columns 3 1 32)" = "       HIGH PASS SECTION" ] || e2e_fail "high-pass banner"

wait_field 3
e2e_type 8
e2e_keys Enter
wait_field 4
e2e_type 3000
e2e_keys Enter
e2e_wait "6.625"
[ "$(columns 6 49 80)" = "High-Pass C1 (uF)│ 6.625" ] || e2e_fail "C1 row"
[ "$(columns 7 50 80)" = "Low-Pass L1 (mH)│ .424" ] || e2e_fail "L1 row"

# No re-targeting, no recalculation: back through the menus to the main menu.
wait_field 9
e2e_keys n Enter
wait_field 13
e2e_keys n Enter
e2e_wait "ONLINE: Filter Network Design"
e2e_keys 6 Enter
e2e_wait "ONLINE: Crossover Design Menu"
e2e_keys 4 Enter
e2e_wait "ONLINE: Main Menu"
e2e_pane_dead && e2e_fail "the main menu ended"
exit 0
