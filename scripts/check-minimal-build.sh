#!/usr/bin/env bash
# The build of a machine set up for make run only (no GoogleTest, no cairo):
# vela is still built and installed, vela start works, its PNG pictures are
# written, and the charts, which need cairo, say so in one line.
# Everything happens in a temporary folder, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "check-minimal-build: FAIL: $*" >&2
  exit 1
}
dir=$(mktemp -d /tmp/vela-minimal-XXXXXX)
trap 'rm -rf "$dir"' EXIT

cmake -S . -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DVELA_CAIRO=OFF >"$dir/configure.log"
grep -q "vela: the charts of vela curves .* left out" "$dir/configure.log" ||
  fail "the configure step does not say that the charts are left out"
cmake --build "$dir/build" -j "${JOBS:-$(nproc)}" >"$dir/build.log" 2>&1 || {
  cat "$dir/build.log"
  fail "the build failed"
}
cmake --install "$dir/build" --prefix "$dir/prefix" >/dev/null
vela=$dir/prefix/bin/vela
[ -x "$vela" ] || fail "bin/vela was not installed"
[ -f "$dir/prefix/share/man/man1/vela.1.gz" ] || fail "the manual page was not installed"
"$vela" --version >/dev/null || fail "vela --version failed"

# Each output that needs a missing library: one line, status 1, nothing written.
refused() {
  local expected=$1 status=0 message
  shift
  message=$("$@" 2>&1) || status=$?
  [ "$status" = 1 ] || fail "$* ended with status $status"
  [[ $message == "$expected"* ]] || fail "$* said: $message"
  [ "$(printf '%s\n' "$message" | wc -l)" = 1 ] || fail "$* said more than one line: $message"
}
"$vela" graph "$dir/build/stage/GRAPHS/HA10W.GSR" --png "$dir/out.png" || fail "vela graph --png failed"
[ "$(head -c 4 "$dir/out.png" | tail -c 3)" = PNG ] || fail "vela graph --png wrote no PNG file"
refused "vela: this vela was built without cairo" "$vela" curves sealed --fs 30 --qes .45 --qms 3.6 --vas 100 --re 6 \
  --vb 50 --png "$dir/chart.png"
[ ! -e "$dir/chart.png" ] || fail "a chart was written"

XDG_DATA_HOME=$dir/xdg "$vela" start --prepare-only >/dev/null || fail "vela start --prepare-only failed"
[ "$(readlink "$dir/xdg/vela/VELA-1")" = "$dir/prefix/libexec/vela/VELA-1" ] || fail "vela start did not link the programs"
echo "check-minimal-build: vela built, installed and working without cairo"
