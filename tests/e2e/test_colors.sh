#!/usr/bin/env bash
# The terminal shows each screen in its own colours although only the
# screen's own pair is the terminal's default: the main menu in the staged
# bright white on blue with its reverse tag, the error screen in the neutral
# light grey on black with its reverse tag.
source "$VELA_E2E_LIB"

# Waits until the row shows the text in the colours given.
expect_colors() {
  local row=$1 colors=$2 what=$3 line deadline=$((SECONDS + 10))
  while [ $SECONDS -le $deadline ]; do
    line=$(e2e_screen_colors | sed -n "${row}p")
    if grep -qF -- "$colors" <<<"$line"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "$what: $(cat -v <<<"$line")"
}

e2e_setup
mv "$E2E_DIR/VELA-4" "$E2E_DIR/VELA-4.off"  # entry 2 then ends on the error screen
e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
expect_colors 1 $'\e[97m\e[44mONLINE: Main Menu' "main menu status line"
expect_colors 1 $'\e[34m\e[47m VELA ' "main menu tag in reverse video"
expect_colors 4 $'\e[97m1.  Sealed/Vented System Design' "main menu entry"
sleep 0.3
e2e_keys 2 Enter
e2e_wait "ERROR CODE: 53."
expect_colors 1 $'\e[37m\e[40mONLINE: Error Control' "error screen status line"
expect_colors 1 $'\e[30m\e[47m VELA ' "error screen tag in reverse video"
expect_colors 9 $'\e[37mERROR CODE: 53.' "error screen message"
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"
expect_colors 1 $'\e[97m\e[44mONLINE: Main Menu' "main menu after the error screen"
exit 0
