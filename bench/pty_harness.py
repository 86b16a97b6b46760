#!/usr/bin/env python3
"""Runs a program in a pseudo-terminal, acting as the terminal: sets the
window size (with its size in pixels, as xterm does), answers the device
attributes question (with or without sixel), the status question and, with
--kitty, the kitty graphics protocol's query, sends keys and counts the
bytes the program writes for each step.

Usage: pty_harness.py [--rows 25] [--cols 80] [--cell 10x20] [--sixel] [--kitty] [--dump FILE]
                      [--env NAME=VALUE ...] -- PROGRAM [ARGS] -- STEP ...
Steps:
  settle        wait until the program has been quiet for 300 ms
  key:TEXT      type TEXT (Python escapes: key:\\x1b[C is cursor right)
  resize        tell the program its window changed (it redraws everything)
  idle:SECONDS  wait, measuring the program's CPU time
  label:NAME    print the bytes (and CPU) counted since the last label
"""
import fcntl, os, pty, select, signal, struct, sys, termios, time

args = sys.argv[1:]
rows, cols, cell, sixel, kitty, env, dump = 25, 80, (10, 20), False, False, {}, None
while args and args[0] != '--':
    opt = args.pop(0)
    if opt == '--rows': rows = int(args.pop(0))
    elif opt == '--cols': cols = int(args.pop(0))
    elif opt == '--cell': cell = tuple(int(v) for v in args.pop(0).split('x'))
    elif opt == '--sixel': sixel = True
    elif opt == '--kitty': kitty = True
    elif opt == '--dump': dump = open(args.pop(0), 'wb')
    elif opt == '--env':
        name, value = args.pop(0).split('=', 1)
        env[name] = value
    else: sys.exit('unknown option ' + opt)
args.pop(0)
split = args.index('--')
program, steps = args[:split], args[split + 1:]

winsize = struct.pack('HHHH', rows, cols, cols * cell[0] + 4, rows * cell[1] + 4)
pid, master = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, winsize)
    os.environ.update({'TERM': 'xterm-256color', 'LANG': 'C.UTF-8', 'LC_ALL': 'C.UTF-8'})
    os.environ.update(env)
    os.execv(program[0], program)

attributes = b'\x1b[?63;1;2;4;6;9;15;22c' if sixel else b'\x1b[?62;1;6;9;15;22c'
counted = 0
tail = b''

def cpu_seconds():
    # The scheduler's on-CPU time in nanoseconds: clock ticks would count a
    # tenth of a percent of a 10 s wait as a whole tick.
    with open('/proc/%d/schedstat' % pid) as f:
        return int(f.read().split()[0]) / 1e9

def pump(timeout):
    """Reads what the program writes for up to timeout seconds; True if any."""
    global counted, tail
    ready, _, _ = select.select([master], [], [], timeout)
    if not ready:
        return False
    try:
        data = os.read(master, 65536)
    except OSError:
        return False
    counted += len(data)
    if dump:
        dump.write(data)
        dump.flush()
    seen = tail + data
    # The questions in the order asked, each answered once (a question that
    # ended in the piece before is in its tail): the kitty query (its "a=q"
    # key), the device attributes and the status.
    def ending_here(pattern):
        return [i for i in find_all(seen, pattern) if i + len(pattern) > len(tail)]
    questions = sorted([(i, b'kitty') for i in ending_here(b'a=q')] +
                       [(i, b'attributes') for i in ending_here(b'\x1b[c')] +
                       [(i, b'status') for i in ending_here(b'\x1b[5n')])
    for _, what in questions:
        if what == b'attributes':
            os.write(master, attributes)
        elif what == b'status':
            os.write(master, b'\x1b[0n')
        elif kitty:
            os.write(master, b'\x1b_Gi=31;OK\x1b\\')
    tail = seen[-3:]
    return bool(data)

def find_all(bytes_, pattern):
    at, out = bytes_.find(pattern), []
    while at >= 0:
        out.append(at)
        at = bytes_.find(pattern, at + 1)
    return out

def settle():
    end = time.time() + 10
    while time.time() < end:
        if not pump(0.3):
            return

cpu_mark, wall_mark = cpu_seconds(), time.time()
for step in steps:
    if step == 'settle':
        settle()
    elif step.startswith('key:'):
        os.write(master, step[4:].encode().decode('unicode_escape').encode('latin-1'))
    elif step == 'resize':
        fcntl.ioctl(master, termios.TIOCSWINSZ, winsize)
        os.kill(pid, signal.SIGWINCH)
    elif step.startswith('idle:'):
        end = time.time() + float(step[5:])
        while time.time() < end:
            pump(max(0, end - time.time()))
    elif step.startswith('label:'):
        cpu, wall = cpu_seconds(), time.time()
        print('%s %d bytes, CPU %.3f %% of one core over %.1f s' %
              (step[6:], counted, (cpu - cpu_mark) / (wall - wall_mark) * 100, wall - wall_mark))
        counted, cpu_mark, wall_mark = 0, cpu, wall
    else:
        sys.exit('unknown step ' + step)
os.kill(pid, signal.SIGTERM)
os.waitpid(pid, 0)
