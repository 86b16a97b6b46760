#!/usr/bin/env bash
# The build of a machine set up for make run only (no GoogleTest, none of
# vela's optional libraries): vela is still built and installed, vela start
# works, and an output that needs a missing library says so in one line.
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
  -DVELA_PNG=OFF >"$dir/configure.log"
grep -qF "vela: PNG pictures (vela graph --png) left out" "$dir/configure.log" || fail "the configure step does not say what is left out"
cmake --build "$dir/build" -j "${JOBS:-$(nproc)}" >"$dir/build.log" 2>&1 || {
  cat "$dir/build.log"
  fail "the build failed"
}
cmake --install "$dir/build" --prefix "$dir/prefix" >/dev/null
vela=$dir/prefix/bin/vela
[ -x "$vela" ] || fail "bin/vela was not installed"
[ -f "$dir/prefix/share/man/man1/vela.1.gz" ] || fail "the manual page was not installed"
"$vela" --version >/dev/null || fail "vela --version failed"

status=0
message=$("$vela" graph "$dir/build/stage/GRAPHS/HA10W.GSR" --png "$dir/out.png" 2>&1) || status=$?
[ "$status" = 1 ] || fail "vela graph --png without libpng ended with status $status"
[[ $message == "vela: --png: this vela was built without PNG output"* ]] || fail "vela graph --png said: $message"
[ "$(printf '%s\n' "$message" | wc -l)" = 1 ] || fail "more than one line: $message"
[ ! -e "$dir/out.png" ] || fail "a PNG file was written"

XDG_DATA_HOME=$dir/xdg "$vela" start --prepare-only >/dev/null || fail "vela start --prepare-only failed"
[ "$(readlink "$dir/xdg/vela/VELA-1")" = "$dir/prefix/libexec/vela/VELA-1" ] || fail "vela start did not link the programs"
echo "check-minimal-build: vela built, installed and working without its optional libraries"
