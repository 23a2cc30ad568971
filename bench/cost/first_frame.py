#!/usr/bin/env python3
"""Wall-clock time from start to the first whole frame, and peak memory, of each program on a
headless display. The runtime files of the source tree are bound over the installed folders in a
private mount namespace, so nothing needs installing and nothing outside the namespace changes
(needs root). Prints figures, never judges them.

Usage: bench/cost/first_frame.py BUILD_DIR [--size WxH] [--runs N] [--gallery]

--gallery also walks domira (1920x1080 only) through its gallery, each of the four photos and two
more pages by taps on its input, and prints the peak RSS after that walk: the pictures it decodes
are where its memory goes once it is used.
"""
import argparse
import os
import shlex
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))


def in_namespace(build, args):
    """Runs this script again inside a private mount namespace with data/ bound in place. The
    folders to bind onto may not exist on this machine, so /usr/share is overlaid first with a
    layer kept on a tmpfs (mounted, inside the namespace only, over a folder of the build tree):
    what is created there goes with the namespace, and the machine is left as it was."""
    scratch = os.path.join(os.path.abspath(build), "first_frame_overlay")
    os.makedirs(scratch, exist_ok=True)
    binds = [(os.path.join(DATA, "domira"), "/usr/share/domira"),
             (os.path.join(DATA, "trevant"), "/usr/share/trevant"),
             (os.path.join(DATA, "sorvik"), "/usr/share/benchmark_demo")]
    q = shlex.quote
    script = (f"set -e; mount --make-rprivate /; mount -t tmpfs tmpfs {q(scratch)}; "
              f"mkdir {q(scratch + '/upper')} {q(scratch + '/work')}; "
              f"mount -t overlay overlay -o lowerdir=/usr/share,upperdir={q(scratch + '/upper')},"
              f"workdir={q(scratch + '/work')} /usr/share; ")
    for src, dst in binds:
        script += f"mkdir -p {dst}; mount --bind {q(src)} {dst}; "
    script += f"exec {q(sys.executable)} {q(os.path.abspath(__file__))} --inside " + " ".join(q(a) for a in args)
    return subprocess.call(["unshare", "--mount", "sh", "-c", script])


def whole_frame(fb, size):
    """The display clears the file at start and every pixel it draws is opaque; with one
    full-screen buffer the frame arrives in one flush, so its first and last pixels tell."""
    try:
        with open(fb, "rb") as f:
            if os.fstat(f.fileno()).st_size < size:
                return False
            first = os.pread(f.fileno(), 4, 0)
            last = os.pread(f.fileno(), 4, size - 4)
    except OSError:
        return False
    return len(first) == 4 and len(last) == 4 and first[3] == 0xFF and last[3] == 0xFF


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


# domira at 1920x1080: the sidebar entries (Dashboard, Image Gallery, Home Automation, Weather
# History) and the centres of the gallery's thumbnails.
DOMIRA_ENTRY_X, DOMIRA_ENTRY_Y = 1891, (75, 134, 193, 252)
DOMIRA_THUMB_X, DOMIRA_THUMB_Y = 2 + 338 + 104, tuple(2 + 344 + 139 * i + 59 for i in range(4))
DOMIRA_WALK = ([(DOMIRA_ENTRY_X, DOMIRA_ENTRY_Y[1], 1.5)] +
               [(DOMIRA_THUMB_X, DOMIRA_THUMB_Y[n], 3.0) for n in (2, 1, 3, 0)] +
               [(DOMIRA_ENTRY_X, DOMIRA_ENTRY_Y[e], 1.5) for e in (2, 3, 0)])


def input_event(kind, code, value):
    return struct.pack("llHHi", 0, 0, kind, code, value)


def tap(fifo, x, y):
    ev_syn, ev_key, ev_abs, btn_touch = 0, 1, 3, 0x14A
    fifo.write(input_event(ev_abs, 0, x) + input_event(ev_abs, 1, y) + input_event(ev_key, btn_touch, 1) +
               input_event(ev_syn, 0, 0))
    fifo.flush()
    time.sleep(0.15)
    fifo.write(input_event(ev_key, btn_touch, 0) + input_event(ev_syn, 0, 0))
    fifo.flush()


def one_run(program, args, w, h, walk=()):
    with tempfile.TemporaryDirectory() as tmp:
        fb = os.path.join(tmp, "fb")
        events = os.path.join(tmp, "input")
        if walk:
            os.mkfifo(events)
        env = dict(os.environ, FRAMEBUFFER=fb, FRAMEBUFFER_SIZE=f"{w}x{h}", EVDEV_NAME=events)
        t0 = time.monotonic()
        p = subprocess.Popen([program] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        fifo = open(events, "wb") if walk else None
        try:
            while not whole_frame(fb, w * h * 4):
                if p.poll() is not None:
                    raise RuntimeError(f"{program} ended before its first frame")
                if time.monotonic() - t0 > 60:
                    raise RuntimeError(f"{program} drew no whole frame in 60 s")
                time.sleep(0.0005)
            first = time.monotonic() - t0
            # The peak of the first second: start-up, first frame and what follows at once.
            time.sleep(1.0)
            peak = peak_kb(p.pid)
            for x, y, settle in walk:
                tap(fifo, x, y)
                time.sleep(settle)
            if walk:
                peak = peak_kb(p.pid)
        finally:
            p.kill()
            p.wait()
            if fifo:
                fifo.close()
    return first, peak


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--size", default="1920x1080")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--gallery", action="store_true")
    ap.add_argument("--inside", action="store_true")
    a = ap.parse_args()
    if not a.inside:
        return in_namespace(a.build, sys.argv[1:])
    w, h = (int(v) for v in a.size.split("x"))
    programs = [("sorvik", os.path.join(a.build, "sorvik", "sorvik"), []),
                ("domira", os.path.join(a.build, "domira", "domira"), []),
                ("trevant", os.path.join(a.build, "trevant", "trevant"), [])]
    for name, path, args in programs:
        runs = [one_run(path, args, w, h) for _ in range(a.runs)]
        firsts = [r[0] * 1000 for r in runs]
        peaks = [r[1] / 1024 for r in runs]
        print(f"{name:8s} {a.size}: first whole frame after {statistics.median(firsts):6.1f} ms "
              f"(median of {a.runs}), peak RSS {max(peaks):5.1f} MB")
    if a.gallery:
        if (w, h) != (1920, 1080):
            print("--gallery taps domira's 1920x1080 layout; skipped at", a.size)
            return 0
        runs = [one_run(programs[1][1], [], w, h, DOMIRA_WALK) for _ in range(a.runs)]
        print(f"domira   {a.size}: peak RSS {max(r[1] for r in runs) / 1024:5.1f} MB after the gallery, "
              f"its four photos and two more pages (largest of {a.runs})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
