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


def readout_moves_are_drawn_where_the_keys_lead(stage):
    t = start("./VELA-3", stage)
    try:
        wait_for(t, lambda: b"Select option" in t.output, "the system design menu")
        for keys in [b"2\r", b"1\r", b"E\r", b"30\r", b".4\r", b"100\r", b"50\r", b"30\r", b"7\r", b"N\r"]:
            t.answer_field(keys)
        if b"Cursor (Use F1-F4):" not in t.output:
            fail("no read-out after the curve")
        mark = len(t.output)
        os.write(t.fd, F2 * 40)
        t.settle()
        forty_moves = len(t.output) - mark
        # The whole screen sent again after a window change shows where
        # the read-out stands.
        mark = len(t.output)
        fcntl.ioctl(t.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.kill(t.pid, signal.SIGWINCH)
        t.settle()
        if b"Hertz: 400" not in t.output[mark:]:
            fail("the read-out did not land on 400 Hz (index 107)")
        mark = len(t.output)
        os.write(t.fd, F2)
        t.settle()
        one_move = len(t.output) - mark
        if forty_moves > 10 * one_move:  # a quarter of forty single moves
            fail(f"40 waiting F2 keys were drawn one by one: {forty_moves} bytes, one move {one_move}")
    finally:
        t.close()


def nothing_is_written_until_the_terminal_answers(stage):
    t = start("./VELA-2", stage)
    try:
        wait_for(t, lambda: b"Select option" in t.output and t.answered > 0, "the main menu, and a question")
        t.settle()
        t.answering = False
        mark, asked = len(t.output), t.questions()
        os.write(t.fd, b"1")
        wait_for(t, lambda: t.questions() > asked, "the question after the echo of 1")
        t.pump(0.1)
        held = len(t.output)
        os.write(t.fd, b"2")
        t.pump(1.2)  # two blinks of the cursor mark would fall in here
        if len(t.output) != held:
            fail(f"{len(t.output) - held} bytes written before the terminal answered: "
                 f"{bytes(t.output[held:])!r}")
        t.answering = True
        t.answer_questions()
        wait_for(t, lambda: b"2" in t.output[held:], "the echo of 2 once the terminal answered")
        t.settle()
        if b"1" not in t.output[mark:held]:
            fail("the echo of 1 never came")
    finally:
        t.close()


bin_dir = os.path.abspath(sys.argv[1])
stage = tempfile.mkdtemp(prefix="vela-flow-")
try:
    subprocess.run([os.path.join(bin_dir, "vela-stage"), stage, bin_dir], check=True, stdout=subprocess.DEVNULL)
    readout_moves_are_drawn_where_the_keys_lead(stage)
    nothing_is_written_until_the_terminal_answers(stage)
finally:
    shutil.rmtree(stage)
