"""The programs on the emulated board: what a user of the board sees and touches."""

import re
import time
import traceback

PANEL = (0x2A, 0x28, 0x9D)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0, 0, 0)


def near(a, b, tol=8):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def is_cursor_grey(p):
    # The pointer's picture is grey, lighter or darker than what it covers but never coloured.
    return max(p) - min(p) <= 6 and 0x50 <= p[0] <= 0xE8


class Launcher:
    """Where the launcher's panel and buttons are on a display of the board's size."""

    def __init__(self, width, height):
        self.x0 = (width - 640) // 2
        self.y0 = (height - 480) // 2

    def button(self, i):
        return self.x0 + 40, self.y0 + 80 + 140 * i

    def clear_spot(self, i):
        # Inside the button, right of its label and clear of its rounded corners.
        x, y = self.button(i)
        return x + 548, y + 60

    def probe_spot(self, i):
        # Above the clear spot, out of the way of the pointer resting there.
        x, y = self.button(i)
        return x + 548, y + 20

    def shown(self, frame, buttons=3):
        if not near(frame.at(self.x0 + 5, self.y0 + 5), PANEL):
            return False
        if self.x0 >= 5 and not near(frame.at(self.x0 - 5, self.y0 + 240), BLACK):
            return False
        return all(near(frame.at(*self.probe_spot(i)), WHITE) for i in range(buttons))


def console_cursor_seen(board, samples):
    """Watches the spot where the kernel's console blinks its cursor (8 x 2 pixels at (0, 14))
    over several blink periods of 200 ms; true once that spot changes."""
    first = None
    for _ in range(max(samples, 8)):
        frame = board.panel_screenshot()
        spot = [frame.at(x, y) for x in range(8) for y in (14, 15)]
        if first is None:
            first = spot
        elif spot != first:
            return True
        time.sleep(0.1)
    return False


def pointer_at(frame, x, y):
    """The pointer's tip is drawn at (x, y), and nothing of it left of or above that pixel."""
    if not is_cursor_grey(frame.at(x, y)):
        return False
    if x > 0 and is_cursor_grey(frame.at(x - 1, y)):
        return False
    return not (y > 0 and is_cursor_grey(frame.at(x, y - 1)))


def start_launcher(board, launcher, timings):
    board.wait_serial("board-ready", timeout=180)
    # The display the case asked for, not a fallback.
    board.wait_serial("fb0: simple 16 bpp" if board.display == "simple" else "fb0: virtio_gpudrmfb 32 bpp", timeout=1)
    timings["boot"] = time.monotonic() - board.started
    board.shell("trevant &")
    board.wait_frame(launcher.shown, timeout=120, what="the launcher's panel and buttons")
    timings["first frame"] = time.monotonic() - board.started


def check_launcher(board):
    w, h = board.width, board.height
    launcher = Launcher(w, h)
    timings = {}
    start_launcher(board, launcher, timings)

    # Away from the console's cursor spot, which the pointer's picture would cover.
    rest = (launcher.x0 // 2, h // 2)
    board.move(*rest)
    board.wait_frame(lambda f: pointer_at(f, *rest), timeout=30, what=f"the pointer at {rest}")
    assert not console_cursor_seen(board, 15), "the console's cursor blinks over the launcher"

    # Each corner's tap moves the pointer's tip onto exactly that pixel.
    for x, y in [(w - 1, h - 1), (0, 0), (w - 1, 0), (0, h - 1)]:
        board.tap(x, y)
        board.wait_frame(lambda f: pointer_at(f, x, y), timeout=30, what=f"the pointer at ({x}, {y})")

    # A tap on the demo's button: the demo runs in the launcher's place, then hands back.
    tx, ty = launcher.clear_spot(0)
    mark = board.serial_mark()
    board.tap(tx, ty)
    released = time.monotonic()
    board.wait_serial(r"board-demo: started", timeout=60, start=mark)
    timings["tap to demo"] = time.monotonic() - released
    board.wait_serial(r"board-demo: painted", timeout=60, start=mark)
    board.wait_frame(launcher.shown, timeout=120, what="the launcher back after the demo")
    # The launcher started again keeps the pointer where the finger left it.
    # The pointer is judged where it comes to rest: a DRM screen shows every frame, and on a loaded
    # machine a framebuffer's screenshot may catch any frame too, the first one of a build whose
    # library draws it before its first read of the input (which shows the pointer at (0, 0)).
    frame = board.wait_still(lambda f: pointer_at(f, tx, ty) or pointer_at(f, 0, 0), timeout=30,
                             what="the pointer after the hand-over")
    assert pointer_at(frame, tx, ty), "after the hand-over the pointer starts at (0, 0), not where it was"
    assert not console_cursor_seen(board, 5), "the console's cursor blinks over the launcher started again"

    # Ended from outside, the launcher gives the console back its text mode and cursor.
    board.shell("kill $(pidof trevant)")
    deadline = time.monotonic() + 60
    while not console_cursor_seen(board, 5):
        assert time.monotonic() < deadline, "the console stays in graphics mode after the launcher ended"

    # The catalogue's grey-scale demo shows grey at either depth, its first level a quarter white.
    board.shell("trevant-screen-test &")
    spots = [(w // 2, h // 2), (5, 5), (w - 5, h - 5)]
    board.wait_frame(lambda f: all(near(f.at(x, y), (0x40, 0x40, 0x40), 4) for x, y in spots), timeout=60,
                     what="the grey-scale demo's first level")
    return timings


def count(frame, colour, tol=4, step=4, box=None):
    """Pixels near COLOUR on a grid of STEP pixels, inside BOX (x0, y0, x1, y1) or the whole frame."""
    x0, y0, x1, y1 = box or (0, 0, frame.width, frame.height)
    return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if near(frame.at(x, y), colour, tol))


def hand_over(board, launcher, button, timings):
    """Starts the launcher and taps one of its buttons; the program there takes over."""
    start_launcher(board, launcher, timings)
    board.wait_still(launcher.shown, timeout=60, what="the launcher at rest")
    board.tap(*launcher.clear_spot(button))


SORVIK_SCREEN = (0x61, 0x5E, 0x8E)
SORVIK_HEADING = (0x06, 0x41, 0x8C)


def check_sorvik(board):
    w, h = board.width, board.height
    timings = {}
    hand_over(board, Launcher(w, h), 1, timings)
    started = time.monotonic()
    # The splash: the word-mark on white, edge to edge.
    middle = (w // 4, h * 2 // 5, w * 3 // 4, h * 3 // 5)
    board.wait_frame(lambda f: all(f.at(x, y) == WHITE for x, y in [(w // 2, 4), (4, h - 5), (w - 5, h // 2)]) and
                     count(f, WHITE, 60, step=2, box=middle) < (w // 4) * (h // 10) * 9 // 10,
                     timeout=60, what="sorvik's splash")
    timings["tap to splash"] = time.monotonic() - started
    board.move(w // 2, h - 1)
    # Then the tool list: its heading bar on the screen's colour, without a word of error.
    gy = lambda y: y * h // 1080
    board.wait_frame(lambda f: count(f, SORVIK_HEADING, step=2, box=(0, gy(192), w // 4, gy(312))) > 5 and
                     near(f.at(2, gy(150)), SORVIK_SCREEN), timeout=60, what="sorvik's tool list")
    assert not console_cursor_seen(board, 5), "the console's cursor blinks over sorvik"
    assert "ERROR!!" not in board.serial_text, "sorvik reported an error"
    return timings


DOMIRA_CARD = (0x8F, 0x92, 0xF6)
DOMIRA_TILE = (0x86, 0x8E, 0x96)


def check_domira(board):
    w, h = board.width, board.height
    timings = {}
    hand_over(board, Launcher(w, h), 2, timings)
    started = time.monotonic()
    # The dashboard's picture cards, then the home page's device tiles once its entry is touched.
    dashboard = lambda f: count(f, DOMIRA_CARD, 2) > 2000
    board.wait_frame(dashboard, timeout=60, what="domira's dashboard")
    timings["tap to dashboard"] = time.monotonic() - started
    assert not console_cursor_seen(board, 5), "the console's cursor blinks over domira"
    board.wait_still(dashboard, timeout=60, what="domira's dashboard at rest")
    board.tap(w - 29, 193)
    board.wait_frame(lambda f: count(f, DOMIRA_TILE, 2) > 1000 and count(f, DOMIRA_CARD, 2) == 0, timeout=60,
                     what="domira's home page")
    assert "ERROR!!" not in board.serial_text, "domira reported an error"
    return timings


SORVIK_BUTTON = (0x2A, 0x28, 0x9D)
SORVIK_DISABLED = (0xBE, 0xBE, 0xBE)
SORVIK_PANEL = (0x8A, 0xA9, 0xD0)
# The tool's script says this; its echo on the console ("$((6*7))") is not the same text.
TOOL_SAYS = "board-tool-says-42"
TOOL_SCRIPT = "#!/bin/sh\necho board-tool-says-$((6*7))\n"
CATALOGUE = ('version = "V1.02.0000"\nlog_path = "/tmp/tool-logs"\n\n[[benchmarks]]\nname = "boardtool"\n'
             'summary = "boardtool summary"\npath = "/tmp/board-tool"\nfeatures = "A marker."\ntime = "1 second"\n')


def write_board_file(board, path, text, mode="644"):
    """Writes TEXT to PATH on the board through the console, in octal escapes so that no character
    is read by the shell or the terminal on the way."""
    escaped = "".join(f"\\{b:03o}" for b in text.encode())
    mark = board.serial_mark()
    board.shell(f"printf '{escaped}' > {path} && chmod {mode} {path} && echo written-$((1+1))-{path}")
    board.wait_serial(re.escape(f"written-2-{path}"), timeout=30, start=mark)


class SorvikScreen:
    """Where sorvik's parts are: its layout is drawn on a 1920 x 1080 grid scaled to the display."""

    def __init__(self, width, height):
        self.w, self.h = width, height

    def gx(self, x):
        return x * self.w // 1920

    def gy(self, y):
        return y * self.h // 1080

    def list_shown(self, f):
        return (count(f, SORVIK_HEADING, step=2, box=(0, self.gy(192), self.w // 4, self.gy(312))) > 5 and
                near(f.at(2, self.gy(150)), SORVIK_SCREEN))

    def heading_bottom(self, f):
        rows = [y for y in range(self.gy(192), self.gy(392)) if any(
            near(f.at(x, y), SORVIK_HEADING, 4) for x in range(0, self.w // 2, 2))]
        return rows[-1] if rows else None

    def tool_shown(self, f):
        return count(f, SORVIK_PANEL, 2, step=2, box=(self.gx(900), self.gy(300), self.w, self.gy(800))) > 250

    def measurement_shown(self, f):
        # The result box: a large black area below the command line.
        black = count(f, BLACK, 0, step=2, box=(0, self.gy(400), self.w, self.gy(800)))
        return black * 4 > self.w * self.gy(300) // 2

    def page_pad(self):
        # The theme's 20-pixel padding of a tab page, shrunk with the grid on its tighter side.
        return min(20 * self.w // 1920, 20 * self.h // 1080)

    def button(self, grid_x):
        """A box (x0, y0, x1, y1) in the middle of the button whose grid rectangle is {GRID_X, 16, 96,
        64} in the row Start (1552), Cancel (1664), Save (1776): a button may grow past its
        rectangle, for a finger or its label, but keeps the rectangle's middle."""
        pad = self.page_pad()
        cx = pad + self.gx(grid_x) + self.gx(96) // 2
        cy = self.gy(96) + pad + self.gy(16) + self.gy(64) // 2
        half_w = min(self.gx(96), 36) // 2 - 2
        half_h = min(self.gy(64), 36) // 2 - 2
        return cx - half_w, cy - half_h, cx + half_w, cy + half_h

    def enabled(self, f, grid_x):
        x0, y0, x1, y1 = self.button(grid_x)
        area = (x1 - x0 + 1) * (y1 - y0 + 1)
        return count(f, SORVIK_BUTTON, 6, step=1, box=(x0, y0, x1 + 1, y1 + 1)) * 10 >= area * 4

    def output_shown(self, f):
        # White text inside the result box, which starts at grid y 208 of the page.
        top = self.gy(96) + self.page_pad() + self.gy(208) + 4
        return count(f, WHITE, 60, step=1, box=(self.gx(40), top, self.w - self.gx(40), self.gy(800))) > 20


def tap_centre(board, box):
    board.tap((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def check_sorvik_log(board):
    w, h = board.width, board.height
    s = SorvikScreen(w, h)
    timings = {}
    board.wait_serial("board-ready", timeout=180)
    timings["boot"] = time.monotonic() - board.started
    write_board_file(board, "/tmp/board-tool", TOOL_SCRIPT, "755")
    write_board_file(board, "/tmp/board-tools.toml", CATALOGUE)
    board.shell("mkdir -p /tmp/tool-logs && sorvik -c /tmp/board-tools.toml &")
    started = time.monotonic()
    board.wait_frame(s.list_shown, timeout=120, what="sorvik's tool list")
    board.move(w // 2, h - 1)

    # The tool's row under the heading; the tap is repeated only while the list is still shown.
    for _ in range(3):
        frame = board.wait_still(lambda f: s.list_shown(f) or s.tool_shown(f), timeout=60, what="list or tool")
        if s.tool_shown(frame):
            break
        bottom = s.heading_bottom(frame)
        assert bottom is not None, "the tool list has no heading"
        board.tap(w // 2, bottom + 1 + s.gy(96) // 2)
        try:
            board.wait_frame(s.tool_shown, timeout=20, what="the tool's page")
            break
        except AssertionError:
            continue
    board.wait_still(s.tool_shown, timeout=30, what="the tool's page")

    # Each control is located on a still screen, where it is where it stays.
    board.tap(w * 2 // 5, s.gy(96) // 2)
    board.wait_frame(s.measurement_shown, timeout=60, what="the Measurement tab")
    frame = board.wait_still(lambda f: s.enabled(f, 1552), timeout=60, what="Start enabled")
    tap_centre(board, s.button(1552))
    board.wait_frame(s.output_shown, timeout=60, what="the tool's output")
    frame = board.wait_still(lambda f: s.enabled(f, 1776), timeout=60, what="Save enabled")
    tap_centre(board, s.button(1776))
    board.move(w // 2, h - 1)

    # The log folder, read over the console once a log is there.
    mark = board.serial_mark()
    board.shell("until ls /tmp/tool-logs/*.log >/dev/null 2>&1; do usleep 50000; done; "
                "for f in /tmp/tool-logs/*; do echo \"log-$((2+2))-name ${f##*/}\"; cat \"$f\"; done; "
                "echo log-$((3+3))-end")
    end = board.wait_serial(r"log-6-end", timeout=60, start=mark)
    timings["start to log"] = time.monotonic() - started
    listing = board.serial_text[mark:end.start()].replace("\r\n", "\n")
    names = re.findall(r"log-4-name (\S+)", listing)
    assert len(names) == 1, f"the log folder holds {names}, not one log"
    assert re.fullmatch(r"boardtool_\d\d-\d\d-\d{4}_\d\d-\d\d\.log", names[0]), f"log named {names[0]}"
    body = listing.split(f"log-4-name {names[0]}\n", 1)[1]
    assert re.match(r"/tmp/board-tool[^\n]*\n\n\n" + re.escape(TOOL_SAYS) + r"\n", body), f"the log says {body!r}"
    assert "ERROR!!" not in board.serial_text, "sorvik reported an error"
    return timings


# ---- the DRM node -----------------------------------------------------------------------------

def wait_console_back(board, width, timeout=60):
    """The console's own mode and its blinking cursor, once the program on the display has ended."""
    deadline = time.monotonic() + timeout
    while True:
        frame = board.panel_screenshot()
        if frame.width == width and console_cursor_seen(board, 5):
            return
        if time.monotonic() > deadline:
            board.save_failure()
            raise AssertionError(f"the console's {width}-pixel-wide mode did not come back (the screen is "
                                 f"{frame.width} x {frame.height}); serial:\n{board.serial_text[-2000:]}")


def check_launcher_drm(board):
    timings = check_launcher(board)
    board.shell("kill $(pidof trevant-screen-test)")
    wait_console_back(board, board.width)

    # Another mode the connector offers: the screen takes its size while the launcher runs.
    w, h = 1024, 768
    launcher = Launcher(w, h)
    board.shell(f"FRAMEBUFFER_SIZE={w}x{h} trevant &")
    deadline = time.monotonic() + 120
    while True:
        frame = board.panel_screenshot()
        if frame.width == w and frame.height == h and launcher.shown(frame):
            break
        if time.monotonic() > deadline:
            board.save_failure()
            raise AssertionError(f"the launcher in a {w} x {h} mode did not appear (the screen is "
                                 f"{frame.width} x {frame.height}); serial:\n{board.serial_text[-2000:]}")
        time.sleep(0.05)

    # A second program on the same display is told who holds it, and leaves the picture alone.
    mark = board.serial_mark()
    board.shell("trevant-screen-test &")
    board.wait_serial(r"another program holds the display", timeout=60, start=mark)
    board.shell("kill $(pidof trevant-screen-test)")
    assert launcher.shown(board.panel_screenshot()), "the refused program changed the launcher's picture"

    # Ended from outside, the launcher puts the console's mode back.
    board.shell("kill $(pidof trevant)")
    wait_console_back(board, board.width)
    return timings


DOMIRA_MENU_BLUE = (0x2F, 0x41, 0x9A)
# The gallery's photo and its second thumbnail's centre, from the page's top left corner.
PHOTO_BOX = (564, 344, 564 + 959, 344 + 539)
THUMBS = [(338 + 104, 344 + 139 * i + 59) for i in range(4)]


def domira_page_origin(frame):
    """The page's corner: where the menu's blue ends, across the header bar and down through it."""
    x = 0
    while x < frame.width // 2 and near(frame.at(x, 40), DOMIRA_MENU_BLUE, 8):
        x += 1
    y = 0
    while y < frame.height // 2 and near(frame.at(x + 300, y), DOMIRA_MENU_BLUE, 8):
        y += 1
    return x, y


def box_samples(frame, box, step_x=6, step_y=3):
    x0, y0, x1, y1 = box
    return [frame.at(x, y) for y in range(y0, y1, step_y) for x in range(x0, x1, step_x)]


def uniform(samples, tol=6):
    return all(max(c[i] for c in samples) - min(c[i] for c in samples) <= tol for i in range(3))


def fade_levels(frame, blank, shown, box, bands=8):
    """How far each band of rows of BOX is between the blank area (0) and the photo (1): the least
    squares fit of the frame to the blend of the two, band by band."""
    x0, y0, x1, y1 = box
    levels = []
    for b in range(bands):
        top, bottom = y0 + (y1 - y0) * b // bands, y0 + (y1 - y0) * (b + 1) // bands
        num = den = 0
        for y in range(top, bottom, 3):
            for x in range(x0, x1, 6):
                f, z, p = frame.at(x, y), blank.at(x, y), shown.at(x, y)
                if sum(abs(p[i] - z[i]) for i in range(3)) < 90:
                    continue
                for i in range(3):
                    num += (f[i] - z[i]) * (p[i] - z[i])
                    den += (p[i] - z[i]) ** 2
        levels.append(num / den if den else None)
    return [v for v in levels if v is not None]


def capture_fade(board, thumb, box, timeout=60):
    """Taps the thumbnail and takes screenshots as fast as they come until the photo that faded in
    holds still; the frames from the blank area on."""
    board.tap(*thumb)
    frames, blank_at = [], None
    deadline = time.monotonic() + timeout
    still_since, last = None, None
    while True:
        frame = board.screenshot()
        samples = box_samples(frame, box)
        now = time.monotonic()
        if blank_at is None and uniform(samples):
            blank_at = len(frames)
        frames.append(frame)
        if blank_at is not None and not uniform(samples):
            if samples == last:
                if now - still_since >= 0.6:
                    return frames[blank_at:]
            else:
                still_since = now
        last = samples
        if now > deadline:
            board.save_failure()
            raise AssertionError(f"the gallery's fade did not run its course (blank seen: {blank_at is not None})")


def check_gallery_fade(board, timings):
    """Every screenshot taken during a fade is one whole picture of it: no band of rows is further
    on in the fade than another, as it would be when a frame is shown while it is drawn."""
    w = board.width
    board.tap(w - 29, 134)
    photo_shown = lambda f: not uniform(box_samples(f, moved(PHOTO_BOX, domira_page_origin(f))))
    frame = board.wait_still(photo_shown, timeout=60, what="domira's gallery")
    origin = domira_page_origin(frame)
    box = moved(PHOTO_BOX, origin)
    # Inside the photo's edges, which the fade leaves softened by a pixel.
    box = (box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4)
    midway = 0
    for n, thumb in enumerate([1, 2, 3, 1, 2, 3]):
        frames = capture_fade(board, (origin[0] + THUMBS[thumb][0], origin[1] + THUMBS[thumb][1]), box)
        blank, shown = frames[0], frames[-1]
        for i, f in enumerate(frames[1:-1]):
            levels = fade_levels(f, blank, shown, box)
            assert levels, "the photo does not differ from the blank area"
            # Successive frames of the fade differ by some hundredths of it, and the bands of one
            # whole picture agree to a few thousandths.
            if max(levels) - min(levels) > 0.012:
                board.save_failure()
                raise AssertionError(f"fade {n}, screenshot {i + 1} of {len(frames)} mixes two pictures: the bands "
                                     f"of rows are at {[round(v, 3) for v in levels]} of the fade")
            if 0.1 < sum(levels) / len(levels) < 0.9:
                midway += 1
        if midway >= 2:
            break
    assert midway > 0, "no screenshot caught a fade midway"
    timings["frames midway"] = midway


def moved(box, origin):
    return (box[0] + origin[0], box[1] + origin[1], box[2] + origin[0], box[3] + origin[1])


def check_domira_drm(board):
    timings = check_domira(board)
    check_gallery_fade(board, timings)
    board.shell("kill $(pidof domira)")
    wait_console_back(board, board.width)
    return timings


CASES = {
    "trevant_800x480_rgb565": (800, 480, check_launcher, "simple"),
    "sorvik_800x480": (800, 480, check_sorvik, "virtio-gpu"),
    "sorvik_800x480_log": (800, 480, check_sorvik_log, "virtio-gpu"),
    "domira_1920x1080": (1920, 1080, check_domira, "virtio-gpu"),
    "trevant_800x480": (800, 480, check_launcher, "virtio-gpu"),
    "trevant_1920x1080": (1920, 1080, check_launcher, "virtio-gpu"),
    # A 480 x 800 portrait panel showing the programs in landscape.
    "trevant_800x480_turned": (800, 480, check_launcher, "virtio-gpu", True),
    # The same GPU through its DRM node: named, or found on a board without /dev/fb0.
    "trevant_800x480_drm": (800, 480, check_launcher_drm, "drm"),
    "sorvik_800x480_drm": (800, 480, check_sorvik, "drm-found"),
    "domira_1920x1080_drm": (1920, 1080, check_domira_drm, "drm"),
    "trevant_800x480_drm_turned": (800, 480, check_launcher, "drm", True),
}


def run(case, info, board_class):
    width, height, check, display, *turned = CASES[case]
    board = board_class(info, width, height, display, *turned)
    try:
        timings = check(board)
        print(f"{case}: " + ", ".join(f"{k} {v:.2f} s" for k, v in timings.items()), flush=True)
        return 0
    except Exception:
        traceback.print_exc()
        board.save_failure()
        print("serial console (end):\n" + board.serial_text[-4000:], flush=True)
        return 1
    finally:
        board.close()
