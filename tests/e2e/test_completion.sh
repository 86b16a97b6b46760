#!/usr/bin/env bash
# Shell completion as a user gets it: bash with bash-completion and zsh with
# compinit, each in tmux with the files of completion/, complete vela's
# commands, options, option values ("--name value" and "--name=value"),
# operand words and the names of files and folders.
source "$VELA_E2E_LIB"
e2e_setup
completion=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../completion" && pwd)
[ -f /usr/share/bash-completion/bash_completion ] || e2e_fail "bash-completion is not installed"
command -v zsh >/dev/null || e2e_fail "zsh is not installed"

# Types a fresh line, presses Tab (twice for a list) and waits for the text.
complete_line() {
  local typed=$1 expected=$2 tabs=${3:-1}
  e2e_keys C-u C-l
  e2e_wait_gone "vela"
  e2e_type "$typed"
  e2e_keys Tab
  [ "$tabs" = 2 ] && { sleep 0.2; e2e_keys Tab; }
  e2e_wait "$expected"
}

# The cases both shells answer the same way (their listings differ only in
# spacing, so a listed candidate is looked for alone).
common_cases() {
  complete_line "vela re" "vela response"
  complete_line "vela cu" "vela curves"
  complete_line "vela curves ba" "vela curves bandpass"
  complete_line "vela d" "vela drivers"
  complete_line "vela response sealed --fo" "vela response sealed --format"
  complete_line "vela response sealed --format t" "vela response sealed --format table"
  complete_line "vela response sealed --scale=3" "vela response sealed --scale=35"
  complete_line "vela drivers ex" "vela drivers export"
  complete_line "vela drivers list --location DR" "vela drivers list --location DRIVERS/"
  complete_line "vela graph GRAPHS/HA10W.GV" "vela graph GRAPHS/HA10W.GVR"
}

e2e_start "env PATH=$VELA_BIN_DIR:$PATH PS1='bash\$ ' bash --norc --noprofile -i"
e2e_wait "bash\$"
e2e_type "source /usr/share/bash-completion/bash_completion; source $completion/vela.bash"
e2e_keys Enter
common_cases
complete_line "vela response sealed --format " "table" 2
e2e_row 2 | grep -qE '^csv +table *$' || e2e_fail "bash did not list csv and table"
complete_line "vela graph GRAPHS/" "HA10W.GVR" 2
e2e_tmux kill-server

E2E_SOCKET="vela-e2e-$$-zsh"
e2e_start "env PATH=$VELA_BIN_DIR:$PATH zsh -f -i"
e2e_type "fpath=($completion \$fpath); autoload -Uz compinit; compinit -u; PS1='zsh%% '"
e2e_keys Enter
e2e_wait "zsh%"
common_cases
complete_line "vela response sealed --format " "table"
e2e_row 2 | grep -qE '^csv +table *$' || e2e_fail "zsh did not list csv and table"
# Descriptions from the help texts beside the candidates.
complete_line "vela drivers " "makes an empty driver data disk in an existing folder"
exit 0
