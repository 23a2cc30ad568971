// The library's millisecond tick, exported by every program under this name.
#include "misc/lv_tick_custom.h"

#include <sys/time.h>

namespace {

int64_t wall_clock_ms()
{
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    return (static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec) / 1000;
}

int64_t start_ms = 0;

}  // namespace

extern "C" uint32_t custom_tick_get(void)
{
    if (start_ms == 0) start_ms = wall_clock_ms();
    const int64_t now_ms = wall_clock_ms();
    // Follows the wall clock: a clock set back shows as a very large unsigned value.
    return static_cast<uint32_t>(now_ms - start_ms);
}
