#ifndef LV_LOG_H
#define LV_LOG_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
