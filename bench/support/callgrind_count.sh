# Sourced by the benchmarks' callgrind scripts (POSIX sh, under set -eu).
#
#   callgrind_total [VALGRIND_OPTION...] PROGRAM [ARG...]
#       the instructions callgrind counted in one run; the program's own output is dropped
#   print_millions WHAT COUNT [TAIL] [DIVISOR]
#       "WHAT: X.Y million instructions TAIL", COUNT divided by DIVISOR first (frames, redraws)
callgrind_dir=$(mktemp -d)
trap 'rm -rf "$callgrind_dir"' EXIT

callgrind_total() {
    valgrind --tool=callgrind --callgrind-out-file="$callgrind_dir/cg.out" "$@" >/dev/null 2>"$callgrind_dir/log"
    sed -n 's/^summary: *//p; s/^totals: *//p' "$callgrind_dir/cg.out" | head -n 1
}

print_millions() {
    awk -v what="$1" -v n="$2" -v tail="${3:-}" -v d="${4:-1}" \
        'BEGIN { printf "%s: %.1f million instructions%s\n", what, n / d / 1e6, tail }'
}
