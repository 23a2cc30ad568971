#ifndef LV_FLEX_H
#define LV_FLEX_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
