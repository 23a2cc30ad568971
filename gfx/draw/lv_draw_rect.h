/* Rectangle drawing: background with gradient or image, border, outline and shadow. */
#ifndef LV_DRAW_RECT_H
#define LV_DRAW_RECT_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_style.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_RADIUS_CIRCLE_DRAW LV_RADIUS_CIRCLE

struct _lv_draw_ctx_t;

typedef struct {
    lv_coord_t radius;
    lv_blend_mode_t blend_mode;

    /* Background; bg_color is also the gradient's first stop when bg_grad.dir is set. */
    lv_opa_t bg_opa;
    lv_color_t bg_color;
    lv_grad_dsc_t bg_grad;

    /* Background image, centred (or tiled) in the rectangle. */
    const void * bg_img_src;
    const void * bg_img_symbol_font;
    lv_color_t bg_img_recolor;
    lv_opa_t bg_img_opa;
    lv_opa_t bg_img_recolor_opa;
    uint8_t bg_img_tiled;

    /* Border, inside the rectangle. */
    lv_color_t border_color;
    lv_coord_t border_width;
    lv_opa_t border_opa;
    uint8_t border_post : 1; /* drawn after the children (by the object layer) */
    lv_border_side_t border_side : 5;

    /* Outline, outside the rectangle by outline_pad. */
    lv_color_t outline_color;
    lv_coord_t outline_width;
    lv_coord_t outline_pad;
    lv_opa_t outline_opa;

    /* Shadow, a blurred copy of the rectangle behind it. */
    lv_color_t shadow_color;
    lv_coord_t shadow_width;
    lv_coord_t shadow_ofs_x;
    lv_coord_t shadow_ofs_y;
    lv_coord_t shadow_spread;
    lv_opa_t shadow_opa;
} lv_draw_rect_dsc_t;

void lv_draw_rect_dsc_init(lv_draw_rect_dsc_t * dsc);
void lv_draw_rect(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords);

#ifdef __cplusplus
}
#endif
#endif
