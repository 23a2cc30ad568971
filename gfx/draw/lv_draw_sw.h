#ifndef LV_DRAW_SW_H
#define LV_DRAW_SW_H

/* The software renderer: fills a lv_draw_ctx_t's callbacks with rasterisers that write into
 * the context's buffer. */

#include "lv_draw.h"
#include "lv_draw_mask.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_disp_drv_t;

typedef struct {
    const lv_area_t * blend_area; /* screen coordinates to fill */
    const lv_color_t * src_buf; /* pixels of blend_area, or NULL for a fill with color */
    lv_color_t color;
    lv_opa_t * mask_buf; /* opacity per pixel of mask_area, or NULL */
    lv_draw_mask_res_t mask_res;
    const lv_area_t * mask_area;
    lv_opa_t opa;
    lv_blend_mode_t blend_mode;
} lv_draw_sw_blend_dsc_t;

typedef struct {
    lv_draw_ctx_t base_draw;
    void (*blend)(lv_draw_ctx_t * draw_ctx, const lv_draw_sw_blend_dsc_t * dsc);
} lv_draw_sw_ctx_t;

/* Needs nothing from the driver; ctx must have room for a lv_draw_sw_ctx_t. */
void lv_draw_sw_init_ctx(struct _lv_disp_drv_t * drv, lv_draw_ctx_t * draw_ctx);
void lv_draw_sw_deinit_ctx(struct _lv_disp_drv_t * drv, lv_draw_ctx_t * draw_ctx);

void lv_draw_sw_blend(lv_draw_ctx_t * draw_ctx, const lv_draw_sw_blend_dsc_t * dsc);
void lv_draw_sw_blend_basic(lv_draw_ctx_t * draw_ctx, const lv_draw_sw_blend_dsc_t * dsc);

#ifdef __cplusplus
}
#endif
#endif
