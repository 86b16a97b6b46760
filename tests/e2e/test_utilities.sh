#!/usr/bin/env bash
# The utilities in a terminal: main menu entry 3 starts VELA-5, one
# calculator is worked, and leaving the Utilities Menu brings the main menu back.
source "$VELA_E2E_LIB"
export LC_ALL=C.UTF-8  # columns of a row counted in characters, not bytes

# The text of a row from column 52, where the calculators' fields begin.
field_text() {
  local line
  line=$(e2e_row "$1")
  printf '%s' "${line:51}"
}

# Types a value into the field at column 52 of a row, waits until it shows
# there (a field discards keys typed before it is ready) and presses Enter.
enter_value() {
  local row=$1 text=$2 deadline=$((SECONDS + 10))
  e2e_type "$text"
  while [ $SECONDS -le $deadline ]; do
    [[ "$(field_text "$row")" == "$text"* ]] && break
    sleep 0.1
  done
  [[ "$(field_text "$row")" == "$text"* ]] || e2e_fail "row $row never showed $text"
  e2e_keys Enter
  sleep 0.2
}

e2e_setup
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
sleep 0.2
e2e_keys 3 Enter
e2e_wait "ONLINE: Utilities Menu"
screen=$(e2e_screen)
grep -qF "ESCAPE: Main Menu" <<<"$screen" || e2e_fail "escape text of the Utilities Menu"
grep -qF "9.  Approximate Optimum Box Info" <<<"$screen" || e2e_fail "option 9 missing"
grep -qF "To select: type a number from 1 to 10 and press ENTER (◄──┘) key" <<<"$screen" \
  || e2e_fail "select help line"

sleep 0.2
e2e_keys 3 Enter
e2e_wait "ONLINE: SPL From Ref Eff"
e2e_wait "ESCAPE: Utilities Menu"
[ "$(e2e_row 4)" = "$(printf '%22s' '') ENTER FOLLOWING PARAMETERS║" ] || e2e_fail "parameter heading"
sleep 0.2
enter_value 6 1
enter_value 8 2
e2e_wait "1 Watt/1 meter SPL (dB)║"
deadline=$((SECONDS + 10))
until [ "$(field_text 15)" = " 92.09" ]; do
  [ $SECONDS -le $deadline ] || e2e_fail "the level 92.09 was not shown at row 15, column 52"
  sleep 0.1
done

# N goes back to the Utilities Menu, option 10 to the main menu.
e2e_keys n Enter
e2e_wait "ONLINE: Utilities Menu"
sleep 0.2
e2e_keys 1 0 Enter
e2e_wait "ONLINE: Main Menu"
e2e_wait "1.  Sealed/Vented System Design"
exit 0
