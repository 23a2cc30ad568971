/* The cursor and the fonts more than one program shows, built once in shared_assets. */
#ifndef SHARED_ASSETS_H
#define SHARED_ASSETS_H

#include "lvgl.h"

#ifdef __cplusplus
extern "C" {
#endif

LV_IMG_DECLARE(img_mouse_cursor)

LV_FONT_DECLARE(font_mono_24)
LV_FONT_DECLARE(font_mono_28)

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
