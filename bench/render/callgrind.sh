#!/bin/sh
# Instructions per redraw of each scene, counted by callgrind: the run of one scene minus a run
# that draws nothing, so start-up costs cancel out.
# Usage: bench/render/callgrind.sh path/to/render_bench
set -eu
bench=${1:?path to render_bench}
. "$(dirname "$0")/../support/callgrind_count.sh"

count() { callgrind_total "$bench" --iterations 1 "$@"; }

for level in draw objects; do
  for res in 1920x1080 800x480; do
    base=$(count --level "$level" --scene none --res "$res")
    scenes="list text image change"
    # The widget scenes exist only as objects.
    [ "$level" = objects ] && scenes="$scenes tabview chart chart_zoom"
    for scene in $scenes; do
        total=$(count --level "$level" --scene "$scene" --res "$res")
        print_millions "$level $res $scene" $((total - base)) " per redraw"
    done
  done
done
# The long output's steps are counted inside the measured step alone: setting up 10 MB of text
# would swamp a difference of two runs. The pattern also takes the copies an optimising compiler
# makes of the step function for its constant arguments (bench_measured_step.constprop.N).
for res in 1920x1080 800x480; do
    for scene in bigtext_open bigtext_scroll bigtext_redraw; do
        n=$(callgrind_total --toggle-collect='bench_measured_step*' \
            "$bench" --iterations 1 --level objects --scene "$scene" --res "$res")
        print_millions "objects $res $scene" "$n"
    done
done
