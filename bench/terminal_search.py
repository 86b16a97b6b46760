#!/usr/bin/env python3
"""The parameter search of the real VELA-6 through the terminal backend in a
pseudo-terminal, beside `cat` of the same files in the same run.

The disk folder must hold what `search_bench make` writes (the configuration,
the note descriptions, DRIVERS). Each round starts VELA-6, selects Fs and Qts
with their ranges, sends the report to the printer (a file in the folder)
and times from the Enter that starts the search to the totals on the screen.
The CPU time of the program over the same stretch is read from the
scheduler. A last round presses Escape right after the start and times how
soon the search stops.

Usage: bench/terminal_search.py DISK_DIR VELA-6 [ROUNDS]
"""
import glob
import re
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyrun import PtyProgram  # noqa: E402

disk, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
shutil.copy(program, os.path.join(disk, "VELA-6"))
files = [os.path.join(disk, "DRIVERS", "BRAND.DAT")] + sorted(glob.glob(os.path.join(disk, "DRIVERS", "FILE*")))
DOWN = "\x1bOB"  # cursor down as an xterm in keypad mode sends it


def start_search():
    """VELA-6 at the output choice of a search; returns the program."""
    p = PtyProgram(["./VELA-6"], disk)
    p.expect("Select option")
    # A field throws away keys typed before it is ready: one answer at a time.
    for keys in ["10\r", " ", DOWN, " ", "\r", "32\r", "28\r", ".38\r", ".3\r", "p"]:
        time.sleep(0.25)
        p.send(keys)
    time.sleep(0.25)
    return p


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


walls, cpus, reads = [], [], []
for _ in range(rounds):
    t0 = time.monotonic()
    with open(os.devnull, "wb") as null:
        subprocess.run(["cat", *files], stdout=null, check=True)
    reads.append(time.monotonic() - t0)
    p = start_search()
    mark, c0 = len(p.output), p.cpu_ns()
    t0 = time.monotonic()
    p.send("\r")
    t1 = p.expect("models found:", timeout=60, since=mark)
    cpus.append((p.cpu_ns() - c0) / 1e9)
    walls.append(t1 - t0)
    p.close()

p = start_search()
mark = len(p.output)
p.send("\r")
time.sleep(0.01)
t0 = time.monotonic()
p.send("\x1b")
t1 = p.expect("models found:", timeout=60, since=mark)
stopped_ms = (t1 - t0) * 1000
p.pump(0.2)
searched = re.search(rb"models searched: *([0-9]+)", bytes(p.output[mark:]))
p.close()

read_ms, wall_ms, cpu_ms = median(reads) * 1000, median(walls) * 1000, median(cpus) * 1000
size = sum(os.path.getsize(f) for f in files)
print(f"data: {len(files)} files, {size} bytes")
print(f"plain read (cat):                     {read_ms:8.1f} ms")
print(f"search in the terminal, to the totals: {wall_ms:8.1f} ms  ({wall_ms / read_ms:.2f} x the read)")
print(f"  CPU time of VELA-6 meanwhile:        {cpu_ms:8.1f} ms")
print(f"Escape 10 ms into the search: totals {stopped_ms:.1f} ms after the key,"
      f" {searched.group(1).decode() if searched else '?'} models searched")
print(f"(medians of {rounds} rounds; the report goes to the printer file)")
