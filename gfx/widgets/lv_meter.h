/* The meter widget: scales with ticks and labels, needles and arcs. */
#ifndef LV_METER_H
#define LV_METER_H

#include "lv_widgets_conf.h"

#if LV_USE_METER

#include "core/lv_obj.h"
#include "misc/lv_ll.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A scale's ticks, labels, value range and angles in one record. Indicators refer to it by pointer
   instead of holding a copy, so several can share one scale, and the record must stay in place for
   as long as they do. */
typedef struct {
    lv_color_t tick_color;
    uint16_t tick_cnt;
    uint16_t tick_length;
    uint16_t tick_width;

    lv_color_t tick_major_color;
    uint16_t tick_major_nth;
    uint16_t tick_major_length;
    uint16_t tick_major_width;

    int16_t label_gap;
    int16_t label_color;

    /* Both ends are signed, so a range may start below zero, for example -40 to 60. */
    int32_t min;
    int32_t max;
    int16_t r_mod;
    uint16_t angle_range;
    int16_t rotation;
} lv_meter_scale_t;

/* The tag stored in an indicator that says which member of its type_data union holds the settings.
   A new kind needs both a value here and a member there. */
typedef enum {
    LV_METER_INDICATOR_TYPE_NEEDLE_IMG,
    LV_METER_INDICATOR_TYPE_NEEDLE_LINE,
    LV_METER_INDICATOR_TYPE_SCALE_LINES,
    LV_METER_INDICATOR_TYPE_ARC,
} lv_meter_indicator_type_t;

typedef struct {
    lv_meter_scale_t * scale;
    lv_meter_indicator_type_t type;
    lv_opa_t opa;
    int32_t start_value;
    int32_t end_value;
    /* The members overlap in memory, so check type before reading one. Reading needle_img.src from
       an arc, for instance, would take the arc's width as part of a pointer. */
    union {
        struct {
            const void * src;
            lv_point_t pivot;
        } needle_img;
        struct {
            uint16_t width;
            int16_t r_mod;
            lv_color_t color;
        } needle_line;
        struct {
            uint16_t width;
            const void * src;
            lv_color_t color;
            int16_t r_mod;
        } arc;
        struct {
            int16_t width_mod;
            lv_color_t color_start;
            lv_color_t color_end;
            uint8_t local_grad : 1;
        } scale_lines;
    } type_data;
} lv_meter_indicator_t;

/* The base object has to stay the first member: that is what lets one pointer serve as both
   lv_obj_t and lv_meter_t. */
typedef struct {
    lv_obj_t obj;
    lv_ll_t scale_ll;
    lv_ll_t indicator_ll;
} lv_meter_t;

extern const lv_obj_class_t lv_meter_class;

/* Sub-parts announced with LV_EVENT_DRAW_PART_BEGIN/END. */
typedef enum {
    /* The order differs from lv_meter_indicator_type_t, so don't cast between the two: an arc is 0
       here but 3 there, and an image needle 2 here but 0 there. */
    LV_METER_DRAW_PART_ARC,
    LV_METER_DRAW_PART_NEEDLE_LINE,
    LV_METER_DRAW_PART_NEEDLE_IMG,
    LV_METER_DRAW_PART_TICK,
} lv_meter_draw_part_type_t;

lv_obj_t * lv_meter_create(lv_obj_t * parent);

/* The functions that add an indicator take a scale, so a meter needs its scale added first. */
lv_meter_scale_t * lv_meter_add_scale(lv_obj_t * obj);
void lv_meter_set_scale_ticks(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t cnt, uint16_t width, uint16_t len,
                              lv_color_t color);
void lv_meter_set_scale_major_ticks(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t nth, uint16_t width,
                                    uint16_t len, lv_color_t color, int16_t label_gap);
void lv_meter_set_scale_range(lv_obj_t * obj, lv_meter_scale_t * scale, int32_t min, int32_t max, uint32_t angle_range,
                              uint32_t rotation);

lv_meter_indicator_t * lv_meter_add_needle_line(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t width,
                                                lv_color_t color, int16_t r_mod);
lv_meter_indicator_t * lv_meter_add_needle_img(lv_obj_t * obj, lv_meter_scale_t * scale, const void * src,
                                               lv_coord_t pivot_x, lv_coord_t pivot_y);
lv_meter_indicator_t * lv_meter_add_arc(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t width, lv_color_t color,
                                        int16_t r_mod);
lv_meter_indicator_t * lv_meter_add_scale_lines(lv_obj_t * obj, lv_meter_scale_t * scale, lv_color_t color_start,
                                                lv_color_t color_end, bool local, int16_t width_mod);

void lv_meter_set_indicator_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value);
void lv_meter_set_indicator_start_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value);
void lv_meter_set_indicator_end_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_METER */
#endif
