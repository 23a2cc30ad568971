#ifndef LV_REFR_H
#define LV_REFR_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
