/* Drawing an object's parts: descriptors filled from its styles, and the extra area a
 * shadow or outline needs. */
#ifndef LV_OBJ_DRAW_H
#define LV_OBJ_DRAW_H

#include "misc/lv_types.h"
#include "draw/lv_draw.h"
#include "draw/lv_draw_rect.h"
#include "draw/lv_draw_label.h"
#include "draw/lv_draw_img.h"
#include "draw/lv_draw_line.h"
#include "draw/lv_draw_arc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the record that accompanies the draw-part events, and the helpers that fill draw
   descriptors from styles. A drawing step clears the record with lv_obj_draw_dsc_init, sets the
   fields it uses and sends it to handlers, which identify the step with
   lv_obj_draw_part_check_type. */
struct _lv_obj_t;
struct _lv_obj_class_t;

/* Valid only during the event: in the drawing code it and the descriptors it points to are local
   variables. */
typedef struct _lv_obj_draw_part_dsc_t {
    lv_draw_ctx_t * draw_ctx;
    const struct _lv_obj_class_t * class_p;
    /* Counted per class, so compare it together with class_p. */
    uint32_t type;
    lv_area_t * draw_area;
    /* Of the descriptor pointers, only those for what is being drawn are set; the others stay
       null. */
    lv_draw_rect_dsc_t * rect_dsc;
    lv_draw_label_dsc_t * label_dsc;
    lv_draw_line_dsc_t * line_dsc;
    lv_draw_img_dsc_t * img_dsc;
    lv_draw_arc_dsc_t * arc_dsc;
    const lv_point_t * p1;
    const lv_point_t * p2;
    char * text;
    uint32_t text_length;
    uint32_t part;
    uint32_t id;
    lv_coord_t radius;
    int32_t value;
    const void * sub_part_ptr;
} lv_obj_draw_part_dsc_t;

/* Initialise the descriptor before this call, since fields of invisible features are skipped. */
void lv_obj_init_draw_rect_dsc(struct _lv_obj_t * obj, uint32_t part, lv_draw_rect_dsc_t * draw_dsc);
void lv_obj_init_draw_label_dsc(struct _lv_obj_t * obj, uint32_t part, lv_draw_label_dsc_t * draw_dsc);
void lv_obj_init_draw_img_dsc(struct _lv_obj_t * obj, uint32_t part, lv_draw_img_dsc_t * draw_dsc);
void lv_obj_init_draw_line_dsc(struct _lv_obj_t * obj, uint32_t part, lv_draw_line_dsc_t * draw_dsc);
void lv_obj_init_draw_arc_dsc(struct _lv_obj_t * obj, uint32_t part, lv_draw_arc_dsc_t * draw_dsc);
lv_coord_t lv_obj_calculate_ext_draw_size(struct _lv_obj_t * obj, uint32_t part);
void lv_obj_draw_dsc_init(lv_obj_draw_part_dsc_t * dsc, lv_draw_ctx_t * draw_ctx);
bool lv_obj_draw_part_check_type(lv_obj_draw_part_dsc_t * dsc, const struct _lv_obj_class_t * class_p, uint32_t type);
void lv_obj_refresh_ext_draw_size(struct _lv_obj_t * obj);
lv_coord_t _lv_obj_get_ext_draw_size(const struct _lv_obj_t * obj);

#ifdef __cplusplus
}
#endif
#endif
