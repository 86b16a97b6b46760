# Shared functions of the end-to-end tests: the real programs in tmux at 80x25.
# A test script sources this file, then calls e2e_setup, e2e_start, e2e_keys,
# e2e_wait and the rest; e2e_finish runs on every exit.
set -euo pipefail

E2E_SOCKET="vela-e2e-$$"
E2E_SESSION="vela"
E2E_DIR=""

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_DIR" ] && e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_screen >&2 || true
    echo "--------------" >&2
  fi
  exit 1
}

e2e_finish() {
  e2e_tmux kill-server 2>/dev/null || true
  if [ -n "$E2E_DIR" ]; then rm -rf "$E2E_DIR"; fi
  E2E_DIR=""
}
trap e2e_finish EXIT

# Stages a fresh program directory with the built programs.
e2e_setup() {
  command -v tmux >/dev/null || e2e_fail "tmux is not installed"
  [ -n "${VELA_BIN_DIR:-}" ] || e2e_fail "VELA_BIN_DIR is not set"
  E2E_DIR=$(mktemp -d /tmp/vela-e2e-XXXXXX)
  "$VELA_BIN_DIR/vela-stage" "$E2E_DIR" "$VELA_BIN_DIR" || e2e_fail "staging failed"
}

# Starts a program (or any shell command) in a detached 80x25 tmux session in
# the program directory. The pane stays after the program ends so that its
# exit status and last screen can be read.
e2e_start() {
  local program=$1
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $program"
  e2e_tmux set-option -t "$E2E_SESSION" -g escape-time 0 >/dev/null
  e2e_tmux set-option -t "$E2E_SESSION" -g remain-on-exit on >/dev/null
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25 2>/dev/null || true
}

# Starts an interactive shell in the program directory, for tests that look at
# the terminal after the suite ends.
e2e_start_shell() {
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='vela-shell\$ ' bash --norc --noprofile -i"
  e2e_tmux set-option -t "$E2E_SESSION" -g escape-time 0 >/dev/null
  e2e_tmux set-option -t "$E2E_SESSION" -g remain-on-exit on >/dev/null
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# Types literal text.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"; }

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

# The screen with colour escapes, for colour checks.
e2e_screen_colors() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }

# Waits until the screen shows the fixed text.
e2e_wait() {
  local text=$1 seconds=${2:-10}
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -le $deadline ]; do
    if e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "the screen never showed: $text"
}

# Waits until the screen no longer shows the fixed text.
e2e_wait_gone() {
  local text=$1 seconds=${2:-10}
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -le $deadline ]; do
    if ! e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "the screen kept showing: $text"
}

# Waits until row n of the screen matches an extended regular expression.
e2e_wait_row() {
  local row=$1 pattern=$2 seconds=${3:-10}
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -le $deadline ]; do
    if e2e_row "$row" 2>/dev/null | grep -qE -- "$pattern"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "row $row never matched: $pattern"
}

# At the design program's "save response graph?" question: saves the graph
# under a name and waits for the question that follows.
e2e_save_response_graph() {
  e2e_type "Y"
  e2e_keys Enter
  e2e_wait "Enter graph name (use DOS protocol):"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait "Do you wish to do a displacement limited plot? (Y/N)"
}

# Row n (1-25) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# Exit status of the program once the pane has died, or empty while it runs.
e2e_exit_status() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_dead_status}'; }

e2e_pane_dead() { [ "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_dead}')" = 1 ]; }

# Pid of the program in the pane.
e2e_pane_pid() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}'; }
