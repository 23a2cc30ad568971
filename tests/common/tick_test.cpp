#include "misc/lv_tick_custom.h"

#include <gtest/gtest.h>

#include <sys/time.h>

namespace {

// The wall clock the tick reads, in microseconds since the epoch.
int64_t fake_now_us = 0;
int clock_reads = 0;

}  // namespace

extern "C" int gettimeofday(struct timeval * tv, void *) noexcept
{
    ++clock_reads;
    tv->tv_sec = static_cast<time_t>(fake_now_us / 1000000);
    tv->tv_usec = static_cast<suseconds_t>(fake_now_us % 1000000);
    return 0;
}

// One process, one start time: the steps below run in order in a single test.
TEST(Tick, CountsMillisecondsFromTheFirstCallAndFollowsTheWallClock)
{
    fake_now_us = 1700000000123456;  // not on a millisecond boundary
    EXPECT_EQ(custom_tick_get(), 0u);
    EXPECT_EQ(clock_reads, 2);  // start, then now

    fake_now_us += 999;  // less than a whole millisecond past the start's truncation
    EXPECT_EQ(custom_tick_get(), 1u);
    fake_now_us += 41001;
    EXPECT_EQ(custom_tick_get(), 42u);

    // The clock set back by 10 s: the tick jumps back past zero and wraps.
    fake_now_us -= 10000000;
    EXPECT_EQ(custom_tick_get(), static_cast<uint32_t>(42 - 10000));
    EXPECT_GT(custom_tick_get(), 4000000000u);

    // Forward again, far: reduced to 32 bits.
    fake_now_us += 10000000 + (int64_t{1} << 32) * 1000;
    EXPECT_EQ(custom_tick_get(), 42u);
}
