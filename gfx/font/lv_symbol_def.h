#ifndef LV_SYMBOL_DEF_H
#define LV_SYMBOL_DEF_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
