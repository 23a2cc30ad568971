/* The slider widget: a bar with a knob that a finger drags. */
#ifndef LV_SLIDER_H
#define LV_SLIDER_H

#include "lv_widgets_conf.h"

#if LV_USE_SLIDER

#if LV_USE_BAR == 0
#error "LV_USE_SLIDER needs LV_USE_BAR: turn it on in lv_conf.h"
#endif

#include "lv_bar.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The values equal the bar's own, which is what makes the casts in lv_slider_set_mode and
   lv_slider_get_mode valid. */
enum {
    LV_SLIDER_MODE_NORMAL = LV_BAR_MODE_NORMAL,
    LV_SLIDER_MODE_SYMMETRICAL = LV_BAR_MODE_SYMMETRICAL,
    LV_SLIDER_MODE_RANGE = LV_BAR_MODE_RANGE,
};
typedef uint8_t lv_slider_mode_t;

/* The bar must stay the first member, because the slider is passed to the lv_bar functions as it
   is. */
typedef struct {
    lv_bar_t bar;
    /* Both areas are written while drawing and read on a press. The left one is updated only in
       range mode. */
    lv_area_t left_knob_area;
    lv_area_t right_knob_area;
    /* Points into this slider's own bar, and is null when no drag is going on. */
    int32_t * value_to_set; /* the value a drag moves: the bar's value or its start */
    uint8_t dragging : 1;
    /* Set by a press in range mode and kept afterwards, so that keys know which knob to step. */
    uint8_t left_knob_focus : 1;
} lv_slider_t;

extern const lv_obj_class_t lv_slider_class;

/* Sent as the part type in the draw events; the part id is 0 for the main knob and 1 for the left
   one. */
typedef enum {
    LV_SLIDER_DRAW_PART_KNOB,
    LV_SLIDER_DRAW_PART_KNOB_LEFT,
} lv_slider_draw_part_type_t;

lv_obj_t * lv_slider_create(lv_obj_t * parent);

static inline void lv_slider_set_value(lv_obj_t * obj, int32_t value, lv_anim_enable_t anim)
{
    lv_bar_set_value(obj, value, anim);
}
/* The left value is the bar's start value, the lower end of the indicator in range mode. */
static inline void lv_slider_set_left_value(lv_obj_t * obj, int32_t value, lv_anim_enable_t anim)
{
    lv_bar_set_start_value(obj, value, anim);
}
static inline void lv_slider_set_range(lv_obj_t * obj, int32_t min, int32_t max)
{
    lv_bar_set_range(obj, min, max);
}
static inline void lv_slider_set_mode(lv_obj_t * obj, lv_slider_mode_t mode)
{
    lv_bar_set_mode(obj, (lv_bar_mode_t)mode);
}
static inline int32_t lv_slider_get_value(const lv_obj_t * obj)
{
    return lv_bar_get_value(obj);
}
static inline int32_t lv_slider_get_left_value(const lv_obj_t * obj)
{
    return lv_bar_get_start_value(obj);
}
static inline int32_t lv_slider_get_min_value(const lv_obj_t * obj)
{
    return lv_bar_get_min_value(obj);
}
static inline int32_t lv_slider_get_max_value(const lv_obj_t * obj)
{
    return lv_bar_get_max_value(obj);
}
static inline lv_slider_mode_t lv_slider_get_mode(lv_obj_t * obj)
{
    return (lv_slider_mode_t)lv_bar_get_mode(obj);
}
/* Whether a finger is moving the knob now. */
bool lv_slider_is_dragged(const lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_SLIDER */
#endif
