#ifndef LV_DRAW_SW_INTERNAL_H
#define LV_DRAW_SW_INTERNAL_H

/* The software renderer's draw callbacks, installed by lv_draw_sw_init_ctx. */

#include "lv_draw.h"

#ifdef __cplusplus
extern "C" {
#endif

void lv_sw_draw_rect(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords);
void lv_sw_draw_bg(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords);
void lv_sw_draw_letter(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_point_t * pos_p,
                       uint32_t letter);
void lv_sw_draw_img_decoded(lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t * coords,
                            const uint8_t * map_p, lv_img_cf_t color_format);
void lv_sw_draw_line(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                     const lv_point_t * point2);
void lv_sw_draw_arc(lv_draw_ctx_t * draw_ctx, const lv_draw_arc_dsc_t * dsc, const lv_point_t * center, uint16_t radius,
                    uint16_t start_angle, uint16_t end_angle);
void lv_sw_draw_polygon(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_point_t * points,
                        uint16_t point_cnt);
/* Pictures the renderer keeps (zoomed and turned ones as drawn) made from these pixels, or all
 * for NULL, are let go: the pixels are about to change or be freed. */
void lv_sw_img_forget(const void * pixels);
void lv_sw_wait_for_finish(lv_draw_ctx_t * draw_ctx);
void lv_sw_buffer_copy(lv_draw_ctx_t * draw_ctx, void * dest_buf, lv_coord_t dest_stride, const lv_area_t * dest_area,
                       void * src_buf, lv_coord_t src_stride, const lv_area_t * src_area);

#ifdef __cplusplus
}
#endif
#endif
