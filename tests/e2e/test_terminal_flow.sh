#!/usr/bin/env bash
# Keys taken before drawing, and output held back until the terminal has
# taken the last update: the programs in a pseudo-terminal whose other end
# terminal_flow.py plays.
source "$VELA_E2E_LIB"
command -v python3 >/dev/null || e2e_fail "python3 is not installed"
[ -n "${VELA_BIN_DIR:-}" ] || e2e_fail "VELA_BIN_DIR is not set"
exec python3 "$(dirname "${BASH_SOURCE[0]}")/terminal_flow.py" "$VELA_BIN_DIR"
