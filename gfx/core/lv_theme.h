#ifndef LV_THEME_H
#define LV_THEME_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
