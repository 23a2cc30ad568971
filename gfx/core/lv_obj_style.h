#ifndef LV_OBJ_STYLE_H
#define LV_OBJ_STYLE_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
