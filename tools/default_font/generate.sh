#!/bin/sh
# Regenerates gfx/font/lv_font_montserrat_14.c, the build's default font: Montserrat Medium
# (weight 500, the weight programs written for this API expect; SIL Open Font License 1.1) for
# printable ASCII and the degree sign, and the symbol glyphs from Font Awesome Free 5 (icons
# CC BY 4.0, font files SIL OFL 1.1), 14 px, 4 bits per pixel.
# The face is Montserrat 7.200 (@fontsource/montserrat 4.5.1 is the last package with it): its
# glyphs, advances and kerning come out pixel for pixel as the upstream library draws its default
# fonts, while later releases moved outlines, advances and kerning by up to a pixel.
# lv_font_conv reads a pair's kerning from the first kerning lookup that covers its left glyph, as
# the upstream fonts have it; adding up all lookups, as a text shaper would, pulls pairs such as
# "/s" or "-o" a pixel closer than upstream.
# Needs node and npm; the packages land in node_modules beside this script.
# Usage: generate.sh [SIZE [OUTPUT.c]]; the render benchmark's font is made with
#   tools/default_font/generate.sh 28 bench/render/lv_font_montserrat_28.c
# and domira's smaller page fonts with
#   tools/default_font/generate.sh 10 domira/assets/font_montserrat_10.c (and 12).
set -eu
caller=$(pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$here"
npm install --no-audit --no-fund --ignore-scripts >/dev/null

text_font=node_modules/@fontsource/montserrat/files/montserrat-latin-500-normal.woff
solid=node_modules/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf
brands=node_modules/@fortawesome/fontawesome-free/webfonts/fa-brands-400.ttf

# The code points of LV_SYMBOL_* that each icon font carries.
solid_symbols=0xF001,0xF008,0xF00B,0xF00C,0xF00D,0xF011,0xF013,0xF015,0xF019,0xF01C,0xF021,0xF026,0xF027,0xF028,0xF03E,0xF043,0xF048,0xF04B,0xF04C,0xF04D,0xF051,0xF052,0xF053,0xF054,0xF067,0xF068,0xF06E,0xF070,0xF071,0xF074,0xF077,0xF078,0xF079,0xF07B,0xF093,0xF095,0xF0C4,0xF0C5,0xF0C7,0xF0C9,0xF0E0,0xF0E7,0xF0EA,0xF0F3,0xF11C,0xF124,0xF15B,0xF1EB,0xF240,0xF241,0xF242,0xF243,0xF244,0xF2ED,0xF304,0xF55A,0xF7C2
brand_symbols=0xF287,0xF293
# The free set has no glyph at the new-line code point; its level-down arrow looks the part.
new_line_symbol=0xF3BE=\>0xF8A2

size=${1:-14}
name=lv_font_montserrat_$size
out=${2:-$root/gfx/font/$name.c}
# A relative output path is meant from where the script was started, not from here.
case $out in /*) ;; *) out=$caller/$out ;; esac

node_modules/.bin/lv_font_conv --no-compress --no-prefilter --bpp 4 --size "$size" --format lvgl \
    --font "$text_font" --range 0x20-0x7F,0xB0,0x2022 \
    --font "$solid" --range "$solid_symbols" \
    --font "$brands" --range "$brand_symbols" \
    --font "$solid" --range "$new_line_symbol" \
    --lv-include font/lv_font_fmt_txt.h -o "$out"

# The generated source names the font after the output file. Inside the library it needs only
# the font format header, also where the converter would include lvgl.h: the font layer sits below
# lvgl.h. A program's own copy (a smaller size of the same face) includes lvgl.h, as program code must.
case $out in
  "$root"/gfx/*) include='font/lv_font_fmt_txt.h' ;;
  *) include='lvgl.h' ;;
esac
sed -i -e "s|#include \"lvgl.h\"|#include \"$include\"|" -e "s|#include \"font/lv_font_fmt_txt.h\"|#include \"$include\"|" \
    -e "s|$root/||g" "$out"
echo "wrote $out"
