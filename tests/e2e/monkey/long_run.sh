#!/usr/bin/env bash
# The long monkey: each program of the sanitized build under random touch for SECONDS (default
# 600), the three side by side, all with the one seed; prints each one's figures (events,
# minutes, restarts, resident size) and fails when one of them finds a fault.
#   tests/e2e/monkey/long_run.sh [SECONDS] [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
seconds="${1:-600}"
seed="${2:-$RANDOM}"
build="${ORVANE_TEST_BUILD:-$here/build/test}"
test_binary="$build/tests/e2e/monkey/monkey_e2e_test"
[ -x "$test_binary" ] || { echo "build the sanitized suite first (scripts/test)" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
logs=$(mktemp -d /tmp/orvane-monkey.XXXXXX)
pids=()
for program in Sorvik Domira Trevant; do
  ORVANE_MONKEY_SECONDS="$seconds" ORVANE_MONKEY_SEED="$seed" \
    "$test_binary" --gtest_filter="Monkey.${program}UnderRandomTouch" >"$logs/$program.log" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1 2; do
  wait "${pids[$i]}" || status=1
done
for program in Sorvik Domira Trevant; do
  grep -h "monkey:" "$logs/$program.log" || true
  if grep -q "FAILED" "$logs/$program.log"; then
    echo "$program: FAILED, see $logs/$program.log"
  fi
done
echo "seed $seed, $seconds s each; logs in $logs"
exit $status
