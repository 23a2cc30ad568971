#ifndef LV_GROUP_H
#define LV_GROUP_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
