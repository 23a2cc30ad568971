#ifndef LV_OBJ_CLASS_H
#define LV_OBJ_CLASS_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
