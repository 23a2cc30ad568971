#!/bin/sh
# Instructions of each sorvik scene, counted by callgrind. Each count is a run of the scene minus
# a run that only starts the library, so start-up and the writing of the test files cancel out.
# Usage: bench/sorvik/callgrind.sh path/to/sorvik_gui_bench
set -eu
bench=${1:?path to sorvik_gui_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" "$bench" --iterations 1 "$@" >/dev/null 2>"$out/log"
    sed -n 's/^summary: *//p; s/^totals: *//p' "$out/cg.out" | head -n 1
}

for res in 1920x1080 800x480; do
    base=$(count --scene none --res "$res")
    one=$(count --scene start-one --res "$res")
    sample=$(count --scene start-sample --res "$res")
    limits=$(count --scene start-limits --res "$res")
    list=$(count --scene list-redraw --res "$res")
    measure=$(count --scene measure-10mb --res "$res")
    scroll=$(count --scene scroll-10mb --res "$res")
    show() { awk -v n="$2" -v what="$res $1" 'BEGIN { printf "%s: %.1f million instructions\n", what, n / 1e6 }'; }
    show "start to tool list, sample catalogue" $((sample - base))
    show "start to tool list, 256 tools x 16 options" $((limits - base))
    show "list screen redraw" $((list - one))
    show "10 MB output: load and first frame" $((measure - one))
    show "10 MB output: one scroll step" $((scroll - measure))
done
