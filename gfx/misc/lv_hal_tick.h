/* The millisecond tick the timers and animations count with. */
#ifndef LV_HAL_TICK_H
#define LV_HAL_TICK_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_ATTRIBUTE_TICK_INC
#define LV_ATTRIBUTE_TICK_INC
#endif

/* Milliseconds from the program's tick source (custom_tick_get). */
uint32_t lv_tick_get(void);

/* Milliseconds since prev_tick, correct across the 32-bit wrap. */
uint32_t lv_tick_elaps(uint32_t prev_tick);

#ifdef __cplusplus
}
#endif
#endif
