#ifndef LV_TICK_CUSTOM_H
#define LV_TICK_CUSTOM_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
/* Every program (and every test) defines this; the library only calls it. */
uint32_t custom_tick_get(void);
#ifdef __cplusplus
}
#endif
#endif
