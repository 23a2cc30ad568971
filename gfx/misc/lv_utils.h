#ifndef LV_UTILS_H
#define LV_UTILS_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
