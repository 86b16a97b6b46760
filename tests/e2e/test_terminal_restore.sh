#!/usr/bin/env bash
# The terminal is given back however a program dies: each fatal signal leaves
# the terminal in its normal modes with the cursor shown and the normal
# screen back, and the exit status tells the signal. A program whose terminal
# goes away without a hang-up signal ends at once instead of spinning.
source "$VELA_E2E_LIB"
e2e_setup

# Whether a process runs (a zombie waiting to be reaped has ended).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

program_pid() { pgrep -P "$(e2e_pane_pid)" -x VELA-2 || true; }
pane_flag() { e2e_tmux display-message -p -t "$E2E_SESSION" "#{$1}"; }

for sig in SEGV ABRT BUS FPE ILL; do
  number=$(kill -l "$sig")
  E2E_SOCKET="vela-e2e-$$-$sig"  # a fresh server for each round
  # A plain shell, so that nothing but the program sets the terminal's modes.
  e2e_start "sh -c 'ulimit -c 0; ./VELA-2; echo \"status=\$?\"; stty -a | tr \" ;\" \"\n\n\" | grep -E \"^-?(icanon|echo)\$\" | tr \"\n\" \" \"; echo; echo done; sleep 60'"
  e2e_wait "ONLINE: Main Menu"
  [ "$(pane_flag alternate_on)" = 1 ] || e2e_fail "$sig: the program runs outside the alternate screen"
  pid=$(program_pid)
  [ -n "$pid" ] || e2e_fail "$sig: no VELA-2 process"
  kill -"$sig" "$pid"
  e2e_wait "done"
  [ "$(pane_flag alternate_on)" = 0 ] || e2e_fail "$sig: the alternate screen is still on"
  e2e_screen | grep -qx "icanon echo *" || e2e_fail "$sig: terminal modes left: $(e2e_screen | grep -E 'icanon')"
  [ "$(pane_flag cursor_flag)" = 1 ] || e2e_fail "$sig: the cursor is still hidden"
  e2e_screen | grep -qx "status=$((128 + number))" || e2e_fail "$sig: exit status is not that of the signal"
  e2e_tmux kill-server 2>/dev/null || true
done

# A program in a session of its own gets no hang-up signal when its pane is
# closed; the end of its input ends it.
rm -f "$E2E_DIR/vela.pid"
E2E_SOCKET="vela-e2e-$$-lost"
e2e_start "sh -c 'setsid sh -c \"echo \\\$\\\$ >vela.pid; exec ./VELA-2\"; sleep 60'"
e2e_wait "ONLINE: Main Menu"
pid=$(cat "$E2E_DIR/vela.pid")
running "$pid" || e2e_fail "no VELA-2 process"
e2e_tmux kill-server
start=$(date +%s%N)
while running "$pid" && [ $(( $(date +%s%N) - start )) -lt 1000000000 ]; do sleep 0.05; done
if running "$pid"; then
  cpu=$(ps -o %cpu= -p "$pid" || true)
  kill -KILL "$pid"
  e2e_fail "the program kept running after its terminal went away (cpu ${cpu}%)"
fi
exit 0
