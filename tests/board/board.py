"""An emulated 64-bit Arm board: Debian's arm64 kernel and busybox with the programs built for arm64
in an initramfs, booted in qemu-system-aarch64 with a virtio GPU (a real /dev/fb0) and a virtio
tablet (a real evdev device), and driven from outside over QMP and the serial console.

The kernel and busybox packages are fetched with apt-get and only unpacked, never installed, and
kept in the work folder between runs.
"""

import fcntl
import gzip
import json
import os
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HERE = os.path.dirname(os.path.abspath(__file__))

# Load order of the modules the framebuffer and the tablet need (dependencies first).
MODULES = [
    "drivers/virtio/virtio_pci_modern_dev.ko",
    "drivers/virtio/virtio_pci_legacy_dev.ko",
    "drivers/virtio/virtio_pci.ko",
    "drivers/gpu/drm/drm.ko",
    "drivers/gpu/drm/drm_kms_helper.ko",
    "drivers/gpu/drm/drm_shmem_helper.ko",
    "drivers/virtio/virtio_dma_buf.ko",
    "drivers/gpu/drm/virtio/virtio-gpu.ko",
    "drivers/input/evdev.ko",
    "drivers/virtio/virtio_input.ko",
]
ARM64_LIB_DIRS = ["/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu"]
TABLET_MAX = 32767


class Unavailable(Exception):
    """The board cannot be prepared on this machine; the reason says what is missing."""


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def need_tool(name, hint):
    if shutil.which(name) is None:
        raise Unavailable(f"{name} is not installed ({hint})")


# ---- packages -------------------------------------------------------------------------------------

def fetch_unpacked(cache, package, into):
    """apt-get download PACKAGE into the cache and unpack it into INTO, once."""
    stamp = os.path.join(into, ".unpacked")
    if os.path.exists(stamp):
        return
    debs = os.path.join(cache, "debs")
    os.makedirs(debs, exist_ok=True)
    found = [f for f in os.listdir(debs) if f.startswith(package.split(":")[0] + "_")]
    if not found:
        try:
            run(["apt-get", "download", package], cwd=debs, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except subprocess.CalledProcessError as e:
            raise Unavailable(f"apt-get download {package} failed: {e.stderr.decode(errors='replace').strip()}")
        found = [f for f in os.listdir(debs) if f.startswith(package.split(":")[0] + "_")]
    shutil.rmtree(into, ignore_errors=True)
    os.makedirs(into)
    run(["dpkg-deb", "-x", os.path.join(debs, sorted(found)[-1]), into])
    open(stamp, "w").close()


def kernel_package():
    out = subprocess.run(["apt-cache", "depends", "linux-image-arm64:arm64"], capture_output=True, text=True)
    m = re.search(r"Depends: (linux-image-[0-9][^\s:]*-arm64)", out.stdout)
    if not m:
        raise Unavailable("apt-cache knows no linux-image-arm64:arm64 (scripts/setup --arm64 adds the architecture)")
    return m.group(1) + ":arm64"


def prepare_kernel(cache):
    kdir = os.path.join(cache, "kernel")
    if not os.path.exists(os.path.join(kdir, ".unpacked")):
        fetch_unpacked(cache, kernel_package(), kdir)
    boot = os.path.join(kdir, "boot")
    vmlinuz = [f for f in os.listdir(boot) if f.startswith("vmlinuz-")]
    if not vmlinuz:
        raise Unavailable("the kernel package holds no vmlinuz")
    release = vmlinuz[0][len("vmlinuz-"):]
    return os.path.join(boot, vmlinuz[0]), os.path.join(kdir, "lib", "modules", release, "kernel")


def prepare_busybox(cache):
    bdir = os.path.join(cache, "busybox")
    fetch_unpacked(cache, "busybox-static:arm64", bdir)
    return os.path.join(bdir, "bin", "busybox")


# ---- programs -------------------------------------------------------------------------------------

def build_programs(build, stage, packages):
    """Builds the arm64 programs and unpacks their package into STAGE: the board runs what the
    package alone installs."""
    toolchain = os.path.join(SOURCE_DIR, "cmake", "aarch64-linux-gnu.cmake")
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        run(["cmake", "-S", SOURCE_DIR, "-B", build, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
             "-DCMAKE_BUILD_TYPE=Release", "-DORVANE_TESTS=OFF", "-DORVANE_BENCH=OFF"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build, "-j", str(os.cpu_count() or 2)], stdout=subprocess.DEVNULL)
    # The package is made again only when a program or what goes into the package changed.
    inputs = [os.path.join(build, p) for p in ("sorvik/sorvik", "domira/domira", "trevant/trevant",
                                                "trevant/trevant-screen-test")]
    inputs += [os.path.join(b, f) for d in ("data", "packaging") for b, _, fs in os.walk(os.path.join(SOURCE_DIR, d))
               for f in fs]
    inputs += [os.path.join(SOURCE_DIR, "scripts", "package"), os.path.join(SOURCE_DIR, "data", "CMakeLists.txt")]
    newest = max(os.path.getmtime(f) for f in inputs)
    debs = [os.path.join(packages, f) for f in os.listdir(packages)] if os.path.isdir(packages) else []
    if len(debs) != 1 or os.path.getmtime(debs[0]) < newest or not os.path.isdir(stage):
        shutil.rmtree(packages, ignore_errors=True)
        # lintian is CI's check of the package; here it only has to install.
        run(["bash", os.path.join(SOURCE_DIR, "scripts", "package"), "--arm64", "--build", build, "--out", packages,
             "--no-lintian"], stdout=subprocess.DEVNULL)
        debs = [os.path.join(packages, f) for f in os.listdir(packages)]
        if len(debs) != 1 or not debs[0].endswith("_arm64.deb"):
            raise RuntimeError(f"scripts/package made {debs}, not one arm64 package")
        shutil.rmtree(stage, ignore_errors=True)
        run(["dpkg-deb", "-x", debs[0], stage])


def needed_libraries(path):
    out = subprocess.run(["aarch64-linux-gnu-readelf", "-d", path], capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def interpreter(path):
    out = subprocess.run(["aarch64-linux-gnu-readelf", "-l", path], capture_output=True, text=True).stdout
    m = re.search(r"Requesting program interpreter: ([^\]]+)\]", out)
    return m.group(1) if m else None


def is_elf(path):
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def resolve_libraries(programs):
    """Every shared library the programs need, found in the arm64 library folders: soname -> file."""
    found = {}
    todo = list(programs)
    while todo:
        for name in needed_libraries(todo.pop()):
            if name in found:
                continue
            hits = [os.path.join(d, name) for d in ARM64_LIB_DIRS if os.path.exists(os.path.join(d, name))]
            if not hits:
                raise Unavailable(f"{name} is not in the arm64 library folders (scripts/setup --arm64)")
            found[name] = os.path.realpath(hits[0])
            todo.append(found[name])
    return found


# ---- initramfs ------------------------------------------------------------------------------------

class Cpio:
    """Writes a newc archive, the format the kernel unpacks as its initial root."""

    def __init__(self, out):
        self.out = out
        self.ino = 1

    def _entry(self, name, mode, data=b"", nlink=1):
        header = "070701" + "".join(f"{v:08X}" for v in (
            self.ino, mode, 0, 0, nlink, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0))
        self.ino += 1
        self.out.write(header.encode() + name.encode() + b"\0")
        self.out.write(b"\0" * ((4 - (110 + len(name) + 1) % 4) % 4))
        self.out.write(data)
        self.out.write(b"\0" * ((4 - len(data) % 4) % 4))

    def dir(self, name):
        self._entry(name, stat.S_IFDIR | 0o755, nlink=2)

    def file(self, name, data, mode=0o644):
        self._entry(name, stat.S_IFREG | mode, data)

    def symlink(self, name, target):
        self._entry(name, stat.S_IFLNK | 0o777, target.encode())

    def tree(self, root, prefix=""):
        for base, dirs, files in os.walk(root):
            dirs.sort()
            rel = os.path.relpath(base, root)
            here = prefix if rel == "." else os.path.join(prefix, rel)
            if here:
                self.dir(here)
            for f in sorted(files):
                path = os.path.join(base, f)
                name = os.path.join(here, f)
                if os.path.islink(path):
                    self.symlink(name, os.readlink(path))
                else:
                    with open(path, "rb") as fh:
                        self.file(name, fh.read(), os.stat(path).st_mode & 0o777)

    def end(self):
        self._entry("TRAILER!!!", 0)


INIT = r"""#!/bin/busybox sh
/bin/busybox mkdir -p /proc /sys /dev /tmp /sbin /usr/bin /usr/sbin /mnt
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmp /tmp
for m in @MODULES@; do insmod /lib/modules/$m; done
n=0
while [ ! -e /dev/fb0 ] || [ ! -e /dev/input/event0 ]; do
  n=$((n + 1)); [ $n -gt 500 ] && break; usleep 20000
done
echo "fb0: $(cat /sys/class/graphics/fb0/name) $(cat /sys/class/graphics/fb0/bits_per_pixel) bpp"
cd /tmp
export PATH=/usr/bin:/bin:/usr/sbin:/sbin HOME=/tmp
echo board-ready
exec setsid sh -c 'exec sh </dev/ttyAMA0 >/dev/ttyAMA0 2>&1'
"""

# A demo for the launcher's catalogue: says it started, covers the screen so that the launcher's
# next first frame is its own, and hands back to the launcher as the sample demo does.
BOARD_DEMO = r"""#!/bin/sh
echo "board-demo: started"
fb=/dev/fb0
bytes=$(( $(cat /sys/class/graphics/fb0/stride) * $(cut -d, -f2 /sys/class/graphics/fb0/virtual_size) ))
head -c "$bytes" /dev/zero | tr '\000' '\100' | dd of="$fb" bs=65536 conv=notrunc 2>/dev/null
echo "board-demo: painted"
exec trevant
"""

BOARD_CATALOGUE = [
    {"exe_cmd": "board-demo", "description": "Board marker demo",
     "icon_image": "L:/usr/share/trevant/images/icon_screen_test.png"},
    {"exe_cmd": "sorvik", "description": "Benchmark front end",
     "icon_image": "L:/usr/share/trevant/images/icon_benchmark.png"},
    {"exe_cmd": "domira", "description": "Home panel showcase",
     "icon_image": "L:/usr/share/trevant/images/icon_home_panel.png"},
]


def write_initramfs(path, stage, busybox, modules_dir):
    programs = [os.path.join(stage, "usr", "bin", f) for f in os.listdir(os.path.join(stage, "usr", "bin"))]
    elves = [p for p in programs if is_elf(p)]
    libs = resolve_libraries(elves)
    loader = interpreter(elves[0])
    with open(path + ".part", "wb") as raw:
        with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=1, mtime=0) as out:
            c = Cpio(out)
            for d in ["bin", "lib", "lib/aarch64-linux-gnu", "lib/modules", "usr", "usr/bin", "usr/share", "etc"]:
                c.dir(d)
            with open(busybox, "rb") as f:
                c.file("bin/busybox", f.read(), 0o755)
            c.file("init", INIT.replace("@MODULES@", " ".join(os.path.basename(m) for m in MODULES)).encode(), 0o755)
            for m in MODULES:
                with open(os.path.join(modules_dir, m), "rb") as f:
                    c.file("lib/modules/" + os.path.basename(m), f.read())
            for soname, real in sorted(libs.items()):
                with open(real, "rb") as f:
                    c.file("lib/aarch64-linux-gnu/" + soname, f.read(), 0o755)
            if loader and os.path.basename(loader) not in libs:
                with open(os.path.realpath(os.path.join(ARM64_LIB_DIRS[0], os.path.basename(loader))), "rb") as f:
                    c.file("lib/aarch64-linux-gnu/" + os.path.basename(loader), f.read(), 0o755)
            if loader:
                c.symlink(loader.lstrip("/"), "/lib/aarch64-linux-gnu/" + os.path.basename(loader))
            c.tree(os.path.join(stage, "usr", "bin"), "usr/bin")
            c.tree(os.path.join(stage, "usr", "share"), "usr/share")
            # The package's configuration files: the catalogue the fixed path links to.
            c.tree(os.path.join(stage, "etc"), "etc")
            c.file("usr/bin/board-demo", BOARD_DEMO.encode(), 0o755)
            # Later entries of the archive replace earlier ones: the board's catalogue leads with its demo.
            c.file("usr/share/trevant/trevant.json", json.dumps(BOARD_CATALOGUE, indent=2).encode())
            c.end()
    os.replace(path + ".part", path)


def prepare(work):
    """Kernel and initramfs in WORK, made once per run of the suite; raises Unavailable."""
    for tool, hint in [("qemu-system-aarch64", "scripts/setup --arm64 installs qemu-system-arm"),
                       ("aarch64-linux-gnu-g++", "scripts/setup --arm64 installs the cross compiler"),
                       ("apt-get", "a Debian machine"), ("dpkg-deb", "a Debian machine")]:
        need_tool(tool, hint)
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(work, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        cache = os.path.join(work, "cache")
        kernel, modules = prepare_kernel(cache)
        busybox = prepare_busybox(cache)
        build = os.environ.get("ORVANE_BOARD_ARM64_BUILD") or os.path.join(work, "arm64")
        stage = os.path.join(work, "stage")
        try:
            build_programs(build, stage, os.path.join(work, "package"))
        except subprocess.CalledProcessError as e:
            raise RuntimeError(f"the arm64 build failed: {e}")
        initrd = os.path.join(work, "initramfs.cpio.gz")
        # The image is written again only when a program, a runtime file or this script changed.
        newest = max([os.path.getmtime(__file__)] + [os.lstat(os.path.join(b, f)).st_mtime
                                                      for b, _, fs in os.walk(stage) for f in fs])
        if not os.path.exists(initrd) or os.path.getmtime(initrd) < newest:
            write_initramfs(initrd, stage, busybox, modules)
        info = {"kernel": kernel, "initrd": initrd}
        return info


# ---- the running board ----------------------------------------------------------------------------

class Frame:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    @staticmethod
    def read_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not m:
            raise RuntimeError("screendump is not a PPM")
        w, h = int(m.group(1)), int(m.group(2))
        return Frame(w, h, data[m.end():m.end() + w * h * 3])


MACHINE = ["-M", "virt", "-cpu", "cortex-a72", "-smp", "1", "-m", "1024", "-nic", "none", "-display", "none"]
# A 16-bit framebuffer the firmware would hand over: the top 16 MB of the board's 1 GB of memory,
# kept from the kernel, described to it as a simple-framebuffer in RGB565.
SIMPLE_FB_BASE = 0x7F000000
SIMPLE_FB_SIZE = 0x01000000


def simple_framebuffer_dtb(folder, width, height):
    """The machine's own device tree with the framebuffer added; written into FOLDER."""
    need_tool("dtc", "scripts/setup --arm64 installs device-tree-compiler")
    plain = os.path.join(folder, "virt.dtb")
    run(["qemu-system-aarch64"] + MACHINE[:1] + [f"virt,dumpdtb={plain}"] + MACHINE[2:],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dts = subprocess.run(["dtc", "-q", "-I", "dtb", "-O", "dts", plain], check=True, capture_output=True,
                         text=True).stdout
    reg = f"<0x0 {SIMPLE_FB_BASE:#x} 0x0 {SIMPLE_FB_SIZE:#x}>"
    nodes = (f"\treserved-memory {{\n\t\t#address-cells = <2>;\n\t\t#size-cells = <2>;\n\t\tranges;\n"
             f"\t\tframebuffer@{SIMPLE_FB_BASE:x} {{\n\t\t\treg = {reg};\n\t\t\tno-map;\n\t\t}};\n\t}};\n"
             f"\tframebuffer@{SIMPLE_FB_BASE:x} {{\n\t\tcompatible = \"simple-framebuffer\";\n"
             f"\t\treg = <0x0 {SIMPLE_FB_BASE:#x} 0x0 {width * height * 2:#x}>;\n"
             f"\t\twidth = <{width}>;\n\t\theight = <{height}>;\n\t\tstride = <{width * 2}>;\n"
             f"\t\tformat = \"r5g6b5\";\n\t\tstatus = \"okay\";\n\t}};\n")
    marker = "\tchosen {"
    if marker not in dts:
        raise RuntimeError("the machine's device tree has no chosen node")
    source = os.path.join(folder, "board.dts")
    with open(source, "w") as f:
        f.write(dts.replace(marker, nodes + marker, 1))
    out = os.path.join(folder, "board.dtb")
    run(["dtc", "-q", "-I", "dts", "-O", "dtb", "-o", out, source])
    return out


def rgb565_frame(data, width, height):
    """Eight bits a channel, the low bits repeating the high ones as a display's converter does."""
    five = [(v << 3) | (v >> 2) for v in range(32)]
    six = [(v << 2) | (v >> 4) for v in range(64)]
    out = bytearray(width * height * 3)
    pixels = memoryview(data[:width * height * 2]).cast("H")
    for i, p in enumerate(pixels):
        out[3 * i] = five[p >> 11]
        out[3 * i + 1] = six[(p >> 5) & 63]
        out[3 * i + 2] = five[p & 31]
    return Frame(width, height, bytes(out))


class TurnedFrame:
    """A picture shown on a panel turned a quarter clockwise (FRAMEBUFFER_ROTATE=90), read upright."""

    def __init__(self, panel):
        self.panel = panel
        self.width, self.height = panel.height, panel.width
        # Compared whole, to tell a still screen: the panel's order serves as well as the picture's.
        self.pixels = panel.pixels

    def at(self, x, y):
        return self.panel.at(self.panel.width - 1 - y, x)


class Board:
    """WIDTH x HEIGHT is the picture the programs draw; with TURNED the panel is HEIGHT x WIDTH, the
    programs run with FRAMEBUFFER_ROTATE=90, and screenshots and taps are in the picture's pixels.
    DISPLAY "drm" is the virtio GPU driven through its DRM node (FRAMEBUFFER=/dev/dri/card0), and
    "drm-found" the same found by the programs themselves on a board without /dev/fb0.
    EXTRA_ARGS go to the emulator as they are (a disk, say)."""

    def __init__(self, info, width, height, display="virtio-gpu", turned=False, extra_args=()):
        self.width, self.height, self.display = width, height, display
        self.turned = turned
        self.panel_width, self.panel_height = (height, width) if turned else (width, height)
        self.exported = False
        self.prelude = []
        if turned:
            self.prelude.append("export FRAMEBUFFER_ROTATE=90")
        if display == "drm":
            self.prelude.append("export FRAMEBUFFER=/dev/dri/card0")
        elif display == "drm-found":
            self.prelude.append("rm /dev/fb0")
        self.dir = tempfile.mkdtemp(prefix="orvane-board-")
        self.serial_text = ""
        self.serial_lock = threading.Condition()
        qmp_path = os.path.join(self.dir, "qmp")
        serial_path = os.path.join(self.dir, "serial")
        self.started = time.monotonic()
        if display == "simple":
            screen = ["-dtb", simple_framebuffer_dtb(self.dir, self.panel_width, self.panel_height)]
        else:
            screen = ["-device", f"virtio-gpu-pci,xres={self.panel_width},yres={self.panel_height}"]
        self.qemu = subprocess.Popen(["qemu-system-aarch64"] + MACHINE + screen + [
            "-no-reboot", "-kernel", info["kernel"], "-initrd", info["initrd"],
            "-append", "console=ttyAMA0 rdinit=/init quiet nokaslr panic=-1",
            "-device", "virtio-tablet-pci",
            "-chardev", f"socket,id=serial,path={serial_path},server=on,wait=on", "-serial", "chardev:serial",
            "-qmp", f"unix:{qmp_path},server=on,wait=off", "-monitor", "none",
        ] + list(extra_args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.serial = self._connect(serial_path)
        self.reader = threading.Thread(target=self._read_serial, daemon=True)
        self.reader.start()
        self.qmp = self._connect(qmp_path)
        self.qmp_file = self.qmp.makefile("rwb")
        self._qmp_reply()
        self.command("qmp_capabilities")

    def _connect(self, path):
        deadline = time.monotonic() + 60
        while True:
            s = socket.socket(socket.AF_UNIX)
            try:
                s.connect(path)
                return s
            except OSError:
                s.close()
                if self.qemu.poll() is not None:
                    raise RuntimeError("qemu ended: " + self.qemu.stdout.read().decode(errors="replace"))
                if time.monotonic() > deadline:
                    raise RuntimeError(f"qemu did not open {path}")
                time.sleep(0.05)

    def _read_serial(self):
        while True:
            try:
                data = self.serial.recv(4096)
            except OSError:
                data = b""
            with self.serial_lock:
                if not data:
                    self.serial_closed = True
                    self.serial_lock.notify_all()
                    return
                self.serial_text += data.decode(errors="replace")
                self.serial_lock.notify_all()

    def wait_serial(self, pattern, timeout=120, start=0):
        """Waits for the regular expression on the serial console after offset START; the match."""
        deadline = time.monotonic() + timeout
        with self.serial_lock:
            while True:
                m = re.compile(pattern).search(self.serial_text, start)
                if m:
                    return m
                left = deadline - time.monotonic()
                if left <= 0 or getattr(self, "serial_closed", False):
                    raise AssertionError(f"no {pattern!r} on the serial console; it said:\n{self.serial_text[-3000:]}")
                self.serial_lock.wait(left)

    def serial_mark(self):
        with self.serial_lock:
            return len(self.serial_text)

    def shell(self, line):
        if self.prelude and not self.exported:
            self.serial.sendall("".join(f"{p}\n" for p in self.prelude).encode())
            self.exported = True
        self.serial.sendall(line.encode() + b"\n")

    def _qmp_reply(self):
        while True:
            msg = json.loads(self.qmp_file.readline())
            if "event" not in msg:
                return msg

    def command(self, name, **arguments):
        self.qmp_file.write(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        self.qmp_file.flush()
        reply = self._qmp_reply()
        if "error" in reply:
            raise RuntimeError(f"{name}: {reply['error']}")
        return reply.get("return")

    def screenshot(self):
        panel = self.panel_screenshot()
        return TurnedFrame(panel) if self.turned else panel

    def panel_screenshot(self):
        """The panel as it is, unturned: where the kernel's console draws."""
        if self.display == "simple":
            # The emulator does not show this memory: it is read as the display would scan it out.
            path = os.path.join(self.dir, "screen.rgb565")
            self.command("pmemsave", val=SIMPLE_FB_BASE, size=self.panel_width * self.panel_height * 2, filename=path)
            with open(path, "rb") as f:
                return rgb565_frame(f.read(), self.panel_width, self.panel_height)
        path = os.path.join(self.dir, "screen.ppm")
        self.command("screendump", filename=path)
        return Frame.read_ppm(path)

    def wait_frame(self, predicate, timeout=120, what="the expected screen"):
        deadline = time.monotonic() + timeout
        while True:
            frame = self.screenshot()
            if frame.width == self.width and predicate(frame):
                return frame
            if time.monotonic() > deadline:
                self.save_failure()
                raise AssertionError(f"{what} did not appear; serial:\n{self.serial_text[-2000:]}")
            time.sleep(0.05)

    def wait_still(self, predicate, timeout=120, what="the expected screen", quiet=0.5):
        """Like wait_frame, but PREDICATE is asked only of a screen that stayed the same for QUIET
        seconds: a transition half way through shows controls in colours and places they do not
        keep, and a place found on it would be tapped after it moved."""
        deadline = time.monotonic() + timeout
        last, since = None, 0.0
        while True:
            frame = self.screenshot()
            now = time.monotonic()
            if last is None or frame.pixels != last.pixels:
                last, since = frame, now
            elif now - since >= quiet and frame.width == self.width and predicate(frame):
                return frame
            if now > deadline:
                self.save_failure()
                raise AssertionError(f"{what} did not appear on a still screen; serial:\n{self.serial_text[-2000:]}")
            time.sleep(0.05)

    def save_failure(self):
        out = os.environ.get("ORVANE_BOARD_FAILURES")
        if out:
            os.makedirs(out, exist_ok=True)
            for name in ("screen.ppm", "screen.rgb565"):
                if os.path.exists(os.path.join(self.dir, name)):
                    shutil.copy(os.path.join(self.dir, name), os.path.join(out, f"failed-{os.getpid()}-{name}"))

    def tablet_value(self, pixel, size):
        # The driver maps 0..TABLET_MAX onto 0..size-1 rounding down; the smallest value that lands on PIXEL.
        return -(-pixel * TABLET_MAX // (size - 1))

    def move(self, x, y):
        # The tablet lies on the panel: a point of the picture is where the panel shows it.
        if self.turned:
            x, y = self.panel_width - 1 - y, x
        self.command("input-send-event", events=[
            {"type": "abs", "data": {"axis": "x", "value": self.tablet_value(x, self.panel_width)}},
            {"type": "abs", "data": {"axis": "y", "value": self.tablet_value(y, self.panel_height)}}])

    def button(self, down):
        self.command("input-send-event", events=[{"type": "btn", "data": {"down": down, "button": "left"}}])

    def tap(self, x, y):
        self.move(x, y)
        self.button(True)
        # A finger rests a moment; the program reads its input in periods of some milliseconds.
        time.sleep(0.1)
        self.button(False)

    def close(self):
        try:
            self.qemu.kill()
            self.qemu.wait(timeout=30)
        finally:
            self.serial.close()
            self.qmp.close()
            shutil.rmtree(self.dir, ignore_errors=True)


def main(argv):
    """board.py WORK_DIR TEST_FILE CASE: runs one case of a test file on a fresh board.
    Exit 77 (skipped) when the board cannot be prepared, unless CI is set, where that fails."""
    work, case = argv[1], argv[2]
    sys.path.insert(0, HERE)
    import board_tests
    try:
        return board_tests.run(case, prepare(work), Board)
    except Unavailable as e:
        print(f"board unavailable: {e}", flush=True)
        return 1 if os.environ.get("CI") in ("true", "1") else 77


if __name__ == "__main__":
    sys.exit(main(sys.argv))
