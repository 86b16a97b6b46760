#!/usr/bin/env bash
# The first page of the brand and model lists of VELA-6 and of VELA-3's
# driver selection, real programs in a pseudo-terminal (needs python3): the
# time from the key to the first page and the peak memory then, on the
# largest directory and the largest model file the reader takes, beside a
# small disk in the same run. With OTHER_BIN_DIR (the bin folder of another
# build, for example one of an older commit) both builds run in every round.
# Usage: bench/paging_benchmark.sh [BUILD_DIR] [ROUNDS] [OTHER_BIN_DIR]   (default: build, 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
cmake --build "$build" --target large_disk vela-stage VELA-3 VELA-6 -j2 >/dev/null
python3 "$root/bench/paging_benchmark.py" "$build" "$rounds" ${3:+"$3"}
