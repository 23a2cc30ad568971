/*
 * Keeps a millisecond counter that moves only through set and advance, and serves it as the
 * library's tick.
 */
#include "orvane_test/fake_clock.h"

namespace {
uint32_t current_ms = 0;
}

extern "C" uint32_t custom_tick_get(void)
{
    return current_ms;
}

namespace fake_clock {
void set(uint32_t ms)
{
    current_ms = ms;
}
void advance(uint32_t ms)
{
    current_ms += ms;
}
uint32_t now()
{
    return current_ms;
}
} // namespace fake_clock
