/*
 * Declares the interface between the drawing functions and a renderer, and gathers the descriptor
 * headers it needs. A renderer fills in the function pointers of the context; the lv_draw
 * functions check their arguments and then call through those pointers, passing the context along,
 * so one set of widgets can work with different renderers.
 */
#ifndef LV_DRAW_H
#define LV_DRAW_H

/* The draw context: where a renderer writes (buf covering buf_area, in screen coordinates) and
 * what it may touch (clip_area, inside buf_area). */

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "font/lv_font.h"
#include "font/lv_txt.h"
#include "misc/lv_style.h"
#include "lv_img_buf.h"
#include "lv_draw_rect.h"
#include "lv_draw_label.h"
#include "lv_draw_img.h"
#include "lv_draw_line.h"
#include "lv_draw_arc.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _lv_draw_ctx_t {
    void * buf; /* lv_color_t pixels of buf_area, rows without padding */
    lv_area_t * buf_area;
    const lv_area_t * clip_area;

    void (*init_buf)(struct _lv_draw_ctx_t * draw_ctx);
    /* Optional, like draw_arc, draw_letter, draw_line and draw_polygon: the function of the same
       name in lv_draw.cpp tests the pointer and draws nothing when it is null. */
    void (*draw_rect)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords);
    void (*draw_arc)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_arc_dsc_t * dsc, const lv_point_t * center,
                     uint16_t radius, uint16_t start_angle, uint16_t end_angle);
    /* Gets pixels that are already decoded; coords must match the size of the image in map_p,
       which is how lv_draw_img sets them. */
    void (*draw_img_decoded)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t * coords,
                             const uint8_t * map_p, lv_img_cf_t color_format);
    /* LV_RES_OK means the renderer has drawn the source itself. With another result, or a null
       pointer, lv_draw_img resolves the source and goes on. */
    lv_res_t (*draw_img)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * draw_dsc, const lv_area_t * coords,
                         const void * src);
    void (*draw_letter)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_point_t * pos_p,
                        uint32_t letter);
    void (*draw_line)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                      const lv_point_t * point2);
    void (*draw_polygon)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc,
                         const lv_point_t * points, uint16_t point_cnt);
    void (*draw_bg)(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc, const lv_area_t * coords);
    /* May be null for a renderer that has nothing to wait for. */
    void (*wait_for_finish)(struct _lv_draw_ctx_t * draw_ctx);
    /* Source and destination each bring their own stride and area, so the two buffers may differ
       in width. */
    void (*buffer_copy)(struct _lv_draw_ctx_t * draw_ctx, void * dest_buf, lv_coord_t dest_stride,
                        const lv_area_t * dest_area, void * src_buf, lv_coord_t src_stride, const lv_area_t * src_area);
#if LV_USE_USER_DATA
    /* Exists only with the option on, so code sharing a context must be built with the same
       setting. */
    void * user_data;
#endif
} lv_draw_ctx_t;

void lv_draw_init(void);
void lv_draw_wait_for_finish(lv_draw_ctx_t * draw_ctx);

/* A filled polygon (convex or not, even-odd rule) in the rectangle descriptor's bg colour. */
void lv_draw_polygon(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc, const lv_point_t * points,
                     uint16_t point_cnt);
void lv_draw_triangle(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc, const lv_point_t points[]);

#ifdef __cplusplus
}
#endif
#endif
