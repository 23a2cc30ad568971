#ifndef LV_IMG_BUF_H
#define LV_IMG_BUF_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
