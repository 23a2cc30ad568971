#!/bin/sh
# Instructions per frame of each domira scene, counted by callgrind: two runs of a scene that differ
# only in how many frames they draw, so building the program, showing the page and decoding its
# pictures cancel out.
# Usage: bench/domira/callgrind.sh path/to/domira_bench
set -eu
bench=${1:?path to domira_bench}
. "$(dirname "$0")/../support/callgrind_count.sh"

# per_frame WHAT FRAMES_APART ARGS_SHORT ARGS_LONG
per_frame() {
    what=$1 apart=$2 short=$3 long=$4
    a=$(callgrind_total "$bench" $short)
    b=$(callgrind_total "$bench" $long)
    print_millions "$what" $((b - a)) " per frame" "$apart"
}

for res in 1920x1080 800x480; do
  for scene in dashboard gallery home weather; do
    per_frame "$res $scene full redraw" 2 "--iterations 1 --scene $scene --res $res" "--iterations 3 --scene $scene --res $res"
  done
  # A fade round is 72 frames (the tap, a hidden second, the fade-in second, ten more);
  # --iterations 10 runs one round, 20 two.
  per_frame "$res gallery fade" 72 "--iterations 10 --scene fade --res $res" "--iterations 20 --scene fade --res $res"
  per_frame "$res weather chart x10 while dragging" 10 "--frames 10 --scene zoomdrag --res $res" "--frames 20 --scene zoomdrag --res $res"
done
