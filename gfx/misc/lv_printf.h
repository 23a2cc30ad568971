#ifndef LV_PRINTF_H
#define LV_PRINTF_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
