#ifndef LV_IMG_CACHE_H
#define LV_IMG_CACHE_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
