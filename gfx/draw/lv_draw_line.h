#ifndef LV_DRAW_LINE_H
#define LV_DRAW_LINE_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
