/* The refresh: invalidated areas of a display are redrawn and flushed by its timer. */
#ifndef LV_REFR_H
#define LV_REFR_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_timer.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_disp_t;
struct _lv_draw_ctx_t;

void _lv_refr_init(void);
/* Redraws the invalidated areas of a display now; NULL means every display. */
void lv_refr_now(struct _lv_disp_t * disp);
void lv_obj_redraw(struct _lv_draw_ctx_t * draw_ctx, struct _lv_obj_t * obj);
void _lv_inv_area(struct _lv_disp_t * disp, const lv_area_t * area_p);
struct _lv_disp_t * _lv_refr_get_disp_refreshing(void);
void _lv_refr_set_disp_refreshing(struct _lv_disp_t * disp);
void _lv_disp_refr_timer(lv_timer_t * timer);

#ifdef __cplusplus
}
#endif
#endif
