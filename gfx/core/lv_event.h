#ifndef LV_EVENT_H
#define LV_EVENT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
