#ifndef LV_DRAW_SW_H
#define LV_DRAW_SW_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
