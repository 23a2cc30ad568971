#ifndef LV_OBJ_TREE_H
#define LV_OBJ_TREE_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
