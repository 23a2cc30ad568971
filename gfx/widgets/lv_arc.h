/* The arc widget: a value shown as an arc with a knob that a finger drags. */
#ifndef LV_ARC_H
#define LV_ARC_H

#include "lv_widgets_conf.h"

#if LV_USE_ARC

#include "core/lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    LV_ARC_MODE_NORMAL, /* the indicator runs from the start angle to the value */
    LV_ARC_MODE_SYMMETRICAL, /* from the middle of the range to the value */
    LV_ARC_MODE_REVERSE, /* from the value to the end angle */
};
typedef uint8_t lv_arc_mode_t;

/* Angles are degrees clockwise from 3 o'clock, before the rotation is added. */
typedef struct {
    lv_obj_t obj;
    uint16_t rotation;
    uint16_t indic_angle_start;
    uint16_t indic_angle_end;
    uint16_t bg_angle_start;
    uint16_t bg_angle_end;
    int16_t value; /* INT16_MIN until a value or a range is set */
    int16_t min_value;
    int16_t max_value;
    uint16_t dragging : 1;
    uint16_t type : 2;
    uint16_t min_close : 1; /* the last drag was nearer the minimum: the gap snaps there */
    uint16_t chg_rate;
    uint32_t last_tick;
    int16_t last_angle; /* of the last drag, relative to the background's start */
} lv_arc_t;

extern const lv_obj_class_t lv_arc_class;

typedef enum {
    LV_ARC_DRAW_PART_BACKGROUND,
    LV_ARC_DRAW_PART_FOREGROUND,
    LV_ARC_DRAW_PART_KNOB,
} lv_arc_draw_part_type_t;

lv_obj_t * lv_arc_create(lv_obj_t * parent);
/* The indicator's own angles, for an arc used without a value. */
void lv_arc_set_start_angle(lv_obj_t * obj, uint16_t start);
void lv_arc_set_end_angle(lv_obj_t * obj, uint16_t end);
void lv_arc_set_angles(lv_obj_t * obj, uint16_t start, uint16_t end);
void lv_arc_set_bg_start_angle(lv_obj_t * obj, uint16_t start);
void lv_arc_set_bg_end_angle(lv_obj_t * obj, uint16_t end);
void lv_arc_set_bg_angles(lv_obj_t * obj, uint16_t start, uint16_t end);
void lv_arc_set_rotation(lv_obj_t * obj, uint16_t rotation);
void lv_arc_set_mode(lv_obj_t * obj, lv_arc_mode_t type);
/* Clamped to the range; moves the indicator. */
void lv_arc_set_value(lv_obj_t * obj, int16_t value);
void lv_arc_set_range(lv_obj_t * obj, int16_t min, int16_t max);

uint16_t lv_arc_get_angle_start(lv_obj_t * obj);
uint16_t lv_arc_get_angle_end(lv_obj_t * obj);
uint16_t lv_arc_get_bg_angle_start(lv_obj_t * obj);
uint16_t lv_arc_get_bg_angle_end(lv_obj_t * obj);
int16_t lv_arc_get_value(const lv_obj_t * obj);
int16_t lv_arc_get_min_value(const lv_obj_t * obj);
int16_t lv_arc_get_max_value(const lv_obj_t * obj);
lv_arc_mode_t lv_arc_get_mode(const lv_obj_t * obj);
uint16_t lv_arc_get_rotation(const lv_obj_t * obj);

/* Places obj_to_align on the circle through the knob's centre, r_offset further out, at the
 * value's angle. */
void lv_arc_align_obj_to_angle(const lv_obj_t * obj, lv_obj_t * obj_to_align, lv_coord_t r_offset);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_ARC */
#endif
