#!/usr/bin/env bash
# Console figures of the real programs through the terminal backend in a
# pseudo-terminal, beside a bare ncurses program: idle CPU, wake-ups and
# bytes per second at each kind of prompt, bytes per typed character, the
# hand-over time. Needs python3.
# Usage: bench/console_benchmark.sh [BUILD_DIR] [SECONDS] [ROUNDS] [hand-over]
#        (default: build, 10 s, 15 rounds of the hand-over; "hand-over": only it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target bare_console -j2 >/dev/null
exec python3 "$root/bench/console_benchmark.py" "$build" "${2:-10}" "${3:-15}" ${4:+"$4"}
