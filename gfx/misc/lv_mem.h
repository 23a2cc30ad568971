#ifndef LV_MEM_H
#define LV_MEM_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
