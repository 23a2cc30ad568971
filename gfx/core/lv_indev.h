#ifndef LV_INDEV_H
#define LV_INDEV_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
