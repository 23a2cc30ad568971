/* Line drawing: width, rounded ends and dashes. */
#ifndef LV_DRAW_LINE_H
#define LV_DRAW_LINE_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_style.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_draw_ctx_t;

typedef struct {
    lv_color_t color;
    lv_coord_t width;
    lv_coord_t dash_width;
    lv_coord_t dash_gap;
    lv_opa_t opa;
    lv_blend_mode_t blend_mode : 2;
    uint8_t round_start : 1;
    uint8_t round_end : 1;
    uint8_t raw_end : 1; /* ends cut square at the points, not perpendicular to the line */
} lv_draw_line_dsc_t;

void lv_draw_line_dsc_init(lv_draw_line_dsc_t * dsc);
void lv_draw_line(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                  const lv_point_t * point2);

/* One continuous anti-aliased line through the points, round at its joints (its ends as the
 * descriptor says); every pixel is blended once, however many segments reach it. */
void lv_draw_polyline(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * points,
                      uint32_t point_cnt);
/* The same through points between pixels: xy holds x0, y0, x1, y1, ... in screen pixels, where
 * a whole number means what the same lv_point_t would. */
void lv_draw_polyline_subpx(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const float * xy,
                            uint32_t point_cnt);

#ifdef __cplusplus
}
#endif
#endif
