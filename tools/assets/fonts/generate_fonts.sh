#!/usr/bin/env bash
# Regenerates the built-in bitmap fonts of sorvik and trevant and writes each into the assets
# folder of the program that uses it, or into common/assets when both do. Run it after changing a size or the face; the results are committed.
#
# The face is Fira Code Regular (fonts-firacode, SIL Open Font License 1.1): monospaced,
# sans-serif, slashed zero, two-storey g, advance 1200/1950 of the size.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tools_dir=$(cd "$here/.." && pwd)
root=$(cd "$here/../../.." && pwd)
face=${FONT_FACE:-/usr/share/fonts/truetype/firacode/FiraCode-Regular.ttf}

[ -f "$face" ] || { echo "font face $face missing: run scripts/setup" >&2; exit 1; }

# The converter lives in tools/assets/node_modules (ignored by git), pinned by package.json.
if [ ! -x "$tools_dir/node_modules/.bin/lv_font_conv" ]; then
  (cd "$tools_dir" && npm install --no-audit --no-fund --no-save)
fi
converter="$tools_dir/node_modules/.bin/lv_font_conv"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name size bpp line_height base_line underline_position underline_thickness adv_w(1/16 px) programs...
fonts=(
  "font_mono_15 15 1 16 3 -1 0 148 trevant"
  "font_mono_12 12 4 14 3 -1 0 118 sorvik"
  "font_mono_14 14 4 17 4 -1 0 138 sorvik"
  "font_mono_16 16 4 19 4 -1 0 158 sorvik"
  "font_mono_18 18 4 21 4 -1 0 177 sorvik"
  "font_mono_20 20 4 24 5 -1 1 197 sorvik"
  "font_mono_24 24 4 27 6 -1 1 236 common"
  "font_mono_28 28 4 33 7 -1 1 276 common"
  "font_mono_32 32 4 37 8 -2 1 315 sorvik"
)

for row in "${fonts[@]}"; do
  read -r name size bpp line base ul_pos ul_thick adv programs <<<"$row"
  # Relative output name, so the options comment in the file does not carry this machine's paths.
  (cd "$work" && "$converter" --size "$size" --bpp "$bpp" --format lvgl --font "$face" \
      -r 0x20-0x7E --no-compress --no-kerning --lv-include lvgl.h \
      --lv-font-name "$name" -o "$name.c" >/dev/null)
  python3 "$here/fix_font_metrics.py" "$work/$name.c" --bpp "$bpp" --line-height "$line" \
    --base-line "$base" --underline-position "$ul_pos" --underline-thickness "$ul_thick" --adv-w "$adv"
  # The face's licence travels with every copy of its glyphs.
  sed -i '0,/^ \* Opts: /{/^ \* Opts: /a\
 * Face: Fira Code Regular, (c) The Fira Code Project Authors, SIL Open Font License 1.1
}' "$work/$name.c"
  for program in $programs; do
    mkdir -p "$root/$program/assets"
    cp "$work/$name.c" "$root/$program/assets/$name.c"
  done
  echo "$name -> $programs"
done
