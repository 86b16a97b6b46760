#!/usr/bin/env bash
# The vela tool as whole processes:
#  - import of 10,000 models (100 brands) from CSV into an empty driver data
#    disk, beside cat of the same CSV bytes into a file on the same disk, and
#    beside two floors of a durable import: that cat with its copy synced,
#    and bench/durable_copy writing the import's 100 model files and
#    directory into an empty folder, each file synced (8 at once) as the
#    import syncs them, with no reading, checking or naming;
#  - export of 100,000 models (100 brands of 1,000) to a CSV file, beside cat
#    of the disk's files into one file;
#  - vela response for one vented design with its power column.
# Every round's empty disks and folders are made before the timed runs, so
# that no run follows the removal of the files of the one before (ext4
# passes over inodes freed in the last minute when it allocates new ones).
# Medians and best of the rounds are given, with the tool's time as a
# multiple of cat's.
# Usage: bench/cli_benchmark.sh [BUILD_DIR] [ROUNDS]   (default: build, 9)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-9}
cmake --build "$build" --target vela durable_copy -j2 >/dev/null
vela=$(cd "$build" && pwd)/bin/vela
durable_copy=$(cd "$build" && pwd)/bench/durable_copy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CSV of n models in brands of n / 100, with values of the usual precision.
make_csv() {
  awk -v n="$1" 'BEGIN {
    print "brand,model,fs,qts,qes,qms,vas,sd,re,vd,xmax,pe,le,ref_eff,ebp,note_1,note_2,note_3,note_4,comments"
    per = n / 100
    for (i = 0; i < n; i++) {
      b = int(i / per)
      printf "BRAND %d,MODEL-%06d,%.1f,%.3f,%.3f,%.2f,%.1f,%.4f,%.1f,%.1f,%.1f,%d,%.2f,%.2f,%.1f,,,,,Bench model %d\n",
        b, i, 20 + i % 80, 0.2 + (i % 50) / 100, 0.25 + (i % 40) / 100, 2 + (i % 30) / 10, 10 + i % 200,
        0.01 + (i % 90) / 1000, 4 + i % 5, 50 + i % 300, 2 + i % 15, 50 + i % 500, 0.2 + (i % 20) / 10,
        0.2 + (i % 30) / 100, 40 + i % 100, i
    }
  }'
}
make_csv 10000 >"$work/m10k.csv"
make_csv 100000 >"$work/m100k.csv"
mkdir "$work/big"
"$vela" drivers init --location "$work/big"
"$vela" drivers import "$work/m100k.csv" --location "$work/big" >/dev/null

source "$root/bench/timing.sh"

# Microseconds of processor time (user and system) a command takes: the
# time it works, not the time it waits for the disk.
cpu_us() {
  local TIMEFORMAT='%3U %3S'
  { time eval "$1" 2>/dev/null; } 2>"$work/cpu.txt"
  awk '{ printf "%d\n", ($1 + $2) * 1000000 }' "$work/cpu.txt"
}

# The disks and folders of every round, empty.
for ((i = 0; i < rounds; i++)); do
  for d in import import_cpu; do
    mkdir -p "$work/$i/$d"
    "$vela" drivers init --location "$work/$i/$d"
  done
  mkdir -p "$work/$i/cat" "$work/$i/cat_sync" "$work/$i/floor" "$work/$i/floor_cpu"
done
# What the floor copies: the disk one import makes.
mkdir "$work/imported"
"$vela" drivers init --location "$work/imported"
"$vela" drivers import "$work/m10k.csv" --location "$work/imported" >/dev/null
sync

names="import cat_in cat_sync floor export cat_out response import_cpu cat_in_cpu floor_cpu"
for name in $names; do : >"$work/$name.us"; done
for ((i = 0; i < rounds; i++)); do
  time_us "'$vela' drivers import '$work/m10k.csv' --location '$work/$i/import' >/dev/null" >>"$work/import.us"
  time_us "cat '$work/m10k.csv' >'$work/$i/cat/copy'" >>"$work/cat_in.us"
  time_us "cat '$work/m10k.csv' >'$work/$i/cat_sync/copy' && sync '$work/$i/cat_sync/copy'" >>"$work/cat_sync.us"
  time_us "'$durable_copy' '$work/imported' '$work/$i/floor'" >>"$work/floor.us"
  cpu_us "'$vela' drivers import '$work/m10k.csv' --location '$work/$i/import_cpu' >/dev/null" >>"$work/import_cpu.us"
  cpu_us "'$durable_copy' '$work/imported' '$work/$i/floor_cpu'" >>"$work/floor_cpu.us"
  rm -f "$work/$i/cat/copy"
  cpu_us "cat '$work/m10k.csv' >'$work/$i/cat/copy'" >>"$work/cat_in_cpu.us"
  rm -f "$work/out.csv" "$work/out.bin"
  time_us "'$vela' drivers export --location '$work/big' >'$work/out.csv'" >>"$work/export.us"
  time_us "cat '$work'/big/* >'$work/out.bin'" >>"$work/cat_out.us"
  time_us "'$vela' response vented --fs 30 --qts .4 --vas 100 --vb 50 --fb 30 --ql 7 --power --qes .45 --vd 200 --pe 100 >/dev/null" >>"$work/response.us"
done

report() {  # name, label, baseline name
  local m b
  m=$(median <"$work/$1.us"); b=$(best <"$work/$1.us")
  if [ -n "${3:-}" ]; then
    local cm cb
    cm=$(median <"$work/$3.us"); cb=$(best <"$work/$3.us")
    printf '%-38s median %7.1f ms (%.1fx cat %.1f ms)   best %7.1f ms (%.1fx cat %.1f ms)\n' "$2" \
      "$(bc -l <<<"$m/1000")" "$(bc -l <<<"$m/$cm")" "$(bc -l <<<"$cm/1000")" \
      "$(bc -l <<<"$b/1000")" "$(bc -l <<<"$b/$cb")" "$(bc -l <<<"$cb/1000")"
  else
    printf '%-38s median %7.1f ms   best %7.1f ms\n' "$2" "$(bc -l <<<"$m/1000")" "$(bc -l <<<"$b/1000")"
  fi
}
echo "rounds: $rounds; CSV $(stat -c %s "$work/m10k.csv") and $(stat -c %s "$work/out.csv") bytes; disk $(cat "$work"/big/* | wc -c) bytes"
report import "import 10,000 models (empty disk)" cat_in
report cat_sync "  floor: cat, the copy synced" cat_in
report floor "  floor: the 100 files written durably" cat_in
for cpu in "import_cpu:import, processor time" "floor_cpu:  floor: the 100 files, processor time"; do
  printf '%-38s median %7.1f ms (%.1fx cat %.1f ms)\n' \
    "${cpu#*:}" "$(bc -l <<<"$(median <"$work/${cpu%%:*}.us")/1000")" \
    "$(bc -l <<<"$(median <"$work/${cpu%%:*}.us")/$(median <"$work/cat_in_cpu.us")")" \
    "$(bc -l <<<"$(median <"$work/cat_in_cpu.us")/1000")"
done
report export "export 100,000 models" cat_out
report response "response, one vented design" ""
