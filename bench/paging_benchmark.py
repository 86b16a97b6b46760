#!/usr/bin/env python3
"""The first page of the brand and model lists, real programs through the
terminal backend in a pseudo-terminal of 80 x 25.

Three driver data disks are made: the reader's largest directory (2,097,152
brands, 64 MB of BRAND.DAT), the largest model file (one brand of 435,000
models) and a small disk of 20 brands of 20 models as the baseline in the
same run. On each, every list is opened in a fresh program:

 - VELA-6 choice 1 (the brand list), choice 5 (the model list of brand 1)
   and choice 9 (brand 1's first model record);
 - VELA-3's driver selection from the data disk (D at the data-source
   question): the brand list, then the model list of brand 1.

Timed is the stretch from the key that opens the list to its first page on
the screen (its page-end line); memory is the program's peak resident set
at that moment (VmHWM of /proc/PID/status, the figure /usr/bin/time -v
reports as "Maximum resident set size"). Medians over the rounds; with a
second bin folder the two builds alternate within each round.

Usage: bench/paging_benchmark.py BUILD_DIR [ROUNDS] [OTHER_BIN_DIR]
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
from vt_screen import VtScreen  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
bins = {"this build": os.path.join(build, "bin")}
if len(sys.argv) > 3:
    bins["other build"] = os.path.abspath(sys.argv[3])
ENTER = "\r"

work = tempfile.mkdtemp(prefix="vela-paging-bench-")
disks = {  # name: (brands, models of brand 1)
    "small (20 brands, 20 models)": (20, 20),
    "2,097,152 brands": (2097152, 20),
    "435,000 models": (1, 435000),
}
folders = {}
for i, (name, (brands, models)) in enumerate(disks.items()):
    folder = os.path.join(work, f"disk{i}")
    subprocess.run([os.path.join(build, "bin", "vela-stage"), folder], check=True)
    drivers = os.path.join(folder, "DRIVERS")
    shutil.rmtree(drivers)
    os.mkdir(drivers)
    subprocess.run([os.path.join(build, "bench", "large_disk"), drivers, str(brands), str(models)],
                   check=True, stdout=subprocess.DEVNULL)
    folders[name] = folder


class Session:
    """A program in a pseudo-terminal and the screen it has drawn."""

    def __init__(self, argv, cwd, env=None):
        self.p = PtyProgram(argv, cwd, env=env)
        self.screen, self.fed = VtScreen(), 0

    def wait(self, shown, timeout=120):
        """Reads until shown(screen) holds; the time the last of it arrived."""
        end = time.monotonic() + timeout
        while True:
            self.screen.feed(bytes(self.p.output[self.fed:]))
            self.fed = len(self.p.output)
            if shown(self.screen):
                return time.monotonic()
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError("the screen did not come")
            r, _, _ = select.select([self.p.fd], [], [], left)
            if r:
                data = os.read(self.p.fd, 65536)
                if not data:
                    raise EOFError("the program ended")
                self.p.output += data

    def wait_text(self, text):
        return self.wait(lambda s: any(text in s.text(r) for r in range(1, 26)))

    def answer(self, keys):
        time.sleep(0.25)  # a field throws away keys typed before it is ready
        self.p.send(keys)

    def timed(self, keys, shown):
        """Types the keys that open a list: the seconds until its first page
        is on the screen, and the peak memory then."""
        time.sleep(0.25)
        t0 = time.monotonic()
        self.p.send(keys)
        t1 = self.wait(shown)
        return t1 - t0, self.p.peak_kb()

    def close(self):
        self.p.close()


def first_page(last_row_text, prompt_row, prompt, heading=""):
    """The first page: entry 19 on row 21, the page end's text, the heading."""
    return lambda s: (last_row_text in s.text(21) and prompt in s.text(prompt_row)
                      and heading in s.text(1))


def vela6(bin_dir, folder, choice):
    s = Session([os.path.join(bin_dir, "VELA-6")], folder)
    try:
        s.wait_text("Select option")
        if choice == "1":
            return s.timed(choice + ENTER, first_page(" 19 BRAND 19", 23, "To continue: press ENTER"))
        s.answer(choice + ENTER)
        s.wait_text("Enter DATA number")
        if choice == "9":
            return s.timed("1" + ENTER, lambda sc: sc.text(23).startswith("Press PGUP key")
                           and sc.text(5, 14, 3) == "M1 ")
        return s.timed("1" + ENTER, first_page(" M19 ", 23, "To continue: press ENTER"))
    finally:
        s.close()


def vela3(bin_dir, folder, models):
    s = Session([os.path.join(bin_dir, "VELA-3")], folder, env={"VELA_GRAPHICS": "text"})
    try:
        s.wait_text("Select option")
        s.answer("2" + ENTER)  # vented
        s.answer("1" + ENTER)  # 14 dB
        s.wait_text("DATA:(E)nter")
        brands = first_page(" 19 BRAND 19", 23, "Enter DATA number", "Select Brand Name")
        if not models:
            return s.timed("D" + ENTER, brands)
        s.answer("D" + ENTER)
        s.wait(lambda sc: "Select Brand Name" in sc.text(1) and "Enter DATA number" in sc.text(23))
        return s.timed("1" + ENTER, first_page(" M19 ", 23, "Enter DATA number", "Select Model Number"))
    finally:
        s.close()


lists = {
    "VELA-6 brand list (choice 1)": lambda b, f: vela6(b, f, "1"),
    "VELA-6 model list (choice 5)": lambda b, f: vela6(b, f, "5"),
    "VELA-6 first model record (choice 9)": lambda b, f: vela6(b, f, "9"),
    "VELA-3 driver selection: brand list": lambda b, f: vela3(b, f, False),
    "VELA-3 driver selection: model list": lambda b, f: vela3(b, f, True),
}
# The lists each disk is large for, and the baseline disk for all of them.
cases = [(l, d) for l in lists for d in disks
         if d.startswith("small") or ("brands" in d) == ("brand list" in l)]

results = {}  # (list, disk, build): [(seconds, kb)]
for _ in range(rounds):
    for list_name, disk in cases:
        for build_name, bin_dir in bins.items():
            seconds, kb = lists[list_name](bin_dir, folders[disk])
            results.setdefault((list_name, disk, build_name), []).append((seconds, kb))


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


print(f"time from the key to the first page, and peak memory then (medians of {rounds} rounds)")
for list_name, disk in cases:
    for build_name in bins:
        runs = results[(list_name, disk, build_name)]
        ms = median([s for s, _ in runs]) * 1000
        mb = median([kb for _, kb in runs]) / 1024
        label = f"{list_name}, {disk}" + (f", {build_name}" if len(bins) > 1 else "")
        print(f"  {label:<76} {ms:7.1f} ms {mb:7.1f} MiB")
shutil.rmtree(work)
