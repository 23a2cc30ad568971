#!/bin/sh
# Instructions per redraw of each scene, counted by callgrind: the run of one scene minus a run
# that draws nothing, so start-up costs cancel out.
# Usage: bench/render/callgrind.sh path/to/render_bench
set -eu
bench=${1:?path to render_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" "$bench" --iterations 1 "$@" >/dev/null 2>"$out/log"
    sed -n 's/^summary: *//p; s/^totals: *//p' "$out/cg.out" | head -n 1
}

for level in draw objects; do
  for res in 1920x1080 800x480; do
    base=$(count --level "$level" --scene none --res "$res")
    scenes="list text image change"
    # The widget scenes exist only as objects.
    [ "$level" = objects ] && scenes="$scenes tabview chart chart_zoom"
    for scene in $scenes; do
        total=$(count --level "$level" --scene "$scene" --res "$res")
        awk -v n=$((total - base)) -v what="$level $res $scene" \
            'BEGIN { printf "%s: %.1f million instructions per redraw\n", what, n / 1e6 }'
    done
  done
done
# The long output's steps are counted inside the measured step alone: setting up 10 MB of text
# would swamp a difference of two runs. The pattern also takes the copies an optimising compiler
# makes of the step function for its constant arguments (bench_measured_step.constprop.N).
for res in 1920x1080 800x480; do
    for scene in bigtext_open bigtext_scroll bigtext_redraw; do
        valgrind --tool=callgrind --toggle-collect='bench_measured_step*' --callgrind-out-file="$out/cg.out" \
            "$bench" --iterations 1 --level objects --scene "$scene" --res "$res" >/dev/null 2>"$out/log"
        n=$(sed -n 's/^summary: *//p; s/^totals: *//p' "$out/cg.out" | head -n 1)
        awk -v n="$n" -v what="objects $res $scene" 'BEGIN { printf "%s: %.1f million instructions\n", what, n / 1e6 }'
    done
done
