#ifndef LV_HAL_TICK_H
#define LV_HAL_TICK_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
