#!/usr/bin/env bash
# The terminal backend: a too small window, SIGTERM, and a start without a terminal.
source "$VELA_E2E_LIB"
e2e_setup

# Without a terminal: one clear line on standard error and a non-zero exit.
set +e
msg=$(cd "$E2E_DIR" && ./VELA-2 </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -ne 0 ] || e2e_fail "started without a terminal and exited 0"
[ "$(wc -l <<<"$msg")" -eq 1 ] || e2e_fail "expected one line, got: $msg"
grep -q "needs a terminal" <<<"$msg" || e2e_fail "unclear message: $msg"

e2e_start_shell
e2e_wait 'vela-shell$'
e2e_type './VELA-2; echo "exit=$?"'
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"

# A window smaller than 80x25 shows a message until it is enlarged again.
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait "80 columns by 25 rows"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait "ONLINE: Main Menu"
e2e_wait "7.  Quit"
e2e_wait_gone "80 columns by 25 rows"

# SIGTERM ends the program and gives the terminal back.
pid=$(pgrep -f -n "^./VELA-2$" || true)
[ -n "$pid" ] || e2e_fail "no VELA-2 process"
kill -TERM "$pid"
e2e_wait "exit=143"
e2e_wait_gone "ONLINE: Main Menu"
e2e_type 'stty -a | grep -o -- "-\?icanon" ; echo done-$((2+3))'
e2e_keys Enter
e2e_wait "done-5"
e2e_screen | grep -qx -- "-icanon" && e2e_fail "terminal left in raw mode"
e2e_screen | grep -qx -- "icanon" || e2e_fail "stty output missing"
exit 0
