#ifndef LV_TXT_H
#define LV_TXT_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
