#ifndef LV_ANIM_H
#define LV_ANIM_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
