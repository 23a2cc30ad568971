#ifndef LV_OBJ_POS_H
#define LV_OBJ_POS_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
