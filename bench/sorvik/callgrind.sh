#!/bin/sh
# Instructions of each sorvik scene, counted by callgrind. Each count is a run of the scene minus
# a run that only starts the library, so start-up and the writing of the test files cancel out.
# Usage: bench/sorvik/callgrind.sh path/to/sorvik_gui_bench
set -eu
bench=${1:?path to sorvik_gui_bench}
. "$(dirname "$0")/../support/callgrind_count.sh"

count() { callgrind_total "$bench" --iterations 1 "$@"; }

for res in 1920x1080 800x480; do
    base=$(count --scene none --res "$res")
    one=$(count --scene start-one --res "$res")
    sample=$(count --scene start-sample --res "$res")
    limits=$(count --scene start-limits --res "$res")
    list=$(count --scene list-redraw --res "$res")
    measure=$(count --scene measure-10mb --res "$res")
    scroll=$(count --scene scroll-10mb --res "$res")
    print_millions "$res start to tool list, sample catalogue" $((sample - base))
    print_millions "$res start to tool list, 256 tools x 16 options" $((limits - base))
    print_millions "$res list screen redraw" $((list - one))
    print_millions "$res 10 MB output: load and first frame" $((measure - one))
    print_millions "$res 10 MB output: one scroll step" $((scroll - measure))
done
