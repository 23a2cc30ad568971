#ifndef LV_IMG_DECODER_H
#define LV_IMG_DECODER_H
/* Filled in by its module. */
#include "../misc/lv_types.h"
#endif
