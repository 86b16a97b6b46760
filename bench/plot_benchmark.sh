#!/usr/bin/env bash
# Plotting of a response curve on the design program's graph screen, run
# headless: the program's calculation step from the last answer to the whole
# curve drawn (135 points computed, stored, drawn as line segments, the
# keyboard polled after each) with its read-out. Target: under 0.2 s CPU per
# curve. bench/design_benchmark.py measures the same through the terminal.
# Usage: bench/plot_benchmark.sh [BUILD_DIR] [ROUNDS]   (default: build, 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-200}
cmake --build "$build" --target plot_bench -j2 >/dev/null
"$build/bench/plot_bench" "$rounds"
