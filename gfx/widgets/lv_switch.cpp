#include "lv_switch.h"

#if LV_USE_SWITCH
#include "lv_widgets_internal.h"
#include "misc/lv_anim.h"

#include <algorithm>

#define MY_CLASS &lv_switch_class

using lv_widgets::as;

namespace {

constexpr int32_t kAnimEnd = 256;
constexpr int32_t kStill = -1;

void anim_exec(void * var, int32_t v)
{
    lv_switch_t * sw = static_cast<lv_switch_t *>(var);
    sw->anim_state = v;
    lv_obj_invalidate(&sw->obj);
}

void anim_ready(lv_anim_t * a)
{
    lv_switch_t * sw = static_cast<lv_switch_t *>(a->var);
    sw->anim_state = kStill;
    lv_obj_invalidate(&sw->obj);
}

/* How far across the knob is: 0 at the off end, kAnimEnd at the on end. */
int32_t knob_progress(const lv_obj_t * obj)
{
    const lv_switch_t * sw = as<lv_switch_t>(obj);
    if(sw->anim_state != kStill) return sw->anim_state;
    return lv_obj_has_state(obj, LV_STATE_CHECKED) ? kAnimEnd : 0;
}

/* The knob slides from where it is to the end the new state names. */
void start_knob_anim(lv_obj_t * obj)
{
    lv_switch_t * sw = as<lv_switch_t>(obj);
    const bool checked = lv_obj_has_state(obj, LV_STATE_CHECKED);
    /* The state has just flipped: a still knob rests at the other end. */
    const int32_t from = sw->anim_state != kStill ? sw->anim_state : (checked ? 0 : kAnimEnd);
    const int32_t to = checked ? kAnimEnd : 0;
    const uint32_t time = lv_obj_get_style_anim_time(obj, LV_PART_MAIN);
    lv_anim_del(sw, anim_exec);
    if(time == 0 || from == to) {
        sw->anim_state = kStill;
        lv_obj_invalidate(obj);
        return;
    }
    /* A knob caught half way takes the share of the time that is left. */
    const uint32_t left = (uint32_t)((int64_t)time * std::abs(to - from) / kAnimEnd);
    sw->anim_state = from;
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, sw);
    lv_anim_set_exec_cb(&a, anim_exec);
    lv_anim_set_values(&a, from, to);
    lv_anim_set_time(&a, std::max<uint32_t>(left, 1));
    lv_anim_set_ready_cb(&a, anim_ready);
    lv_anim_start(&a);
}

void draw_main(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);

    /* The indicator covers the track inside its padding; unchecked it is usually clear. */
    lv_area_t indic = obj->coords;
    lv_widgets::pad_in(obj, LV_PART_MAIN, &indic);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &dsc);
    lv_draw_rect(draw_ctx, &dsc, &indic);

    /* The knob: a square as tall as the switch, carried across by the animation. */
    const lv_coord_t h = lv_obj_get_height(obj);
    const lv_coord_t travel = (lv_coord_t)std::max<lv_coord_t>(0, (lv_coord_t)(lv_obj_get_width(obj) - h));
    lv_area_t knob;
    knob.x1 = (lv_coord_t)(obj->coords.x1 + travel * knob_progress(obj) / kAnimEnd);
    /* One pixel wider than tall, as this knob has always been drawn. */
    knob.x2 = (lv_coord_t)(knob.x1 + h);
    knob.y1 = obj->coords.y1;
    knob.y2 = obj->coords.y2;
    lv_widgets::pad_out(obj, LV_PART_KNOB, &knob);
    lv_draw_rect_dsc_t kdsc;
    lv_draw_rect_dsc_init(&kdsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &kdsc);
    lv_draw_rect(draw_ctx, &kdsc, &knob);
}

void switch_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    as<lv_switch_t>(obj)->anim_state = kStill;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CHECKABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
}

void switch_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_anim_del(as<lv_switch_t>(obj), anim_exec);
}

void switch_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        /* A knob padded past the track (or with a shadow) draws outside the switch. */
        lv_coord_t pad = std::max<lv_coord_t>(lv_widgets::max_pad(obj, LV_PART_KNOB), 0);
        lv_coord_t ext =
            (lv_coord_t)(pad + lv_obj_calculate_ext_draw_size(obj, LV_PART_KNOB) + _LV_SWITCH_KNOB_EXT_AREA_CORRECTION);
        lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
        *s = std::max(*s, ext);
    }
    else if(code == LV_EVENT_VALUE_CHANGED) {
        start_knob_anim(obj);
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_main(e);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_switch_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = switch_constructor,
    .destructor_cb = switch_destructor,
    .user_data = nullptr,
    .event_cb = switch_event,
    .width_def = (4 * LV_DPI_DEF) / 10,
    .height_def = (4 * LV_DPI_DEF) / 17,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_switch_t),
};

lv_obj_t * lv_switch_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

} // extern "C"

#endif /* LV_USE_SWITCH */
