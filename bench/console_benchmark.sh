#!/usr/bin/env bash
# Console figures of the real programs in tmux at 80x25:
#  - CPU used by VELA-2 idle at its menu for 10 s,
#  - bytes sent to the terminal per second at the idle menu (the clock ticking)
#    and per character typed in a field,
#  - hand-over time from one program to the next (exec, configuration read,
#    first screen).
# Usage: bench/console_benchmark.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export VELA_BIN_DIR=$build/bin
export VELA_E2E_LIB=$root/tests/e2e/lib.sh
source "$VELA_E2E_LIB"
e2e_setup
out=$E2E_DIR/pty-bytes
hz=$(getconf CLK_TCK)

e2e_start ./VELA-2
e2e_wait "ONLINE: Main Menu"
pid=$(e2e_pane_pid)
sleep 1
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
: >"$out"
e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >> $out"
t0=$(cpu_ticks); s0=$(date +%s.%N)
sleep 10
t1=$(cpu_ticks); s1=$(date +%s.%N)
idle_bytes=$(stat -c %s "$out")
e2e_tmux pipe-pane -t "$E2E_SESSION"
calc() { awk "BEGIN { print $1 }"; }
wall=$(calc "$s1 - $s0")
cpu_pct=$(calc "($t1 - $t0) / $hz / $wall * 100")
printf 'idle main menu: CPU %.2f %% of one core over %.1f s\n' "$cpu_pct" "$wall"
printf 'idle main menu: %.0f bytes/s to the terminal\n' "$(calc "$idle_bytes / $wall")"

# Bytes per typed character: type into the menu field (3 characters at most,
# then Backspace them again), the clock running meanwhile is included.
: >"$out"
e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >> $out"
s0=$(date +%s.%N)
for i in $(seq 20); do
  e2e_type 9
  e2e_keys BSpace
  sleep 0.05
done
sleep 0.2
s1=$(date +%s.%N)
e2e_tmux pipe-pane -t "$E2E_SESSION"
typed_bytes=$(stat -c %s "$out")
wall=$(calc "$s1 - $s0")
per_key=$(calc "($typed_bytes - $idle_bytes / 10 * $wall) / 40")
printf 'typing: %.1f bytes per key (clock share removed)\n' "$per_key"

# Hand-over: entry 7 starts a copy of the main menu in place of the quit
# program; the time runs from the Enter to the new program's first screen
# (the exec is seen in the process's name, the first screen when "Loading..."
# has been cleared away).
cp "$E2E_DIR/VELA-2" "$E2E_DIR/VELA-9"
e2e_type 7
start=$(date +%s%N)
e2e_keys Enter
deadline=$((SECONDS + 10))
until tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q VELA-9; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no hand-over"
done
until ! e2e_screen | grep -qF "Loading..." && e2e_screen | grep -qF "ONLINE: Main Menu"; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no first screen"
done
end=$(date +%s%N)
printf 'hand-over VELA-2 -> VELA-2: %d ms (measured through tmux, which adds a few ms)\n' $(((end - start) / 1000000))
