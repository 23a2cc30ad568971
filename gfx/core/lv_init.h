#ifndef LV_INIT_H
#define LV_INIT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
