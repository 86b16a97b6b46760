#!/usr/bin/env bash
# The terminal backend: colours on 8- and 256-colour terminals, blinking, a
# too small window, SIGTERM and SIGHUP, and a start without a usable terminal.
source "$VELA_E2E_LIB"
e2e_setup
cat >"$E2E_DIR/VELA-3" <<'SH'
#!/bin/sh
exec sleep 30
SH
chmod +x "$E2E_DIR/VELA-3"   # keeps the screen as the hand-over left it

# The process id of the program running in the shell of the pane.
program_pid() { pgrep -P "$(e2e_pane_pid)" -x "$1" || true; }

# Without a terminal: one clear line on standard error and a non-zero exit.
set +e
msg=$(cd "$E2E_DIR" && ./VELA-2 </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -ne 0 ] || e2e_fail "started without a terminal and exited 0"
[ "$(wc -l <<<"$msg")" -eq 1 ] || e2e_fail "expected one line, got: $msg"
grep -q "needs a terminal" <<<"$msg" || e2e_fail "unclear message: $msg"

# A terminal type that is unknown or cannot place text: one clear line.
set +e
msg=$(cd "$E2E_DIR" && TERM=dumb timeout 5 script -qec ./VELA-2 /dev/null </dev/null 2>&1)
set -e
grep -q 'TERM="dumb" is unknown or cannot place text' <<<"$msg" || e2e_fail "TERM=dumb: $msg"

e2e_start_shell
e2e_wait 'vela-shell$'

# The configured bright white on blue: bold on an 8-colour terminal, the
# bright colour itself on a 256-colour one; the Loading... text blinks.
for term in xterm xterm-256color; do
  e2e_type "TERM=$term ./VELA-2"
  e2e_keys Enter
  e2e_wait "ONLINE: Main Menu"
  row1=$(e2e_screen_colors | sed -n 1p)
  case $term in
    xterm) bright=$'\e[1m\e[37m\e[44mONLINE' ;;
    *) bright=$'\e[97m\e[44mONLINE' ;;
  esac
  grep -qF -- "$bright" <<<"$row1" || e2e_fail "$term: status line colours: $(cat -v <<<"$row1")"
  e2e_keys 1 Enter
  e2e_wait "Loading..."
  e2e_screen_colors | sed -n 1p | grep -qF -- $'\e[5mLoading...' || e2e_fail "$term: Loading... does not blink"
  kill -TERM "$(program_pid sleep)"
  e2e_wait 'vela-shell$'
  e2e_keys C-l
  e2e_wait_gone "ONLINE: Main Menu"
done

e2e_type './VELA-2; echo "exit=$?"'
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"

# A window smaller than 80x25 shows a message until it is enlarged again;
# keys typed meanwhile do nothing (5 would end on the error screen).
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait "80 columns by 25 rows"
e2e_keys 5 Enter
sleep 0.3
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait "ONLINE: Main Menu"
e2e_wait "7.  Quit"
e2e_wait_gone "80 columns by 25 rows"
e2e_row 19 | grep -qE '^Select option > ?_? *$' || e2e_fail "keys typed in the small window acted"

# SIGTERM ends the program and gives the terminal back.
pid=$(program_pid VELA-2)
[ -n "$pid" ] || e2e_fail "no VELA-2 process"
kill -TERM "$pid"
e2e_wait "exit=143"
e2e_wait_gone "ONLINE: Main Menu"

# So does SIGHUP.
e2e_type './VELA-2; echo "hup-exit=$?"'
e2e_keys Enter
e2e_wait "ONLINE: Main Menu"
kill -HUP "$(program_pid VELA-2)"
e2e_wait "hup-exit=129"
e2e_type 'stty -a | grep -o -- "-\?icanon" ; echo done-$((2+3))'
e2e_keys Enter
e2e_wait "done-5"
e2e_screen | grep -qx -- "-icanon" && e2e_fail "terminal left in raw mode"
e2e_screen | grep -qx -- "icanon" || e2e_fail "stty output missing"
exit 0
