/* The library's millisecond tick, exported by every program under this name. */
#include "custom_tick.h"

#include <time.h>

namespace {

int64_t monotonic_ms()
{
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool started = false;
int64_t start_ms = 0;

} // namespace

extern "C" uint32_t custom_tick_get(void)
{
    const int64_t now_ms = monotonic_ms();
    if(!started) {
        start_ms = now_ms;
        started = true;
    }
    /* The library's timers compare ticks with unsigned subtraction, so the 32-bit wrap is harmless. */
    return static_cast<uint32_t>(now_ms - start_ms);
}
