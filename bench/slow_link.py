#!/usr/bin/env python3
"""The design program's read-out on a slow link: the real VELA-3 in a
pseudo-terminal whose reader, standing for the terminal at the far end of
the link, takes the program's output at RATE bytes a second. The reader
answers the terminal questions it comes to in the stream (device
attributes with sixel, cell size 10 x 20, text area, status report) only
once it has taken everything written before them, as a terminal does.

The design of the README's first example is typed in, the curve drawn,
then F2 is held: KEYS_PER_S keys a second for HOLD seconds, as a key's
auto-repeat sends them. Reported for each form of the graphics screen:
bytes taken while the key was held, and after its release how long the
terminal went on receiving the program's output and how many bytes that
was. A program that draws every key queues its drawing behind the link;
one that draws only where the keys have led stops soon after the release.

Usage: bench/slow_link.py BUILD_DIR [RATE] [HOLD] [KEYS_PER_S] [FORMS]
       (defaults: 16384 bytes/s, 15 s, 30 keys/s, "text,sixel"; FORMS may name kitty too)
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyrun import PtyProgram  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
rate = float(sys.argv[2]) if len(sys.argv) > 2 else 16384.0
hold = float(sys.argv[3]) if len(sys.argv) > 3 else 15.0
keys_per_s = float(sys.argv[4]) if len(sys.argv) > 4 else 30.0
forms = (sys.argv[5] if len(sys.argv) > 5 else "text,sixel").split(",")

ROWS, COLS, CELL_W, CELL_H = 25, 80, 10, 20
F2 = b"\x1bOQ"  # the keypad transmit mode of xterm
ANSWERS = [
    (b"\x1b[c", b"\x1b[?63;1;2;4;6;9;15;22c"),
    (b"\x1b[16t", b"\x1b[6;%d;%dt" % (CELL_H, CELL_W)),
    (b"\x1b[14t", b"\x1b[4;%d;%dt" % (ROWS * CELL_H, COLS * CELL_W)),
    (b"\x1b[5n", b"\x1b[0n"),
]
LONGEST_QUESTION = max(len(q) for q, _ in ANSWERS)


class SlowTerminal(PtyProgram):
    """The far end of the link: takes output at `rate` bytes a second and
    answers the questions itself, as it comes to them."""

    def __init__(self, argv, cwd, env):
        super().__init__(argv, cwd, env=env, cell=(CELL_W, CELL_H))
        self.answering = False
        self.taken = 0
        self.last_taken_at = time.monotonic()
        self.timeline = []  # (time, bytes) of each piece taken
        self.tail = b""
        self.budget = 0.0
        self.budget_at = time.monotonic()
        self.answers_sent = 0

    def run(self, seconds, keys_at=()):
        """Takes output for `seconds`, sending each key of `keys_at`
        (time, bytes) at its time. Returns the times the keys went."""
        end = time.monotonic() + seconds
        keys = list(keys_at)
        sent = []
        while True:
            now = time.monotonic()
            if now >= end:
                return sent
            while keys and keys[0][0] <= now:
                os.write(self.fd, keys.pop(0)[1])
                sent.append(now)
            self.budget = min(self.budget + (now - self.budget_at) * rate, rate * 0.02)
            self.budget_at = now
            wake = min(end, keys[0][0] if keys else end)
            if self.budget < 1:
                time.sleep(min(max(0.0, wake - now), max(0.001, (1 - self.budget) / rate)))
                continue
            r, _, _ = select.select([self.fd], [], [], max(0.0, min(wake - now, 0.005)))
            if not r:
                continue
            try:
                data = os.read(self.fd, int(self.budget))
            except OSError:
                return sent
            if not data:
                return sent
            self.budget -= len(data)
            self.taken += len(data)
            self.last_taken_at = time.monotonic()
            self.timeline.append((self.last_taken_at, len(data)))
            self.answer(data)

    def answer(self, data):
        seen = self.tail + data
        for question, reply in ANSWERS:
            start = 0
            while True:
                at = seen.find(question, start)
                if at < 0:
                    break
                if at + len(question) > len(self.tail):  # not answered with the last chunk
                    os.write(self.fd, reply)
                    self.answers_sent += 1
                start = at + 1
        self.tail = seen[-(LONGEST_QUESTION - 1):]

    def settle(self, quiet=0.4, timeout=60.0):
        """Takes output until the program has sent nothing for `quiet` s."""
        start = time.monotonic()
        while time.monotonic() - self.last_taken_at < quiet:
            if time.monotonic() - start > timeout:
                raise TimeoutError("the program kept writing")
            self.run(0.02)

    def answer_field(self, keys):
        """Types keys at a field that is ready, then waits for the answer
        to be drawn: output that begins and then stops."""
        self.run(0.05)
        before = self.taken
        os.write(self.fd, keys)
        start = time.monotonic()
        while self.taken == before:
            if time.monotonic() - start > 60:
                raise TimeoutError(f"no answer to {keys!r}")
            self.run(0.02)
        self.settle()


WINDOW = 0.25  # seconds


def busiest_window(timeline, start, end):
    """The most bytes taken in one WINDOW between start and end."""
    most, i = 0, 0
    while start + i * WINDOW < end:
        lo = start + i * WINDOW
        most = max(most, sum(n for t, n in timeline if lo <= t < lo + WINDOW))
        i += 1
    return most


def drawing_ends(t, since, idle_bytes, quiet=2.0, timeout=900.0):
    """Takes output until `quiet` seconds hold no more than the idle screen
    sends (its blinking cursor); returns the end of the last busier window."""
    busy_until = since
    start = time.monotonic()
    while time.monotonic() - max(busy_until, since) < quiet + WINDOW:
        if time.monotonic() - start > timeout:
            raise TimeoutError("the program kept drawing")
        t.run(0.1)
        lo = busy_until
        while lo + WINDOW <= time.monotonic():
            if sum(n for at, n in t.timeline if lo <= at < lo + WINDOW) > idle_bytes:
                busy_until = lo + WINDOW
            lo += WINDOW
    return busy_until


def measure(form, stage):
    t = SlowTerminal(["./VELA-3"], stage, {"VELA_GRAPHICS": form})
    try:
        t.settle()
        for keys in [b"2\r", b"1\r", b"E\r", b"30\r", b".4\r", b"100\r", b"50\r", b"30\r", b"7\r", b"N\r"]:
            t.answer_field(keys)
        idle_from = time.monotonic()
        t.run(3.0)
        idle_bytes = 2 * busiest_window(t.timeline, idle_from, time.monotonic()) + 64
        count = int(hold * keys_per_s)
        start = time.monotonic() + 0.05
        schedule = [(start + i / keys_per_s, F2) for i in range(count)]
        taken0, answers0 = t.taken, t.answers_sent
        sent = t.run(schedule[-1][0] - time.monotonic() + 0.001, schedule)
        release = sent[-1]
        taken_held = t.taken - taken0
        end = drawing_ends(t, release, idle_bytes)
        after_bytes = sum(n for at, n in t.timeline if release <= at < end)
        print(f"{form:>5} form: {count} F2 keys over {hold:.0f} s at {rate / 1024:.0f} KB/s:"
              f" {taken_held} bytes taken while held; after the release the drawing went on"
              f" for {max(0.0, end - release):.2f} s, {after_bytes} bytes"
              f" (idle screen: at most {idle_bytes} bytes per {WINDOW} s;"
              f" questions answered: {t.answers_sent - answers0})", flush=True)
    finally:
        t.close()


stage = tempfile.mkdtemp(prefix="vela-slow-link-")
try:
    subprocess.run([os.path.join(build, "bin", "vela-stage"), stage, os.path.join(build, "bin")],
                   check=True, stdout=subprocess.DEVNULL)
    for form in forms:
        measure(form, stage)
finally:
    shutil.rmtree(stage)
