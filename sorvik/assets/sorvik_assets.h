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

LV_FONT_DECLARE(font_mono_12)
LV_FONT_DECLARE(font_mono_14)
LV_FONT_DECLARE(font_mono_16)
LV_FONT_DECLARE(font_mono_18)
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

/* The font the screens are drawn in: the largest size whose letters take no more of the display
 * than 28 px letters take of 1920 x 1080 (half a pixel of rounding allowed), so every box on the
 * design grid holds its text at any display size. Rounding up, as lb_demo_font_for_width does,
 * makes 800 x 480 text a third wider than its boxes. */
const lv_font_t * lb_demo_font_for_display(lv_coord_t hor_res, lv_coord_t ver_res);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
