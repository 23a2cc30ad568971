#ifndef LV_LL_H
#define LV_LL_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
