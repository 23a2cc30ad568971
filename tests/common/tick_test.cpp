#include "custom_tick.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

/* While faking, the monotonic clock reads this many nanoseconds; other clocks count their reads. */
bool faking = false;
int64_t fake_monotonic_ns = 0;
int monotonic_reads = 0;
int wall_clock_reads = 0;

} // namespace

extern "C" int clock_gettime(clockid_t clk, struct timespec * ts) noexcept
{
    if(faking && clk == CLOCK_MONOTONIC) {
        ++monotonic_reads;
        ts->tv_sec = static_cast<time_t>(fake_monotonic_ns / 1000000000);
        ts->tv_nsec = static_cast<long>(fake_monotonic_ns % 1000000000);
        return 0;
    }
    if(faking && clk == CLOCK_REALTIME) ++wall_clock_reads;
    return static_cast<int>(syscall(SYS_clock_gettime, clk, ts));
}

extern "C" int gettimeofday(struct timeval * tv, void *) noexcept
{
    if(faking) ++wall_clock_reads;
    struct timespec ts {};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &ts);
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = static_cast<suseconds_t>(ts.tv_nsec / 1000);
    return 0;
}

/* One process, one start time: the steps below run in order in a single test. */
TEST(Tick, CountsMonotonicMillisecondsFromTheFirstCallAndNeverReadsTheWallClock)
{
    faking = true;
    fake_monotonic_ns = 5000123456789; /* boards count from boot; not on a millisecond boundary */
    EXPECT_EQ(custom_tick_get(), 0u);
    EXPECT_EQ(monotonic_reads, 1);

    const struct {
        int64_t advance_ns;
        uint32_t tick;
    } steps[] = {
        {0, 0u},
        {600000, 1u}, /* crosses a millisecond boundary of the clock */
        {41000000, 42u},
        {(int64_t{1} << 32) * 1000000, 42u}, /* reduced to 32 bits, as the library expects */
    };
    for(const auto & s : steps) {
        fake_monotonic_ns += s.advance_ns;
        EXPECT_EQ(custom_tick_get(), s.tick) << "after " << s.advance_ns << " ns";
    }
    EXPECT_EQ(wall_clock_reads, 0);
    faking = false;
}
