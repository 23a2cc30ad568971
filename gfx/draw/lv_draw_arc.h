#ifndef LV_DRAW_ARC_H
#define LV_DRAW_ARC_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
