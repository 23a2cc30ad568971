#ifndef LV_DRAW_MASK_H
#define LV_DRAW_MASK_H

/* Clip masks: shapes that limit what rectangle backgrounds cover while they are added. A rounded
 * indicator is drawn inside its rounded track this way, and an arc-shaped fill inside an angle.
 * Every added mask multiplies the coverage of the pixels it touches. */

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_MASK_ID_INV (-1)
#define _LV_MASK_MAX_NUM 16

enum {
    LV_DRAW_MASK_RES_TRANSP,
    LV_DRAW_MASK_RES_FULL_COVER,
    LV_DRAW_MASK_RES_CHANGED,
    LV_DRAW_MASK_RES_UNKNOWN,
};
typedef uint8_t lv_draw_mask_res_t;

enum {
    LV_DRAW_MASK_TYPE_LINE,
    LV_DRAW_MASK_TYPE_ANGLE,
    LV_DRAW_MASK_TYPE_RADIUS,
    LV_DRAW_MASK_TYPE_FADE,
    LV_DRAW_MASK_TYPE_MAP,
    LV_DRAW_MASK_TYPE_POLYGON,
};
typedef uint8_t lv_draw_mask_type_t;

/* Multiplies mask_buf[0..len) (row abs_y from column abs_x) by the mask's coverage. */
typedef lv_draw_mask_res_t (*lv_draw_mask_xcb_t)(lv_opa_t * mask_buf, lv_coord_t abs_x, lv_coord_t abs_y,
                                                 lv_coord_t len, void * p);

typedef struct {
    lv_draw_mask_xcb_t cb;
    lv_draw_mask_type_t type;
} _lv_draw_mask_common_dsc_t;

typedef struct {
    _lv_draw_mask_common_dsc_t dsc;
    struct {
        lv_area_t rect;
        lv_coord_t radius;
        uint8_t outer : 1; /* keep what is outside the rectangle instead */
    } cfg;
} lv_draw_mask_radius_param_t;

typedef struct {
    _lv_draw_mask_common_dsc_t dsc;
    struct {
        lv_point_t vertex_p;
        lv_coord_t start_angle;
        lv_coord_t end_angle;
    } cfg;
    /* Inward normals of the two edges, scaled by 4096. */
    int32_t start_nx, start_ny, end_nx, end_ny;
    uint8_t wide : 1; /* the kept sector is wider than a half turn */
} lv_draw_mask_angle_param_t;

void lv_draw_mask_radius_init(lv_draw_mask_radius_param_t * param, const lv_area_t * rect, lv_coord_t radius, bool inv);
/* Keeps the sector from start_angle to end_angle (degrees, clockwise from 3 o'clock) around the
 * vertex. */
void lv_draw_mask_angle_init(lv_draw_mask_angle_param_t * param, lv_coord_t vertex_x, lv_coord_t vertex_y,
                             lv_coord_t start_angle, lv_coord_t end_angle);

/* Returns the mask's id, or LV_MASK_ID_INV when all slots are taken. The parameter must stay
 * valid until the mask is removed. */
int16_t lv_draw_mask_add(void * param, void * custom_id);
lv_draw_mask_res_t lv_draw_mask_apply(lv_opa_t * mask_buf, lv_coord_t abs_x, lv_coord_t abs_y, lv_coord_t len);
void * lv_draw_mask_remove_id(int16_t id);
void * lv_draw_mask_remove_custom(void * custom_id);
void lv_draw_mask_free_param(void * p);
uint8_t lv_draw_mask_get_cnt(void);
/* Whether any added mask may change pixels of the area (NULL: any mask at all). */
bool lv_draw_mask_is_any(const lv_area_t * a);

#ifdef __cplusplus
}
#endif
#endif
