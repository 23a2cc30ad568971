#ifndef LV_FONT_FMT_TXT_H
#define LV_FONT_FMT_TXT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
