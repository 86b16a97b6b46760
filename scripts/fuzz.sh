#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (address and undefined-behaviour
# sanitizers) and runs each one for a set time, several at once. Each target
# starts from its seeds in fuzz/corpus/<name> and from what earlier runs of
# this build found (kept in BUILD/fuzz-corpus/<name>). A crash, a leak, a
# broken property or an input that takes too long fails the run; the input is
# kept in BUILD/fuzz-runs/<name>/ and its log is shown.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (default: 60 seconds, all)
#   VELA_FUZZ_BUILD   build folder (default: build-fuzz)
#   VELA_FUZZ_JOBS    targets run at once (default: the processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${VELA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${VELA_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

command -v clang++ >/dev/null || { echo "clang++ is missing: bash scripts/install-deps.sh --fuzz" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DVELA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs" >/dev/null

# Readable stack traces when the symbolizer is there.
for symbolizer in /usr/lib/llvm-*/bin/llvm-symbolizer; do
  [ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
done
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets write their inputs to files: a folder in memory is much
# faster, and one of this run's own is removed with whatever a crash left.
scratch_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
TMPDIR=$(mktemp -d "$scratch_base/vela-fuzz-run.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

run_one() {
  local name=$1 work=$build/fuzz-runs/$1 corpus=$build/fuzz-corpus/$1
  rm -rf "$work"
  mkdir -p "$work" "$corpus"
  (cd "$work" && "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$name" >"$work/log" 2>&1)
}

declare -A pids=()
failed=()
for name in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$name" ] || { echo "no fuzz target: $name" >&2; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
  pids[$name]=$!
done
for name in "${targets[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-runs/$name/log" | grep -o '[0-9]*$' || echo '?')
    printf '%-16s ok   %10s inputs in %ss\n' "$name" "$runs" "$seconds"
  else
    printf '%-16s FAILED\n' "$name"
    failed+=("$name")
  fi
done
for name in "${failed[@]}"; do
  echo "---- $name: $build/fuzz-runs/$name/log"
  grep -v '^#[0-9]' "$build/fuzz-runs/$name/log" | tail -n 40
  ls "$build/fuzz-runs/$name" | grep -E '^(crash|leak|timeout|oom)-' || true
done
[ ${#failed[@]} -eq 0 ]
