#!/usr/bin/env python3
"""Draws the launcher's logo and demo icons as RGBA PNG files.

Usage: make_trevant_images.py OUTPUT_DIR   (normally data/trevant/images)

Only the standard library is used: shapes are sampled 4 x 4 times per pixel for smooth edges
and the PNG is written by hand.
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def write_png(path, width, height, pixels):
    """pixels: bytearray of width * height * 4 bytes, RGBA, rows top to bottom."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = bytearray()
    stride = width * 4
    for y in range(height):
        rows.append(0)
        rows += pixels[y * stride:(y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)), painted in order over transparency."""
    pixels = bytearray(width * height * 4)
    step = 1.0 / SAMPLES
    for y in range(height):
        for x in range(width):
            r = g = b = a = 0.0
            for colour_inside, colour in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if colour_inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits == 0:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                # "over" compositing with straight alpha
                out_a = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                a = out_a
            i = (y * width + x) * 4
            pixels[i:i + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    return pixels


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ring(cx, cy, outer, inner):
    return lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        nx = min(max(x, x0 + radius), x1 - radius)
        ny = min(max(y, y0 + radius), y1 - radius)
        return (x - nx) ** 2 + (y - ny) ** 2 <= radius ** 2
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def thick_segment(x0, y0, x1, y1, half_width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2
    return inside


def arc_band(cx, cy, outer, inner, start_deg, end_deg):
    """Band between two radii, angles measured counter-clockwise from the positive x axis."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not inner ** 2 <= d2 <= outer ** 2:
            return False
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start_deg <= angle <= end_deg
    return inside


WHITE = (255, 255, 255)


def logo():
    """The white logomark: a ring with an orbiting dot beside three bars, 300 x 100."""
    layers = [
        (ring(50, 50, 40, 26), WHITE),
        (circle(50, 50, 11), WHITE),
        (circle(82, 18, 12), WHITE),
        (rounded_rect(112, 18, 288, 36, 9), WHITE),
        (rounded_rect(112, 42, 250, 58, 8), WHITE),
        (rounded_rect(112, 64, 212, 82, 9), WHITE),
    ]
    return 300, 100, layers


def benchmark_icon():
    """Wide gauge for the benchmark front end, 200 x 100."""
    blue, orange, grey = (0x29, 0x28, 0x9D), (0xF2, 0x8C, 0x28), (0x9A, 0xA5, 0xB1)
    layers = [
        (arc_band(100, 92, 90, 64, 0, 180), grey),
        (arc_band(100, 92, 90, 64, 0, 60), orange),
        (thick_segment(100, 92, 152, 40, 6), blue),
        (circle(100, 92, 12), blue),
    ]
    return 200, 100, layers


def home_panel_icon():
    """Tall wall panel showing a house, for the home-panel showcase, 80 x 128."""
    frame, screen, house = (0x3C, 0x3F, 0x46), (0x8F, 0xC9, 0xF5), (0xF9, 0xC7, 0x4F)
    layers = [
        (rounded_rect(2, 2, 78, 126, 12), frame),
        (rounded_rect(10, 12, 70, 100, 4), screen),
        (polygon([(40, 28), (64, 52), (16, 52)]), (0xE0, 0x6C, 0x2E)),
        (rounded_rect(22, 52, 58, 84, 1), house),
        (rounded_rect(34, 64, 46, 84, 1), frame),
        (circle(40, 113, 6), (0xC8, 0xC8, 0xC8)),
    ]
    return 80, 128, layers


def screen_test_icon():
    """Square of grey steps for the display test, 128 x 128."""
    layers = [(rounded_rect(0, 0, 128, 128, 14), (0x20, 0x20, 0x20))]
    for i in range(4):
        level = 0x40 + 0x3F * i
        layers.append((rounded_rect(12 + 26 * i, 16, 34 + 26 * i, 112, 3), (level, level, level)))
    return 128, 128, layers


IMAGES = {
    "orvane_logomark_white.png": logo,
    "icon_benchmark.png": benchmark_icon,
    "icon_home_panel.png": home_panel_icon,
    "icon_screen_test.png": screen_test_icon,
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_trevant_images.py OUTPUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in IMAGES.items():
        width, height, layers = make()
        write_png(os.path.join(out, name), width, height, render(width, height, layers))
        print(f"{name}: {width} x {height}")


if __name__ == "__main__":
    main()
