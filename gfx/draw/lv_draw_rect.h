#ifndef LV_DRAW_RECT_H
#define LV_DRAW_RECT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
