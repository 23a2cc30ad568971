#ifndef LV_HAL_DISP_H
#define LV_HAL_DISP_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
