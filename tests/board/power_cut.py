"""Power cuts on the emulated board while sorvik's code writes saved options back and saves logs.

The catalogue and the log folder live on an ext4 file system on a virtio disk (QEMU's default
write-back cache, which honours flushes). A writer on the board runs sorvik's configuration writer
or log saver over and over and acknowledges each write on the console once that code returned;
the power is cut (QEMU killed) at a random moment. The next boot mounts the disk (replaying its
journal), unmounts it, and the disk is checked from outside: e2fsck -n clean, the catalogue byte
for byte one of the texts it may hold and never older than the last acknowledged save, every log
whole and the last acknowledged one there, and no temporary file of a cut write left once a later
write has run.

  power_cut.py WORK_DIR [--cuts N] [--kind catalogue|logs|both] [--seed S]
Exit 0 when nothing was lost, 1 otherwise, 77 when the board cannot be prepared (CI: 1).
"""

import argparse
import gzip
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import board  # noqa: E402

# What ext4 on a virtio disk needs of the kernel's modules, dependencies first.
DISK_MODULES = ["lib/crc16.ko", "fs/mbcache.ko", "fs/jbd2/jbd2.ko", "crypto/crc32c_generic.ko", "fs/ext4/ext4.ko",
                "drivers/block/virtio_blk.ko"]
WRITER = "power_cut_writer"
# Loads what the disk needs and waits for it, so that the console's commands stay short.
DISK_SETUP = """#!/bin/sh
for m in @MODULES@; do insmod /lib/modules/$m; done
n=0
while [ ! -e /dev/vda ] && [ $n -lt 500 ]; do n=$((n + 1)); usleep 20000; done
mkdir -p /mnt/data
"""
CATALOGUE_HEAD = """# A catalogue written back again and again while the power is cut.
version = "V1.02.0000"
log_path = "/mnt/data/logs"

[[benchmarks]]
name = "cut"
path = "/bin/true"

  [[benchmarks.options]]
  name = "Count"
  option_str = "-n"
  use = true
  type = "numerickey"
  current_value = "{value}"
"""
# Enough lines that the file spans several blocks of the file system.
CATALOGUE_TAIL = "".join(f"# padding line {i:04d} of the catalogue, kept as it is by every write\n" for i in range(300))
TEMPORARY = re.compile(r"^(config_tmp_|log_tmp_)[A-Za-z0-9]{6}$")


def kind_of_temporary(name):
    return "catalogue" if name.startswith("config_tmp_") else "logs"


def catalogue(value):
    return CATALOGUE_HEAD.format(value=value) + CATALOGUE_TAIL


def result_of(run):
    """The board writer's result of run RUN, line for line."""
    lines = 20 + (run * 7919) % 3000
    return "".join(f"run {run} line {line}\n" for line in range(lines))


def log_text(run):
    return f"tool -n {run} \n\n\n" + result_of(run)


# ---- preparing -------------------------------------------------------------------------------------

def build_writer(work, out):
    """The writer for arm64, linked statically against the board build's sorvik engine."""
    build = os.environ.get("ORVANE_BOARD_ARM64_BUILD") or os.path.join(work, "arm64")
    libs = [os.path.join(build, "sorvik", "libsorvik_engine.a"), os.path.join(build, "toml", "libtoml.a")]
    for lib in libs:
        if not os.path.exists(lib):
            raise RuntimeError(f"{lib} is missing: the board's arm64 build did not make it")
    board.run(["aarch64-linux-gnu-g++", "-std=c++20", "-O2", "-static", "-I", board.SOURCE_DIR,
               os.path.join(HERE, "power_cut_writer.cpp")] + libs + ["-o", out])


def power_cut_initrd(work, info):
    """The board's initramfs with the disk modules and the writer appended as a second archive,
    which the kernel unpacks over the first."""
    folder = os.path.join(work, "power_cut")
    os.makedirs(folder, exist_ok=True)
    writer = os.path.join(folder, WRITER)
    build_writer(work, writer)
    modules_root = os.path.join(work, "cache", "kernel", "lib", "modules")
    release = os.listdir(modules_root)[0]
    extra = os.path.join(folder, "extra.cpio.gz")
    with open(extra, "wb") as raw:
        with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=1, mtime=0) as out:
            c = board.Cpio(out)
            for m in DISK_MODULES:
                with open(os.path.join(modules_root, release, "kernel", m), "rb") as f:
                    c.file("lib/modules/" + os.path.basename(m), f.read())
            with open(writer, "rb") as f:
                c.file("usr/bin/" + WRITER, f.read(), 0o755)
            setup = DISK_SETUP.replace("@MODULES@", " ".join(os.path.basename(m) for m in DISK_MODULES))
            c.file("usr/bin/power-cut-disk", setup.encode(), 0o755)
            c.end()
    initrd = os.path.join(folder, "initramfs.cpio.gz")
    with open(initrd, "wb") as out:
        for part in (info["initrd"], extra):
            with open(part, "rb") as f:
                shutil.copyfileobj(f, out)
    return dict(info, initrd=initrd)


class Disk:
    """An ext4 image holding the catalogue and the log folder, read from outside by debugfs."""

    def __init__(self, folder):
        self.image = os.path.join(folder, "data.ext4")
        content = os.path.join(folder, "content")
        shutil.rmtree(content, ignore_errors=True)
        os.makedirs(os.path.join(content, "logs"))
        with open(os.path.join(content, "config.toml"), "w") as f:
            f.write(catalogue(0))
        board.run(["mkfs.ext4", "-q", "-F", "-d", content, self.image, "64M"])

    def fsck(self):
        out = subprocess.run(["e2fsck", "-fn", self.image], capture_output=True, text=True)
        return out.returncode == 0, out.stdout + out.stderr

    def read(self, path):
        out = subprocess.run(["debugfs", "-R", f"cat {path}", self.image], capture_output=True)
        return out.stdout

    def names(self, folder):
        out = subprocess.run(["debugfs", "-R", f"ls -p {folder}", self.image], capture_output=True, text=True)
        names = []
        for line in out.stdout.splitlines():
            fields = line.strip().split("/")
            if len(fields) >= 6 and fields[5] not in (".", ".."):
                names.append(fields[5])
        return names


# ---- one power cycle -------------------------------------------------------------------------------

def boot(info, disk):
    b = board.Board(info, 320, 240, extra_args=[
        "-drive", f"file={disk.image},format=raw,if=none,id=data", "-device", "virtio-blk-pci,drive=data"])
    try:
        ready = b.wait_serial(r"board-ready", timeout=180)
        # A line typed before the shell's first prompt may be taken before its line editor is ready.
        b.wait_serial(r"# ", start=ready.end())
        mark = b.serial_mark()
        b.shell("power-cut-disk && mount -t ext4 /dev/vda /mnt/data && umount /mnt/data && echo disk-$((1 + 1))")
        b.wait_serial(r"disk-2", start=mark)
        return b
    except Exception:
        b.close()
        raise


class Tally:
    def __init__(self):
        self.cuts = {"catalogue": 0, "logs": 0}
        self.acknowledged = {"catalogue": 0, "logs": 0}
        self.temporaries = 0  # temporary files cut writes left, each to be removed by a later write
        self.faults = []

    def fault(self, text):
        print("FAULT: " + text, flush=True)
        self.faults.append(text)


class Check:
    """What the disk may hold after each cut, and the check of it."""

    def __init__(self, tally):
        self.tally = tally
        self.value = 0  # the catalogue's value, as last seen
        self.allowed = {0}
        self.next_run = 1  # the first log run of the next session
        self.last_logged = {}  # tool -> the last acknowledged run
        self.leftovers = set()  # temporary files seen; a later write of their kind must remove them
        self.wrote_since = {"catalogue": False, "logs": False}

    def disk(self, disk):
        clean, report = disk.fsck()
        if not clean:
            self.tally.fault("e2fsck -n is not clean:\n" + report)
        text = disk.read("/config.toml").decode(errors="replace")
        seen = [v for v in sorted(self.allowed) if text == catalogue(v)]
        if not seen:
            older = [v for v in range(min(self.allowed)) if text == catalogue(v)]
            what = f"an older value {older[0]}" if older else "no whole catalogue"
            self.tally.fault(f"catalogue holds {what}; allowed {sorted(self.allowed)}")
        else:
            self.value = seen[-1]
        names = disk.names("/") + disk.names("/logs")
        present = {n for n in names if TEMPORARY.match(n)}
        # A log save leaves a catalogue's temporary file alone, and the other way round.
        for name in sorted(self.leftovers & present):
            if self.wrote_since[kind_of_temporary(name)]:
                self.tally.fault(f"{name} is still there after a later write")
        self.tally.temporaries += len(present - self.leftovers)
        self.leftovers = present
        self.wrote_since = {"catalogue": False, "logs": False}
        newest = {}
        for name in disk.names("/logs"):
            m = re.match(r"^(cut\d)_\d\d-\d\d-\d{4}_\d\d-\d\d\.log$", name)
            if not m:
                continue
            data = disk.read("/logs/" + name).decode(errors="replace")
            head = re.match(r"tool -n (\d+) \n", data)
            if not head or data != log_text(int(head.group(1))) or f"cut{int(head.group(1)) % 8}" != m.group(1):
                self.tally.fault(f"log {name} is torn ({len(data)} bytes)")
                continue
            newest[m.group(1)] = max(newest.get(m.group(1), 0), int(head.group(1)))
        for tool, run in self.last_logged.items():
            if newest.get(tool, 0) < run:
                self.tally.fault(f"the acknowledged log of run {run} ({tool}) is lost")

    def after_catalogue_cut(self, first, acks):
        self.allowed = {acks[-1], acks[-1] + 1} if acks else {self.value, first}
        self.wrote_since["catalogue"] = self.wrote_since["catalogue"] or bool(acks)

    def after_log_cut(self, first, acks):
        for tool, run in acks:
            self.last_logged[tool] = max(self.last_logged.get(tool, 0), run)
        self.next_run = (acks[-1][1] if acks else first) + 2
        self.wrote_since["logs"] = self.wrote_since["logs"] or bool(acks)


def cut_once(info, disk, check, kind, rng, tally):
    b = boot(info, disk)
    try:
        check.disk(disk)
        mark = b.serial_mark()
        if kind == "catalogue":
            first = check.value + 1
            command = f"{WRITER} catalogue /mnt/data/config.toml {first}"
        else:
            first = check.next_run
            command = f"{WRITER} logs /mnt/data/logs {first}"
        # The console echoes what it is sent: the markers are computed, so only the answer matches.
        b.shell(f"mount -t ext4 /dev/vda /mnt/data && echo writer-$((2 + 1)) && {command}")
        b.wait_serial(r"writer-3", start=mark)
        # Any moment of the writing, from its first instant to well into it.
        time.sleep(rng.uniform(0.0, 2.0))
        b.qemu.kill()
        b.qemu.wait(timeout=30)
        # What the console got before the cut; a line still on its way counts as not acknowledged.
        time.sleep(0.2)
        text = b.serial_text[mark:]
    finally:
        b.close()
    if kind == "catalogue":
        acks = [int(v) for v in re.findall(r"power-cut: saved (\d+)\r?\n", text)]
        check.after_catalogue_cut(first, acks)
    else:
        acks = [(t, int(r)) for t, r in re.findall(r"power-cut: logged (cut\d) (\d+)\r?\n", text)]
        check.after_log_cut(first, acks)
    tally.cuts[kind] += 1
    tally.acknowledged[kind] += len(acks)


def run_cuts(info, work, kinds, cuts, seed):
    rng = random.Random(seed)
    tally = Tally()
    folder = tempfile.mkdtemp(prefix="orvane-power-cut-", dir=work)
    try:
        disk = Disk(folder)
        check = Check(tally)
        for kind in kinds:
            for i in range(cuts):
                cut_once(info, disk, check, kind, rng, tally)
                print(f"{kind} cut {i + 1}/{cuts}: {len(tally.faults)} faults so far", flush=True)
        # The last cut is checked by one more boot.
        boot(info, disk).close()
        check.disk(disk)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return tally


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("work")
    parser.add_argument("--cuts", type=int, default=100, help="cuts of each kind")
    parser.add_argument("--kind", choices=["catalogue", "logs", "both"], default="both")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args(argv[1:])
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    kinds = ["catalogue", "logs"] if args.kind == "both" else [args.kind]
    try:
        info = power_cut_initrd(args.work, board.prepare(args.work))
    except board.Unavailable as e:
        print(f"board unavailable: {e}", flush=True)
        return 1 if os.environ.get("CI") in ("true", "1") else 77
    started = time.monotonic()
    tally = run_cuts(info, args.work, kinds, args.cuts, seed)
    print(f"seed {seed}; {time.monotonic() - started:.0f} s", flush=True)
    for kind in kinds:
        print(f"{kind}: {tally.cuts[kind]} cuts, {tally.acknowledged[kind]} acknowledged writes", flush=True)
    print(f"temporary files left by cuts: {tally.temporaries}, each gone after the next write unless a fault says so",
          flush=True)
    print(f"faults: {len(tally.faults)}", flush=True)
    return 1 if tally.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
