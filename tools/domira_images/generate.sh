#!/usr/bin/env bash
# Repaints domira's runtime pictures (logo, photos, thumbnails) into data/domira/images.
#   generate.sh [PREVIEW_DIR]   with PREVIEW_DIR, also writes each photo there as a PNG to look at
# Needs a C++ compiler, cairo and libjpeg (scripts/setup installs them). The results are committed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -Werror "$here/draw_photos.cpp" -o "$work/draw_photos" \
  $(pkg-config --cflags --libs cairo libjpeg)
mkdir -p "$root/data/domira/images"
"$work/draw_photos" "$root/data/domira/images" ${1:+"$1"}
