#!/usr/bin/env bash
# vela curves as whole processes, each beside the tool's own start-up
# (vela --help) and vela response of one design in the same run:
#  - the table of 1,000 frequencies with every column, to /dev/null;
#  - the PNG of four charts (SPL, excursion, impedance, port air speed) of
#    the 135 frequencies, and the PNG of one chart.
# Medians and best of the rounds.
# Usage: bench/curves_benchmark.sh [BUILD_DIR] [ROUNDS]   (default: build, 21)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-21}
cmake --build "$build" --target vela -j2 >/dev/null
vela=$(cd "$build" && pwd)/bin/vela

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$vela" curves sealed --fs 30 --qes .45 --qms 3.6 --vas 100 --re 6 --vb 50 --png "$work/probe.png" 2>/dev/null; then
  echo "this vela draws no charts (built without cairo): only the table is timed"
  charts=no
else
  charts=yes
fi

design="vented --fs 30 --qes .45 --qms 3.6 --vas 100 --re 6 --sd .05 --xmax 5 --pe 100 --le 1 --vb 50 --fb 30 --port-diameter 100 --ql 7 --qp 50"
source "$root/bench/timing.sh"

names="start response table four one"
for name in $names; do : >"$work/$name.us"; done
for ((i = 0; i < rounds; i++)); do
  time_us "'$vela' --help >/dev/null" >>"$work/start.us"
  time_us "'$vela' response vented --fs 30 --qts .4 --vas 100 --vb 50 --fb 30 --ql 7 >/dev/null" >>"$work/response.us"
  time_us "'$vela' curves $design --from 10 --to 1000 --points 1000 >'$work/table.csv'" >>"$work/table.us"
  if [ $charts = yes ]; then
    time_us "'$vela' curves $design --png '$work/four.png' --plot spl,excursion,impedance,port_velocity" >>"$work/four.us"
    time_us "'$vela' curves $design --png '$work/one.png' --plot spl" >>"$work/one.us"
  fi
done

report() {  # name, label
  [ -s "$work/$1.us" ] || return 0
  printf '%-52s median %6.1f ms   best %6.1f ms\n' "$2" \
    "$(bc -l <<<"$(median <"$work/$1.us")/1000")" "$(bc -l <<<"$(best <"$work/$1.us")/1000")"
}
echo "rounds: $rounds; table $(($(wc -l <"$work/table.csv") - 1)) rows of $(head -1 "$work/table.csv" | tr ',' '\n' | wc -l) columns"
report start "baseline: vela --help"
report response "baseline: vela response, one vented design"
report table "curves, 1,000 frequencies, every column"
report four "curves --png, four charts"
report one "curves --png, one chart"
