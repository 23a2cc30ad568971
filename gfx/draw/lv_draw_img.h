/* Image drawing: zoom, rotation about the pivot, recolouring and opacity. */
#ifndef LV_DRAW_IMG_H
#define LV_DRAW_IMG_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "lv_img_buf.h"
#include "misc/lv_style.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_IMG_ZOOM_NONE 256

struct _lv_draw_ctx_t;

typedef struct {
    int16_t angle; /* 0.1 degree, clockwise */
    uint16_t zoom; /* 256 = 1x */
    lv_point_t pivot;

    lv_color_t recolor;
    lv_opa_t recolor_opa;

    lv_opa_t opa;
    lv_blend_mode_t blend_mode : 4;

    int32_t frame_id;
    uint8_t antialias : 1; /* filter zoomed and rotated pixels */
} lv_draw_img_dsc_t;

void lv_draw_img_dsc_init(lv_draw_img_dsc_t * dsc);
/* coords is the image's own, unzoomed area; zoom and angle act about pivot inside it. */
void lv_draw_img(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t * coords,
                 const void * src);

uint8_t lv_img_cf_get_px_size(lv_img_cf_t cf);
bool lv_img_cf_is_chroma_keyed(lv_img_cf_t cf);
bool lv_img_cf_has_alpha(lv_img_cf_t cf);

#ifdef __cplusplus
}
#endif
#endif
