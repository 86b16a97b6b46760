#!/usr/bin/env bash
# vela curves --show on a real terminal: the chart in the character form,
# its labels as text, cursor right to the next curve, q to end with status
# 0; and the charts' absence said plainly by a build without cairo.
source "$VELA_E2E_LIB"
e2e_setup
vela="$VELA_BIN_DIR/vela"
cd "$E2E_DIR"

design="vented --fs 30 --qes .45 --qms 3.6 --vas 100 --re 6 --sd .05 --xmax 5 --pe 100 --vb 50 --fb 30 --port-diameter 100"
if ! "$vela" curves $design --png probe.png 2>err.txt; then
  grep -qxF "vela: this vela was built without cairo: --png and --show draw no charts" err.txt \
    || e2e_fail "$(cat err.txt)"
  echo "vela built without cairo: its refusal checked, the terminal chart skipped"
  exit 77
fi

e2e_start "sh -c '$vela curves $design --show impedance; echo \$? >show.status'"
e2e_wait_row 1 "^Impedance \(ohm\)  Vented box, Vb 50 L, Fb 30 Hz"
e2e_wait_row 25 "^Left/Right: other curves \(1 of 9\)   q: end"
e2e_wait_row 24 "Hz 10 .* 100 .* 1k"
e2e_keys Right
e2e_wait_row 1 "^SPL at 1 m \(dB\)  Vented box"
e2e_wait_row 25 "\(2 of 9\)"
e2e_keys Left
e2e_wait_row 1 "^Impedance \(ohm\)"
e2e_keys q
for _ in $(seq 100); do [ -s show.status ] && break; sleep 0.05; done
[ "$(cat show.status 2>/dev/null)" = 0 ] || e2e_fail "vela curves --show ended with '$(cat show.status 2>/dev/null)'"
