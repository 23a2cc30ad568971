#!/usr/bin/env bash
# Redraws every built-in image and writes the C descriptors into the assets folder of the program
# that shows it, or into common/assets when several programs do.
# Needs a C++ compiler, cairo and libpng (scripts/setup installs them). The results are committed.
#
#   generate_images.sh [PREVIEW_DIR]   with PREVIEW_DIR, also renders each written C file back to PNG
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
preview=${1:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -Werror "$here/draw_images.cpp" -o "$work/draw_images" $(pkg-config --cflags --libs cairo)
c++ -std=c++20 -O2 -Wall -Wextra -Werror "$here/lvimg.cpp" -o "$work/lvimg" $(pkg-config --cflags --libs libpng)
mkdir -p "$work/png"
"$work/draw_images" "$work/png"

# name format programs...
images=(
  "img_orvane_wordmark TRUE_COLOR sorvik"
  "img_arrow_right TRUE_COLOR_ALPHA sorvik"
  "img_mouse_cursor TRUE_COLOR_ALPHA common"
  "img_gallery_picture TRUE_COLOR_ALPHA domira"
  "img_home_illustration TRUE_COLOR_ALPHA domira"
  "img_weather_card TRUE_COLOR_ALPHA domira"
  "img_menu_dashboard TRUE_COLOR_ALPHA domira"
  "img_menu_gallery TRUE_COLOR_ALPHA domira"
  "img_menu_home_automation TRUE_COLOR_ALPHA domira"
  "img_menu_weather_history TRUE_COLOR_ALPHA domira"
  "img_bulb_on TRUE_COLOR_ALPHA domira"
  "img_bulb_off TRUE_COLOR_ALPHA domira"
  "img_wifi_on TRUE_COLOR_ALPHA domira"
  "img_wifi_off TRUE_COLOR_ALPHA domira"
  "img_tv_on TRUE_COLOR_ALPHA domira"
  "img_tv_off TRUE_COLOR_ALPHA domira"
)

for row in "${images[@]}"; do
  read -r name format programs <<<"$row"
  # Converted once and copied, so an image shared by several programs is the same bytes in each.
  "$work/lvimg" to-c "$name" "$format" "$work/png/$name.png" "$work/$name.c"
  for program in $programs; do
    mkdir -p "$root/$program/assets"
    cp "$work/$name.c" "$root/$program/assets/$name.c"
  done
  if [ -n "$preview" ]; then
    mkdir -p "$preview"
    "$work/lvimg" to-png "$work/$name.c" "$preview/$name.png"
  fi
  echo "$name -> $programs"
done
