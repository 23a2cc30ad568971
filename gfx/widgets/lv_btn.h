#ifndef LV_BTN_H
#define LV_BTN_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
