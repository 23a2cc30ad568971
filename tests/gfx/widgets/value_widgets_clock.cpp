/*
 * Supplies the tick from fake_now, so time stands still until it is changed.
 */
#include "gfx_harness.h"

uint32_t gfx_test::fake_now = 0;
extern "C" uint32_t custom_tick_get(void)
{
    return gfx_test::fake_now;
}
