#!/usr/bin/env bash
# The vela tool as whole processes:
#  - import of 10,000 and of 100,000 models (100 brands) from CSV into an
#    empty driver data disk and into a disk of 100,000 models (the same 100
#    brands, so that every brand's model file changes), each beside the
#    durable floor in the same round: bench/durable_copy writing the files
#    that import writes (its new model files and directory, or its changed
#    model files) into an empty folder, each file's data sent to the disk as
#    it is written, syncing them all, then the folder (the names it copies
#    are on its command line before it is timed).
#    The rounds alternate which of the two runs first;
#  - export of 100,000 models to a CSV file, beside cat of the disk's files
#    into one file;
#  - vela response for one vented design with its power column.
# Every round's disks and folders are made before the timed runs, so that
# no run follows the removal of the files of the one before (ext4 passes
# over inodes freed in the last minute when it allocates new ones).
# Medians and best of the rounds are given, with the import's time as a
# multiple of the floor's.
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

# CSV of n models in brands of n / 100, with values of the usual precision;
# model numbers start with $2.
make_csv() {
  awk -v n="$1" -v prefix="$2" 'BEGIN {
    print "brand,model,fs,qts,qes,qms,vas,sd,re,vd,xmax,pe,le,ref_eff,ebp,note_1,note_2,note_3,note_4,comments"
    per = n / 100
    for (i = 0; i < n; i++) {
      b = int(i / per)
      printf "BRAND %d,%s%06d,%.1f,%.3f,%.3f,%.2f,%.1f,%.4f,%.1f,%.1f,%.1f,%d,%.2f,%.2f,%.1f,,,,,Bench model %d\n",
        b, prefix, i, 20 + i % 80, 0.2 + (i % 50) / 100, 0.25 + (i % 40) / 100, 2 + (i % 30) / 10, 10 + i % 200,
        0.01 + (i % 90) / 1000, 4 + i % 5, 50 + i % 300, 2 + i % 15, 50 + i % 500, 0.2 + (i % 20) / 10,
        0.2 + (i % 30) / 100, 40 + i % 100, i
    }
  }'
}
make_csv 10000 MODEL- >"$work/m10k.csv"
make_csv 100000 MODEL- >"$work/m100k.csv"
make_csv 100000 OLD- >"$work/old100k.csv"
mkdir "$work/big"
"$vela" drivers init --location "$work/big"
"$vela" drivers import "$work/old100k.csv" --location "$work/big" >/dev/null

# The four imports: name, CSV, starting disk (empty or big).
cases="e10k:m10k:empty e100k:m100k:empty b10k:m10k:big b100k:m100k:big"
# What each floor writes: the files its import writes, taken from a disk the
# import made (all of them into an empty disk; the model files into the
# big one, whose directory does not change).
for c in $cases; do
  IFS=: read -r name csv start <<<"$c"
  mkdir "$work/result_$name"
  if [ "$start" = empty ]; then "$vela" drivers init --location "$work/result_$name"
  else cp -a "$work/big/." "$work/result_$name/"; fi
  "$vela" drivers import "$work/$csv.csv" --location "$work/result_$name" >/dev/null
  if [ "$start" = empty ]; then (cd "$work/result_$name" && ls) >"$work/names_$name"
  else (cd "$work/result_$name" && ls | grep -v '^BRAND.DAT$') >"$work/names_$name"; fi
done

source "$root/bench/timing.sh"

for ((i = 0; i < rounds; i++)); do
  for c in $cases; do
    IFS=: read -r name csv start <<<"$c"
    mkdir -p "$work/$i/$name" "$work/$i/floor_$name"
    if [ "$start" = empty ]; then "$vela" drivers init --location "$work/$i/$name"
    else cp -a "$work/big/." "$work/$i/$name/"; fi
  done
done
sync

for name in export cat_out response; do : >"$work/$name.us"; done
for c in $cases; do IFS=: read -r name _ _ <<<"$c"; : >"$work/$name.us"; : >"$work/floor_$name.us"; done
for ((i = 0; i < rounds; i++)); do
  for c in $cases; do
    IFS=: read -r name csv start <<<"$c"
    import="'$vela' drivers import '$work/$csv.csv' --location '$work/$i/$name' >/dev/null"
    floor="'$durable_copy' '$work/result_$name' '$work/$i/floor_$name' $(tr '\n' ' ' <"$work/names_$name")"
    if (( i % 2 == 0 )); then
      time_us "$import" >>"$work/$name.us"
      time_us "$floor" >>"$work/floor_$name.us"
    else
      time_us "$floor" >>"$work/floor_$name.us"
      time_us "$import" >>"$work/$name.us"
    fi
  done
  rm -f "$work/out.csv" "$work/out.bin"
  time_us "'$vela' drivers export --location '$work/big' >'$work/out.csv'" >>"$work/export.us"
  time_us "cat '$work'/big/* >'$work/out.bin'" >>"$work/cat_out.us"
  time_us "'$vela' response vented --fs 30 --qts .4 --vas 100 --vb 50 --fb 30 --ql 7 --power --qes .45 --vd 200 --pe 100 >/dev/null" >>"$work/response.us"
done

ms() { bc -l <<<"$1/1000"; }
report() {  # name, label, baseline name, baseline label
  local m b
  m=$(median <"$work/$1.us"); b=$(best <"$work/$1.us")
  if [ -n "${3:-}" ]; then
    local cm cb
    cm=$(median <"$work/$3.us"); cb=$(best <"$work/$3.us")
    printf '%-44s median %7.1f ms (%.2fx %s %.1f ms)   best %7.1f ms (%.2fx %.1f ms)\n' "$2" \
      "$(ms "$m")" "$(bc -l <<<"$m/$cm")" "$4" "$(ms "$cm")" "$(ms "$b")" "$(bc -l <<<"$b/$cb")" "$(ms "$cb")"
  else
    printf '%-44s median %7.1f ms   best %7.1f ms\n' "$2" "$(ms "$m")" "$(ms "$b")"
  fi
}
echo "rounds: $rounds; the 100,000-model disk $(cat "$work"/big/* | wc -c) bytes"
report e10k "import 10,000 models into an empty disk" floor_e10k floor
report e100k "import 100,000 models into an empty disk" floor_e100k floor
report b10k "import 10,000 models into 100,000" floor_b10k floor
report b100k "import 100,000 models into 100,000" floor_b100k floor
for c in $cases; do
  IFS=: read -r name _ _ <<<"$c"
  printf '  floor %-6s: %3d files, %9d bytes, median %7.1f ms\n' "$name" "$(wc -l <"$work/names_$name")" \
    "$(cd "$work/result_$name" && cat $(cat "$work/names_$name") | wc -c)" "$(ms "$(median <"$work/floor_$name.us")")"
done
report export "export 100,000 models" cat_out cat
report response "response, one vented design" ""
