#!/usr/bin/env python3
"""Console figures of the real programs through the terminal backend in a
pseudo-terminal, side by side with a bare ncurses program of the same look:

 - idle CPU, wake-ups and bytes per second at each kind of prompt (the main
   menu's clock field, a numeric field, the start-up date entry, an error
   screen, the quit screen, a paging stop), over SECONDS each;
 - bytes sent per typed character in a field;
 - the hand-over time from one program to the next, beside a bare exec.

Usage: bench/console_benchmark.py BUILD_DIR [SECONDS] [ROUNDS] [hand-over]
       (ROUNDS of the hand-over, 15 by default; "hand-over" measures only it)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyrun import PtyProgram  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
only_hand_over = len(sys.argv) > 4 and sys.argv[4] == "hand-over"
bin_dir = os.path.join(build, "bin")
stage = tempfile.mkdtemp(prefix="vela-bench-")
subprocess.run([os.path.join(bin_dir, "vela-stage"), stage, bin_dir], check=True, stdout=subprocess.DEVNULL)

ESC, ENTER, SPACE = "\x1b", "\r", " "


def prompt(argv, steps):
    """Starts a program, plays (keys, text to wait for) steps, returns it."""
    p = PtyProgram(argv, stage)
    for keys, wait in steps:
        if keys:
            time.sleep(0.3)  # a field discards keys typed before it is ready
            p.send(keys)
        if wait:
            p.expect(wait)
    return p


def row(name, figures):
    print(f"{name:<28} CPU {figures['cpu_percent']:6.3f} %   wake-ups {figures['wakeups_per_s']:6.1f}/s"
          f"   {figures['bytes_per_s']:7.1f} bytes/s")


bare = os.path.join(build, "bench", "bare_console")
scenarios = [
    ("bare ncurses (baseline)", [bare], [(None, "ONLINE")]),
    ("main menu (clock field)", ["./VELA-2"], [(None, "Select option")]),
    ("numeric field", ["./VELA-5"], [(None, "Utilities Menu"), ("3" + ENTER, "ENTER FOLLOWING")]),
    ("start-up date entry", ["./VELA-1"], [(None, "SPACE"), (SPACE, "Enter Date")]),
    ("error screen", ["./VELA-2"], [(None, "Select option"), ("2" + ENTER, "ERROR CODE")]),
    ("quit screen", ["./VELA-9"], [(None, "QUIT")]),
    ("paging stop", ["./VELA-6"], [(None, "Select option"), ("1" + ENTER, "NORDLICHT")]),
]
if only_hand_over:
    scenarios = []
else:
    print(f"idle figures over {seconds:.0f} s each, through a pseudo-terminal of 80 x 25:")
for name, argv, steps in scenarios:
    if name == "error screen":  # a program that is not there ends on the error screen
        os.rename(os.path.join(stage, "VELA-4"), os.path.join(stage, "VELA-4.off"))
    p = prompt(argv, steps)
    row(name, p.idle_figures(seconds))
    p.close()
    if name == "error screen":
        os.rename(os.path.join(stage, "VELA-4.off"), os.path.join(stage, "VELA-4"))


def typing(argv, steps, label):
    p = prompt(argv, steps)
    p.pump(1.0)
    idle = p.idle_figures(2.0)["bytes_per_s"]
    start, t0 = len(p.output), time.monotonic()
    keys = 0
    for _ in range(10):
        for k in "1234" + "\x7f" * 4:
            p.send(k)
            keys += 1
            p.pump(0.03)
    p.pump(0.3)
    wall = time.monotonic() - t0
    per_key = (len(p.output) - start - idle * wall) / keys
    print(f"{label:<28} {per_key:6.1f} bytes per typed character (idle share removed)")
    p.close()


if not only_hand_over:
    typing([bare], [(None, "ONLINE")], "bare ncurses (baseline)")
    typing(["./VELA-5"], [(None, "Utilities Menu"), ("3" + ENTER, "ENTER FOLLOWING")], "numeric field")

# Hand-over: main menu entry 7 starts the quit program; timed from the Enter
# to the quit screen's first text. Beside it two baselines, timed the same
# way from the Enter of the bare ncurses program, which gives the terminal
# back and starts by exec: the bare exec, a program that only writes the
# text (the floor of any hand-over), and the bare ncurses program itself,
# starting as it does and showing the text on its screen. The rounds
# alternate, so that all three meet the same load of the machine.
def hand_over_ms(argv, before_enter):
    p = prompt(argv, [(None, "Select option")])
    time.sleep(0.3)
    if before_enter:
        p.send(before_enter)
        time.sleep(0.1)
    mark = len(p.output)
    t0 = time.monotonic()
    p.send(ENTER)
    t1 = p.expect("Version Number", since=mark)
    p.close()
    return (t1 - t0) * 1000


def median(values):
    return sorted(values)[len(values) // 2]


suite, bare_exec, bare_curses = [], [], []
for _ in range(rounds):
    suite.append(hand_over_ms(["./VELA-2"], "7"))
    bare_exec.append(hand_over_ms([bare, "--exec-bare"], None))
    bare_curses.append(hand_over_ms([bare, "--exec"], None))
print(f"hand-over VELA-2 -> VELA-9: median {median(suite):.1f} ms ({rounds} rounds);"
      f" bare exec: {median(bare_exec):.1f} ms ({median(suite) / median(bare_exec):.1f} x);"
      f" bare ncurses program by exec: {median(bare_curses):.1f} ms ({median(suite) / median(bare_curses):.1f} x)")
shutil.rmtree(stage)
