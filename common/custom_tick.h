/* The millisecond tick every program exports for the graphics library (its lv_conf.h names it). */
#ifndef CUSTOM_TICK_H
#define CUSTOM_TICK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Milliseconds since the first call (which returns 0), on the monotonic clock: setting the
 * wall clock, as a board does when the network gives it the time, does not move it. */
uint32_t custom_tick_get(void);

#ifdef __cplusplus
}
#endif

#endif
