#ifndef LV_FS_H
#define LV_FS_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
