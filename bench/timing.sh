# Timing helpers the benchmark scripts source: a shell command's time in
# microseconds, and the median and the best of a column of them.
now_us() { echo $(( $(date +%s%N) / 1000 )); }
time_us() {
  local start end
  start=$(now_us)
  eval "$1"
  end=$(now_us)
  echo $(( end - start ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { sort -n | head -1; }
