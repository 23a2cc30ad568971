#ifndef LV_DRAW_IMG_H
#define LV_DRAW_IMG_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
