#ifndef LV_FONT_H
#define LV_FONT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
