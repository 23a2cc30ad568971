#ifndef LV_TIMER_H
#define LV_TIMER_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
