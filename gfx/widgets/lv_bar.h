/* The bar widget: a value or a range shown as a filled part of a track. */
#ifndef LV_BAR_H
#define LV_BAR_H

#include "lv_widgets_conf.h"

#if LV_USE_BAR

#include "core/lv_obj.h"
#include "misc/lv_anim.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    LV_BAR_MODE_NORMAL,
    LV_BAR_MODE_SYMMETRICAL, /* the indicator grows from zero towards the value */
    LV_BAR_MODE_RANGE, /* the indicator runs from the start value to the value */
};
typedef uint8_t lv_bar_mode_t;

typedef struct {
    struct _lv_obj_t * bar;
    int32_t anim_start;
    int32_t anim_end;
    int32_t anim_state; /* 0 .. 256 while animating, -1 when still */
} _lv_bar_anim_t;

typedef struct {
    lv_obj_t obj;
    int32_t cur_value;
    int32_t min_value;
    int32_t max_value;
    int32_t start_value;
    lv_area_t indic_area; /* where the indicator was drawn last, in screen coordinates */
    _lv_bar_anim_t cur_value_anim;
    _lv_bar_anim_t start_value_anim;
    lv_bar_mode_t mode : 2;
} lv_bar_t;

extern const lv_obj_class_t lv_bar_class;

typedef enum {
    LV_BAR_DRAW_PART_INDICATOR,
} lv_bar_draw_part_type_t;

lv_obj_t * lv_bar_create(lv_obj_t * parent);
/* Clamped to the range; with LV_ANIM_ON the indicator moves there over the anim_time style. */
void lv_bar_set_value(lv_obj_t * obj, int32_t value, lv_anim_enable_t anim);
void lv_bar_set_start_value(lv_obj_t * obj, int32_t start_value, lv_anim_enable_t anim);
/* The values are clamped into the new range. */
void lv_bar_set_range(lv_obj_t * obj, int32_t min, int32_t max);
void lv_bar_set_mode(lv_obj_t * obj, lv_bar_mode_t mode);
int32_t lv_bar_get_value(const lv_obj_t * obj);
int32_t lv_bar_get_start_value(const lv_obj_t * obj);
int32_t lv_bar_get_min_value(const lv_obj_t * obj);
int32_t lv_bar_get_max_value(const lv_obj_t * obj);
lv_bar_mode_t lv_bar_get_mode(lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_BAR */
#endif
