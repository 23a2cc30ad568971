#ifndef LV_OBJ_SCROLL_H
#define LV_OBJ_SCROLL_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
