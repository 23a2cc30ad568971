/* The pictures and fonts compiled into sorvik. */
#ifndef SORVIK_ASSETS_H
#define SORVIK_ASSETS_H

#include "lvgl.h"
#include "shared_assets.h"

#ifdef __cplusplus
extern "C" {
#endif

LV_IMG_DECLARE(img_orvane_wordmark)
LV_IMG_DECLARE(img_arrow_right)

LV_FONT_DECLARE(font_mono_16)
LV_FONT_DECLARE(font_mono_20)
LV_FONT_DECLARE(font_mono_32)

/* One row of lb_demo_font_table: a pixel size and the font of that size. */
typedef struct {
    int32_t size;
    const lv_font_t * font;
} lb_demo_font_info;

/* Sizes 16 to 28 in ascending order, closed by {0, NULL}. font_mono_32 is named directly. */
extern const lb_demo_font_info lb_demo_font_table[];

/* The GUI text font for a display hor_res pixels wide: the text grows with the width so the
 * 1920-unit design grid keeps its proportions. */
const lv_font_t * lb_demo_font_for_width(lv_coord_t hor_res);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
