#ifndef LV_PNG_H
#define LV_PNG_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
