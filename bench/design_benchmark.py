#!/usr/bin/env python3
"""The design program's graph screen through the terminal backend, in a
pseudo-terminal of 80 x 25 with the graphics screen in the character form:

 - from the last answer (N to the boost filter question) to the whole curve
   on the screen: wall time, CPU time of the program, and the bytes sent to
   the terminal for the plot (the curve, its prompt and the read-out);
 - bytes sent for each read-out move (F2) once round all its places;
 - idle CPU, wake-ups and bytes per second at the dialogue's first question
   with the read-out live.

Targets: the curve complete in under 0.2 s CPU and under 24 KB; a read-out
move under 300 bytes; idle under 1 % of one core.

Usage: bench/design_benchmark.py BUILD_DIR [ROUNDS] [IDLE_SECONDS]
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
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
idle_seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
bin_dir = os.path.join(build, "bin")
stage = tempfile.mkdtemp(prefix="vela-design-bench-")
subprocess.run([os.path.join(bin_dir, "vela-stage"), stage, bin_dir], check=True, stdout=subprocess.DEVNULL)

ENTER, UP, F2 = "\r", "\x1bOA", "\x1bOQ"  # the keypad transmit mode of xterm


def settle(p, quiet=0.2, timeout=10.0):
    """Reads until the program has written nothing for `quiet` seconds;
    returns the time its last output arrived. Only the cells that change
    are sent, so a new text is not always there whole to wait for; the
    cursor mark blinks twice a second, well after a quiet stretch of 0.2 s."""
    start = last = time.monotonic()
    size = len(p.output)
    while time.monotonic() - last < quiet:
        if time.monotonic() - start > timeout:
            raise TimeoutError("the program kept writing")
        p.pump(0.002)
        if len(p.output) != size:
            size, last = len(p.output), time.monotonic()
    return last


def answer(p, keys):
    """Types keys once the field is ready and waits for the screen to settle."""
    time.sleep(0.25)  # a field discards keys typed before it is ready
    p.send(keys)
    settle(p)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


p = PtyProgram(["./VELA-3"], stage, env={"VELA_GRAPHICS": "text"})
p.expect("Select option")
answer(p, "2" + ENTER)
answer(p, "1" + ENTER)
answer(p, "E" + ENTER)
answer(p, "30" + ENTER)
answer(p, ".4" + ENTER)
answer(p, "100" + ENTER)
answer(p, "50" + ENTER)
answer(p, "30" + ENTER)
answer(p, "7" + ENTER)

walls, cpus, sizes = [], [], []
for r in range(rounds):
    time.sleep(0.25)
    mark, cpu0, t0 = len(p.output), p.cpu_ns(), time.monotonic()
    p.send("N" + ENTER)
    t1 = settle(p)
    cpu1 = p.cpu_ns()
    if b"Cursor (Use F1-F4):" not in p.output[mark:] and r == 0:
        raise RuntimeError("no read-out after the curve")
    walls.append(t1 - t0)
    cpus.append((cpu1 - cpu0) / 1e9)
    sizes.append(len(p.output) - mark)
    if r + 1 < rounds:  # cursor up to the filter question, and the curve again over the first
        answer(p, UP)
print(f"curve, last answer to the save question ({rounds} plots, character form):")
print(f"  wall median {median(walls) * 1000:7.1f} ms   worst {max(walls) * 1000:7.1f} ms")
print(f"  CPU  median {median(cpus) * 1000:7.1f} ms   worst {max(cpus) * 1000:7.1f} ms   (target < 200 ms)")
print(f"  bytes median {median(sizes):6d}      worst {max(sizes):6d}        (target < 24576)")

# Idle at the save question with the read-out live.
idle = p.idle_figures(idle_seconds)
print(f"idle at the save question over {idle_seconds:.0f} s: CPU {idle['cpu_percent']:.3f} % of one core"
      f"   wake-ups {idle['wakeups_per_s']:.1f}/s   {idle['bytes_per_s']:.1f} bytes/s   (target < 1 %)")

# Read-out moves: F2 once round every index, 1 to 133, each move's bytes
# counted on its own (a blink of the cursor mark falling into one adds 4).
per_move = []
for _ in range(133):
    mark = len(p.output)
    p.send(F2)
    settle(p, quiet=0.03)
    per_move.append(len(p.output) - mark)
print(f"read-out move (F2), {len(per_move)} moves: median {median(per_move)} bytes   worst {max(per_move)}"
      f"   (target < 300)")
p.close()
shutil.rmtree(stage)
