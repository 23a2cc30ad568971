#!/usr/bin/env python3
"""Pins a converted bitmap font to the exact metrics the programs lay their text out with.

The converter derives line height, base line, underline and advance from the face's own
tables and rounds them; the screens are laid out for fixed values, so any rounding drift is
corrected here and everything else is checked, so that a changed face or converter version
fails loudly instead of shipping a font the layouts were not made for.

usage: fix_font_metrics.py FILE --bpp N --line-height N --base-line N
                           --underline-position N --underline-thickness N --adv-w N
"""
import argparse
import re
import sys

FIRST_CHAR = 0x20
CHAR_COUNT = 95


def fail(message):
    sys.stderr.write("fix_font_metrics: " + message + "\n")
    sys.exit(1)


def replace_field(text, field, value):
    pattern = re.compile(r"(\." + field + r"\s*=\s*)-?\d+")
    if len(pattern.findall(text)) != 1:
        fail("expected exactly one ." + field + " field")
    return pattern.sub(lambda m: m.group(1) + str(value), text)


def fix_advances(text, adv_w):
    entries = re.findall(r"\{\.bitmap_index = \d+, \.adv_w = -?\d+,[^}]*\}", text)
    if len(entries) != CHAR_COUNT + 1:
        fail("expected %d glyph descriptors, found %d" % (CHAR_COUNT + 1, len(entries)))
    # Entry 0 is the converter's reserved slot and keeps its zero advance.
    reserved, glyphs = entries[0], entries[1:]
    if ".adv_w = 0," not in reserved:
        fail("reserved glyph descriptor is not empty")
    for entry in glyphs:
        text = text.replace(entry, re.sub(r"\.adv_w = -?\d+", ".adv_w = %d" % adv_w, entry), 1)
    return text


def check_layout(text, bpp):
    expectations = [
        (r"\.range_start = %d, \.range_length = %d, \.glyph_id_start = 1," % (FIRST_CHAR, CHAR_COUNT),
         "character map 0x20..0x7E from glyph 1"),
        (r"\.type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY", "tiny character map"),
        (r"\.unicode_list = NULL, \.glyph_id_ofs_list = NULL", "no unicode or offset list"),
        (r"\.cmap_num = 1,", "one character map"),
        (r"\.kern_dsc = NULL,", "no kerning"),
        (r"\.kern_scale = 0,", "kerning scale 0"),
        (r"\.bpp = %d," % bpp, "%d bits per pixel" % bpp),
        (r"\.bitmap_format = 0,", "plain bitmaps"),
        (r"\.cache = &cache", "own glyph cache"),
        (r"\.subpx = LV_FONT_SUBPX_NONE,", "no sub-pixel rendering"),
        (r"\.fallback = NULL,", "no fallback"),
    ]
    for pattern, what in expectations:
        if not re.search(pattern, text):
            fail("converted font lacks: " + what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    for name in ("bpp", "line-height", "base-line", "underline-position", "underline-thickness", "adv-w"):
        parser.add_argument("--" + name, type=int, required=True)
    args = parser.parse_args()

    with open(args.file, encoding="utf-8") as f:
        text = f.read()
    check_layout(text, args.bpp)
    text = replace_field(text, "line_height", args.line_height)
    text = replace_field(text, "base_line", args.base_line)
    text = replace_field(text, "underline_position", args.underline_position)
    text = replace_field(text, "underline_thickness", args.underline_thickness)
    text = fix_advances(text, args.adv_w)
    with open(args.file, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
