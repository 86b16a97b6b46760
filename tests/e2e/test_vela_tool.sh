#!/usr/bin/env bash
# The built vela tool: a graph saved by the design program shown on the
# terminal and written as a PNG, the response table, the driver data disk
# exported and imported again, and what scripts rely on (statuses, stderr).
source "$VELA_E2E_LIB"
e2e_setup
vela="$VELA_BIN_DIR/vela"
cd "$E2E_DIR"

# A vented design saved as BOX1 by the design program.
e2e_start ./VELA-3
e2e_wait "ONLINE: Vented/Sealed System Design"
e2e_keys 2 Enter
e2e_wait "ONLINE: Vented System Design"
e2e_keys 1 Enter
e2e_wait "DATA:(E)nter, (D)ata disk or (S)ort file? (E/D/S)"
for k in E 30 .4 100 50 30 7 N; do
  e2e_type "$k"
  e2e_keys Enter
  sleep 0.05
done
e2e_wait "Do you wish to save response graph? (Y/N)"
e2e_save_response_graph BOX1
[ -f GRAPHS/BOX1.GVR ] || e2e_fail "the design program saved no graph"

# On the terminal, in a window of its own: the graph's text reads as text;
# q ends it with status 0 (kept in a file by the shell after it, as tmux
# does not always keep the status of a pane).
e2e_tmux new-window -t "$E2E_SESSION" -c "$E2E_DIR" \
  "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c '$vela graph GRAPHS/BOX1.GVR; echo \$? >view.status'"
e2e_wait "ONLINE: Vented/14 dB Graph"
e2e_wait "Hertz: 100"
e2e_keys q
for _ in $(seq 100); do [ -s view.status ] && break; sleep 0.05; done
[ "$(cat view.status 2>/dev/null)" = 0 ] || e2e_fail "vela graph ended with '$(cat view.status 2>/dev/null)'"

# As a PNG at scale 2: the signature and a 1280 x 960 header (the screen's
# 4:3), or 1280 x 400 with square pixels.
"$vela" graph GRAPHS/BOX1.GVR --png box1.png --scale 2 || e2e_fail "PNG not written"
[ "$(head -c 8 box1.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || e2e_fail "no PNG signature"
[ "$(od -An -tu1 -j16 -N8 box1.png | tr -s ' ')" = " 0 0 5 0 0 0 3 192" ] || e2e_fail "PNG is not 1280 x 960"
"$vela" graph GRAPHS/BOX1.GVR --png square.png --scale 2 --square || e2e_fail "square PNG not written"
[ "$(od -An -tu1 -j16 -N8 square.png | tr -s ' ')" = " 0 0 5 0 0 0 1 144" ] || e2e_fail "PNG is not 1280 x 400"
# The same picture through standard output for -, and no file called -.
"$vela" graph GRAPHS/BOX1.GVR -o - --scale 2 >piped.png || e2e_fail "PNG not written to standard output"
cmp -s box1.png piped.png || e2e_fail "the PNG on standard output differs"
[ ! -e ./- ] || e2e_fail "a file called - was written"

# A damaged graph: one line on stderr naming the file, status 1, no PNG.
head -c 3000 GRAPHS/BOX1.GVR >CUT.GVR
set +e
"$vela" graph CUT.GVR --png cut.png 2>err.txt
status=$?
set -e
[ $status = 1 ] || e2e_fail "damaged graph gave status $status"
[ "$(wc -l <err.txt)" = 1 ] && grep -qF "vela: CUT.GVR: not a graph image file" err.txt || e2e_fail "$(cat err.txt)"
[ ! -e cut.png ] || e2e_fail "a PNG was left for a damaged graph"

# The response table: a header and 135 rows; a value out of range is status 2.
[ "$("$vela" response vented --fs 30 --qts .4 --vas 100 --vb 50 --fb 30 --ql 7 | wc -l)" = 136 ] \
  || e2e_fail "the response table is not 136 lines"
set +e
"$vela" response vented --fs 30 --qts .4 --vas 100 --vb 50 --fb 30 --ql 0.01 >out.txt 2>err.txt
status=$?
set -e
[ $status = 2 ] && [ ! -s out.txt ] || e2e_fail "QL out of range gave status $status"
grep -qxF "vela: --ql 0.01: out of range, from 0.1 to 100000" err.txt || e2e_fail "$(cat err.txt)"

# The sample driver data disk exported and imported into a fresh disk.
"$vela" drivers export --location DRIVERS >drivers.csv
mkdir FRESH
"$vela" drivers init --location FRESH
"$vela" drivers import drivers.csv --location FRESH >/dev/null
for f in DRIVERS/*; do
  cmp -s "$f" "FRESH/$(basename "$f")" || e2e_fail "$(basename "$f") differs after the round trip"
done

# Every subcommand lists its options.
"$vela" response --help | grep -qF -- "--filter-q Q" || e2e_fail "response --help"
"$vela" graph --help | grep -qF -- "--scale N" || e2e_fail "graph --help"
"$vela" drivers --help | grep -qF -- "--replace" || e2e_fail "drivers --help"
"$vela" start --help | grep -qF -- "--dir DIR" || e2e_fail "start --help"
"$vela" drivers export -h | grep -qF -- "-o, --output FILE" || e2e_fail "drivers export -h"
# Without an action: one line on standard error, status 2.
set +e
"$vela" drivers >out.txt 2>err.txt
status=$?
set -e
[ $status = 2 ] && [ ! -s out.txt ] && [ "$(wc -l <err.txt)" = 1 ] || e2e_fail "vela drivers gave status $status"
exit 0
