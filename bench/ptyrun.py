"""A program in a pseudo-terminal of 80 x 25, as a user's terminal runs it.

Everything the program writes is read at once and kept with the time it
arrived, so a benchmark can count the bytes sent to the terminal over a
stretch of time and time the moment a text first appears. The status
question (ESC [ 5 n) is answered as a terminal answers it. CPU time and
wake-ups come from /proc: the scheduler's on-CPU nanoseconds
(/proc/PID/schedstat) and the voluntary context switches (every sleep that
ended is one).
"""
import fcntl
import os
import pty
import select
import struct
import termios
import time


STATUS_QUESTION, STATUS_ANSWER = b"\x1b[5n", b"\x1b[0n"


class PtyProgram:
    """`cell`: the size of a character cell in pixels, (width, height), for
    the window size the program is told; `answering`: whether the status
    question is answered (a test may hold the answer back)."""

    def __init__(self, argv, cwd, term="xterm-256color", rows=25, cols=80, env=None, cell=(0, 0)):
        self.output = bytearray()
        self.answered = 0
        self.answering = True
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            e = dict(os.environ)
            e.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
            e.update(env or {})
            os.execvpe(argv[0], argv, e)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, cols * cell[0], rows * cell[1]))

    def pump(self, seconds):
        """Reads what the program writes for `seconds`."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            r, _, _ = select.select([self.fd], [], [], left)
            if r:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return
                if not data:
                    return
                self.take(data)

    def take(self, data):
        self.output += data
        if self.answering:
            self.answer_questions()

    def questions(self):
        """Status questions the program has asked so far."""
        return self.output.count(STATUS_QUESTION)

    def answer_questions(self):
        while self.answered < self.questions():
            os.write(self.fd, STATUS_ANSWER)
            self.answered += 1

    def settle(self, quiet=0.3, timeout=10.0):
        """Reads until the program has written nothing for `quiet` s."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            size = len(self.output)
            self.pump(quiet)
            if len(self.output) == size:
                return
        raise TimeoutError("the program kept writing")

    def answer_field(self, keys, timeout=10.0):
        """Types keys at a field once it is ready (a field throws away keys
        typed before), then reads until the answer is drawn: output that
        begins and then stops."""
        self.pump(0.3)
        mark = len(self.output)
        self.send(keys)
        end = time.monotonic() + timeout
        while len(self.output) == mark:
            if time.monotonic() > end:
                raise TimeoutError(f"nothing drawn after {keys!r}")
            self.pump(0.01)
        self.settle()

    def expect(self, text, timeout=10.0, since=0):
        """Reads until `text` (bytes or str) has been written after offset
        `since`; returns the time it arrived."""
        if isinstance(text, str):
            text = text.encode()
        end = time.monotonic() + timeout
        while text not in self.output[since:]:
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"{text!r} did not appear")
            r, _, _ = select.select([self.fd], [], [], left)
            if r:
                data = os.read(self.fd, 65536)
                if not data:
                    raise EOFError(f"the program ended before {text!r}")
                self.take(data)
        return time.monotonic()

    def send(self, keys):
        if isinstance(keys, str):
            keys = keys.encode()
        os.write(self.fd, keys)

    def cpu_ns(self):
        with open(f"/proc/{self.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def status_value(self, name):
        """A number of /proc/PID/status (the first after the name), or 0."""
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        return 0

    def wakeups(self):
        return self.status_value("voluntary_ctxt_switches")

    def peak_kb(self):
        """The peak resident set so far, in KB (what /usr/bin/time -v calls
        the maximum resident set size)."""
        return self.status_value("VmHWM")

    def idle_figures(self, seconds):
        """CPU share, wake-ups per second and bytes per second over an idle
        stretch in which nothing is typed."""
        self.pump(0.5)
        c0, w0, b0, t0 = self.cpu_ns(), self.wakeups(), len(self.output), time.monotonic()
        self.pump(seconds)
        c1, w1, b1, t1 = self.cpu_ns(), self.wakeups(), len(self.output), time.monotonic()
        wall = t1 - t0
        return {
            "cpu_percent": (c1 - c0) / 1e9 / wall * 100,
            "wakeups_per_s": (w1 - w0) / wall,
            "bytes_per_s": (b1 - b0) / wall,
        }

    def close(self):
        try:
            os.kill(self.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.pump(0.2)
        except OSError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)
