#include "lv_hal_tick.h"
#include LV_TICK_CUSTOM_INCLUDE

extern "C" {

uint32_t lv_tick_get(void)
{
    return LV_TICK_CUSTOM_SYS_TIME_EXPR;
}

uint32_t lv_tick_elaps(uint32_t prev_tick)
{
    /* unsigned subtraction wraps exactly like the counter does */
    return lv_tick_get() - prev_tick;
}

} // extern "C"
