#ifndef LV_MATH_H
#define LV_MATH_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
