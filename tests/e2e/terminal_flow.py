#!/usr/bin/env python3
"""The real programs in a pseudo-terminal of 80 x 25 whose other end this
script plays, as the terminal (bench/ptyrun.py): it answers the status
question (ESC [ 5 n) when the test says so, and reads what the program
writes.

 1. Keys waiting are all taken before anything is drawn: 40 presses of F2
    written at once to the design program's read-out are drawn as one move,
    straight to where they lead (index 67 + 40 = 107, 400 Hz).
 2. Nothing more is written while the terminal has not answered the
    question that follows an update: keys typed meanwhile change the screen
    only once the answer comes, in one update.

Usage: terminal_flow.py BIN_DIR     (exit status 0 when every check holds)
"""
import fcntl
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from ptyrun import PtyProgram  # noqa: E402

F2 = b"\x1bOQ"  # the keypad transmit mode of xterm


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(t, predicate, what, timeout=10.0):
    end = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > end:
            fail("never came: " + what)
        t.pump(0.01)


def start(program, stage):
    return PtyProgram([program], stage, env={"VELA_GRAPHICS": "text"})


def show_whole_screen(t):
    """The whole screen sent again, after a window change: it shows where
    the read-out stands."""
    fcntl.ioctl(t.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.kill(t.pid, signal.SIGWINCH)
    t.settle()


def move_bytes(t, keys):
    """The bytes drawn for keys written at once."""
    mark = len(t.output)
    os.write(t.fd, keys)
    t.settle()
    return len(t.output) - mark


def waiting_keys_are_drawn_where_they_lead(t):
    forty_moves = move_bytes(t, F2 * 40)
    mark = len(t.output)
    show_whole_screen(t)
    if b"Hertz: 400" not in t.output[mark:]:
        fail("the read-out did not land on 400 Hz (index 107)")
    one_move = move_bytes(t, F2)  # to index 108
    if forty_moves > 10 * one_move:  # a quarter of forty single moves
        fail(f"40 waiting F2 keys were drawn one by one: {forty_moves} bytes, one move {one_move}")


def nothing_is_written_until_the_terminal_answers(t):
    t.answering = False
    mark, asked = len(t.output), t.questions()
    os.write(t.fd, F2)  # to index 109
    wait_for(t, lambda: t.questions() > asked, "the question after a read-out move")
    t.pump(0.1)
    held = len(t.output)
    os.write(t.fd, F2 * 3)
    t.pump(1.2)  # two blinks of the cursor mark would fall in here
    if len(t.output) != held:
        fail(f"{len(t.output) - held} bytes written before the terminal answered: {bytes(t.output[held:])!r}")
    t.answering = True
    t.answer_questions()
    t.settle()
    if len(t.output) - held > 2 * (held - mark):
        fail(f"three moves drawn one by one once the terminal answered: {len(t.output) - held} bytes,"
             f" one move {held - mark}")
    mark = len(t.output)
    show_whole_screen(t)
    if b"Hertz: 476" not in t.output[mark:]:
        fail("the read-out did not land on 476 Hz (index 112)")


bin_dir = os.path.abspath(sys.argv[1])
stage = tempfile.mkdtemp(prefix="vela-flow-")
try:
    subprocess.run([os.path.join(bin_dir, "vela-stage"), stage, bin_dir], check=True, stdout=subprocess.DEVNULL)
    t = start("./VELA-3", stage)
    try:
        wait_for(t, lambda: b"Select option" in t.output, "the system design menu")
        for keys in [b"2\r", b"1\r", b"E\r", b"30\r", b".4\r", b"100\r", b"50\r", b"30\r", b"7\r", b"N\r"]:
            t.answer_field(keys)
        if b"Cursor (Use F1-F4):" not in t.output:
            fail("no read-out after the curve")
        waiting_keys_are_drawn_where_they_lead(t)
        nothing_is_written_until_the_terminal_answers(t)
    finally:
        t.close()
finally:
    shutil.rmtree(stage)
