#ifndef LV_OBJ_DRAW_H
#define LV_OBJ_DRAW_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
