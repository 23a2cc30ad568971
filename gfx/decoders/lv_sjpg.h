#ifndef LV_SJPG_H
#define LV_SJPG_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
