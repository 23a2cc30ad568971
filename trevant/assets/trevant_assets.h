/* The fonts compiled into trevant; the cursor and the larger fonts are shared. */
#ifndef TREVANT_ASSETS_H
#define TREVANT_ASSETS_H

#include "lvgl.h"
#include "shared_assets.h"

#ifdef __cplusplus
extern "C" {
#endif

LV_FONT_DECLARE(font_mono_15)

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
