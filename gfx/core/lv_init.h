#ifndef LV_INIT_H
#define LV_INIT_H
/* lv_init, lv_deinit and lv_is_initialized are declared in lv_obj.h. */
#include "lv_obj.h"
#endif
