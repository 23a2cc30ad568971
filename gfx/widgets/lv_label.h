#ifndef LV_LABEL_H
#define LV_LABEL_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
