/* The image widget: a picture from a descriptor, a file or a symbol, with zoom and angle. */
#ifndef LV_IMG_H
#define LV_IMG_H

#include "lv_widgets_conf.h"

#if LV_USE_IMG

#include "core/lv_obj.h"
#include "draw/lv_img_buf.h"
#include "draw/lv_draw_img.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    lv_obj_t obj;
    const void * src;
    lv_point_t offset;
    lv_coord_t w;
    lv_coord_t h;
    uint16_t angle;
    lv_point_t pivot;
    uint16_t zoom;
    uint8_t src_type : 2;
    uint8_t cf : 5;
    uint8_t antialias : 1;
    uint8_t obj_size_mode : 2;
} lv_img_t;

extern const lv_obj_class_t lv_img_class;

/* How the object's own size relates to a zoomed or rotated image. */
enum {
    LV_IMG_SIZE_MODE_VIRTUAL = 0, /* the object keeps the image's own size */
    LV_IMG_SIZE_MODE_REAL, /* the object takes the transformed size */
};
typedef uint8_t lv_img_size_mode_t;

lv_obj_t * lv_img_create(lv_obj_t * parent);
void lv_img_set_src(lv_obj_t * obj, const void * src);
void lv_img_set_offset_x(lv_obj_t * obj, lv_coord_t x);
void lv_img_set_offset_y(lv_obj_t * obj, lv_coord_t y);
void lv_img_set_angle(lv_obj_t * obj, int16_t angle);
void lv_img_set_pivot(lv_obj_t * obj, lv_coord_t x, lv_coord_t y);
void lv_img_set_zoom(lv_obj_t * obj, uint16_t zoom);
void lv_img_set_antialias(lv_obj_t * obj, bool antialias);
void lv_img_set_size_mode(lv_obj_t * obj, lv_img_size_mode_t mode);
const void * lv_img_get_src(lv_obj_t * obj);
lv_coord_t lv_img_get_offset_x(lv_obj_t * obj);
lv_coord_t lv_img_get_offset_y(lv_obj_t * obj);
uint16_t lv_img_get_angle(lv_obj_t * obj);
void lv_img_get_pivot(lv_obj_t * obj, lv_point_t * pivot);
uint16_t lv_img_get_zoom(lv_obj_t * obj);
bool lv_img_get_antialias(lv_obj_t * obj);
lv_img_size_mode_t lv_img_get_size_mode(lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_IMG */
#endif
