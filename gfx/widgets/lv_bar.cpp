/*
 * Fills part of a track to show a value, or the stretch between two values, and can slide the fill
 * to a new place. The setters clamp and store the target at once; set_animated then has an
 * animation count progress from 0 to 256, and its steps merely invalidate the bar. On the draw
 * event, indicator_areas reads the blended values through shown and turns them into pixels, which
 * draw_indicator paints under masks. The animation records live inside the widget and are handed
 * to the animation by pointer, so they must be stopped before the widget goes away.
 */
#include "lv_bar.h"

#if LV_USE_BAR
#include "lv_widgets_internal.h"
#include "draw/lv_draw_clip_scope.h"
#include "draw/lv_draw_mask.h"

#include <algorithm>

#define MY_CLASS &lv_bar_class

using lv_widgets::as;

namespace {

constexpr int32_t kAnimSteps = 256;

// State 0 already counts as animating, so the first frame after a start still shows the old value
// instead of jumping to the target.
bool is_animating(const _lv_bar_anim_t & a)
{
    return a.anim_state >= 0;
}

/* The value the indicator shows now: between the animation's ends while it runs. */
int32_t shown(int32_t value, const _lv_bar_anim_t & a)
{
    if(!is_animating(a)) return value;
    // From 20 to 80 at state 64 this gives 20 + 60 * 64 / 256 = 35. Multiplying before dividing
    // keeps the fraction that integer division would lose.
    return a.anim_start + (a.anim_end - a.anim_start) * a.anim_state / kAnimSteps;
}

// The animation knows just the record, which is why the record carries a pointer back to its bar.
// The new state takes effect when the bar is redrawn.
void anim_exec(void * var, int32_t v)
{
    auto * a = static_cast<_lv_bar_anim_t *>(var);
    a->anim_state = v;
    lv_obj_invalidate(a->bar);
}

void anim_ready(lv_anim_t * anim)
{
    auto * a = static_cast<_lv_bar_anim_t *>(anim->var);
    // With -1 back in place shown returns the stored value, which has been the target since
    // set_animated ran, so the last frame and the resting picture agree.
    a->anim_state = -1;
    lv_obj_invalidate(a->bar);
}

void stop_anim(_lv_bar_anim_t * a)
{
    // The record and the callback together identify the animation, so stopping one value's
    // movement leaves the other's running.
    lv_anim_del(a, anim_exec);
    a->anim_state = -1;
}

void set_animated(lv_obj_t * obj, int32_t * value, int32_t new_value, _lv_bar_anim_t * a, lv_anim_enable_t en)
{
    const uint32_t time = lv_obj_get_style_anim_time(obj, LV_PART_MAIN);
    // A zero anim_time is treated like LV_ANIM_OFF. A running animation is dropped here too, or it
    // would go on hiding the new value.
    if(en == LV_ANIM_OFF || time == 0) {
        stop_anim(a);
        *value = new_value;
        lv_obj_invalidate(obj);
        return;
    }
    /* A new target while moving starts from where the indicator is now. */
    const int32_t from = is_animating(*a) ? shown(*value, *a) : *value;
    // Must come after from was read: it resets the state, and shown would then give the old
    // target. Halfway from 0 to 100, a new target of 20 starts from 50, not from 100.
    stop_anim(a);
    *value = new_value;
    a->anim_start = from;
    a->anim_end = new_value;
    a->anim_state = 0;
    lv_anim_t anim;
    lv_anim_init(&anim);
    lv_anim_set_var(&anim, a);
    lv_anim_set_exec_cb(&anim, anim_exec);
    lv_anim_set_values(&anim, 0, kAnimSteps);
    lv_anim_set_time(&anim, time);
    lv_anim_set_ready_cb(&anim, anim_ready);
    lv_anim_start(&anim);
}

// Limits the rounding to half the shorter side: a radius of 50 on a 200 x 20 area becomes 10.
lv_coord_t clamp_radius(lv_coord_t r, const lv_area_t & a)
{
    const lv_coord_t short_side = std::min(lv_area_get_width(&a), lv_area_get_height(&a));
    return std::min<lv_coord_t>(r, (lv_coord_t)(short_side / 2));
}

/* The indicator's area for the current values and the full length it can reach; false when the
 * indicator is empty. */
bool indicator_areas(lv_obj_t * obj, lv_area_t * indic, lv_area_t * max_area)
{
    lv_bar_t * bar = as<lv_bar_t>(obj);
    *max_area = obj->coords;
    lv_widgets::pad_in(obj, LV_PART_MAIN, max_area);
    *indic = *max_area;

    // The orientation comes from the object's outer size, and a square bar counts as horizontal.
    const bool hor = lv_obj_get_width(obj) >= lv_obj_get_height(obj);
    const int32_t len = hor ? lv_area_get_width(max_area) : lv_area_get_height(max_area);
    const int32_t range = bar->max_value - bar->min_value;
    int32_t from = bar->min_value;
    // In range mode the lower end moves with its own animation. A symmetrical bar starts at zero,
    // or at the end of the range nearest to it: for 10..50 it starts at 10.
    if(bar->mode == LV_BAR_MODE_RANGE) from = shown(bar->start_value, bar->start_value_anim);
    else if(bar->mode == LV_BAR_MODE_SYMMETRICAL) from = std::clamp<int32_t>(0, bar->min_value, bar->max_value);
    const int32_t to = shown(bar->cur_value, bar->cur_value_anim);
    // Pixel offset of a value from the minimum's end: 25 in 0..100 on 200 pixels gives 50. The
    // product is 64-bit because a large value times the length can exceed 32 bits. An empty range
    // or track gives 0 for both ends, hence no indicator.
    auto pos = [&](int32_t v) -> int32_t {
        if(range <= 0 || len <= 0) return 0;
        return (int32_t)((int64_t)(std::clamp(v, bar->min_value, bar->max_value) - bar->min_value) * len / range);
    };
    int32_t a = pos(from), b = pos(to);
    // A symmetrical bar below zero has its value before its origin: -25 in -50..50 on 100 pixels
    // gives 50 and 25, which become 25 and 50.
    if(a > b) std::swap(a, b);
    /* Both ends are inclusive, so an indicator is one pixel longer than its share of the track
     * (clipped at the far end); a zero share draws nothing. */
    if(hor) {
        indic->x1 = (lv_coord_t)(max_area->x1 + a);
        indic->x2 = (lv_coord_t)std::min<int32_t>(max_area->x1 + b, max_area->x2);
    }
    else {
        // A vertical bar fills upwards, so offsets are subtracted from the bottom edge: offsets 0
        // and 50 on rows 0..199 give rows 149..199.
        indic->y2 = (lv_coord_t)(max_area->y2 - a);
        indic->y1 = (lv_coord_t)std::max<int32_t>(max_area->y2 - b, max_area->y1);
    }
    // Decided on the offsets, because with equal offsets the inclusive area could still be one
    // pixel long.
    return b > a;
}

void draw_indicator(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_bar_t * bar = as<lv_bar_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    lv_area_t indic, max_area;
    const bool shows = indicator_areas(obj, &indic, &max_area);
    // Stored before the draw part events go out, so their handlers can already read the current
    // area.
    bar->indic_area = indic;
    if(!shows || indic.x2 < indic.x1 || indic.y2 < indic.y1) return;

    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &dsc);

    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_INDICATOR, LV_BAR_DRAW_PART_INDICATOR);
    part.rect_dsc = &dsc;
    part.draw_area = &indic;
    // Handlers get pointers to the descriptor and the area and may change both. The copies for the
    // two passes below are taken afterwards, so a change reaches both.
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);

    lv_area_t clip;
    if(_lv_area_intersect(&clip, &indic, draw_ctx->clip_area)) {
        /* The background is laid over the indicator's whole reach, so a gradient keeps its place
         * as the value moves; masks cut it to the indicator and keep it inside the rounded
         * track even when it is shorter than its own rounding. */
        const lv_coord_t r_indic = clamp_radius(dsc.radius, max_area);
        lv_draw_mask_radius_param_t track_mask, indic_mask;
        lv_draw_mask_radius_init(&track_mask, &obj->coords,
                                 clamp_radius(lv_obj_get_style_radius(obj, LV_PART_MAIN), obj->coords), false);
        lv_draw_mask_radius_init(&indic_mask, &indic, r_indic, false);
        // The mask list keeps pointers to these local parameters, so both masks must be removed
        // before this block ends.
        const int16_t track_id = lv_draw_mask_add(&track_mask, nullptr);
        const int16_t indic_id = lv_draw_mask_add(&indic_mask, nullptr);

        lv_draw_rect_dsc_t fill = dsc;
        fill.radius = r_indic;
        fill.border_opa = LV_OPA_TRANSP;
        fill.outline_opa = LV_OPA_TRANSP;
        fill.shadow_opa = LV_OPA_TRANSP;
        fill.bg_img_opa = LV_OPA_TRANSP;
        {
            // The inner block ends the narrowed clip before the second pass, whose shadow and
            // outline reach beyond the indicator.
            lv_draw_clip_scope clip_scope(draw_ctx, &clip);
            lv_draw_rect(draw_ctx, &fill, &max_area);
        }

        // Removed before the second pass as well, otherwise the masks would cut off the outline
        // and shadow.
        lv_draw_mask_remove_id(indic_id);
        lv_draw_mask_remove_id(track_id);

        /* Border, outline, shadow and image follow the indicator itself. */
        lv_draw_rect_dsc_t rest = dsc;
        // The background is already painted, and drawing it again over the short area would
        // restart its gradient there.
        rest.bg_opa = LV_OPA_TRANSP;
        if(rest.border_opa > LV_OPA_MIN || rest.outline_opa > LV_OPA_MIN || rest.shadow_opa > LV_OPA_MIN ||
           rest.bg_img_src != nullptr)
            lv_draw_rect(draw_ctx, &rest, &indic);
    }
    // Sent even if the clip left nothing to paint, so it pairs with the BEGIN event above.
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
}

void bar_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_bar_t * bar = as<lv_bar_t>(obj);
    bar->min_value = 0;
    bar->max_value = 100;
    bar->cur_value = 0;
    bar->start_value = 0;
    bar->mode = LV_BAR_MODE_NORMAL;
    // An end before its start marks an area with no pixels, as nothing has been drawn yet.
    lv_area_set(&bar->indic_area, 0, 0, -1, -1);
    for(_lv_bar_anim_t * a : {&bar->cur_value_anim, &bar->start_value_anim}) {
        a->bar = obj;
        a->anim_start = 0;
        a->anim_end = 0;
        // Must be -1 and not 0, since 0 would read as a running animation.
        a->anim_state = -1;
    }
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CHECKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
}

void bar_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_bar_t * bar = as<lv_bar_t>(obj);
    // The animations point into this widget's memory, and a step after the deletion would write to
    // freed memory.
    stop_anim(&bar->cur_value_anim);
    stop_anim(&bar->start_value_anim);
}

void bar_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class handles the event first, so the track's background lies under the indicator.
    // Any other result ends the handling here.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        /* An indicator's shadow or outline may reach past the bar. */
        lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
        *s = std::max(*s, lv_obj_calculate_ext_draw_size(obj, LV_PART_INDICATOR));
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_indicator(e);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_bar_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = bar_constructor,
    .destructor_cb = bar_destructor,
    .user_data = nullptr,
    .event_cb = bar_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF / 10,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_bar_t),
};

lv_obj_t * lv_bar_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

void lv_bar_set_value(lv_obj_t * obj, int32_t value, lv_anim_enable_t anim)
{
    lv_bar_t * bar = as<lv_bar_t>(obj);
    value = std::clamp(value, bar->min_value, bar->max_value);
    /* The value never drops below the start of a range. */
    if(bar->mode == LV_BAR_MODE_RANGE) value = std::max(value, bar->start_value);
    // Compared after clamping and against the target, so repeating a request does not restart a
    // movement on its way there.
    if(value == bar->cur_value) return;
    set_animated(obj, &bar->cur_value, value, &bar->cur_value_anim, anim);
}

void lv_bar_set_start_value(lv_obj_t * obj, int32_t start_value, lv_anim_enable_t anim)
{
    lv_bar_t * bar = as<lv_bar_t>(obj);
    if(bar->mode != LV_BAR_MODE_RANGE) return;
    start_value = std::clamp(start_value, bar->min_value, bar->max_value);
    // Keeps the start at or below the value: a start of 70 with a value of 50 becomes 50. The
    // limit is the stored value, not the position shown during an animation.
    start_value = std::min(start_value, bar->cur_value);
    if(start_value == bar->start_value) return;
    set_animated(obj, &bar->start_value, start_value, &bar->start_value_anim, anim);
}

void lv_bar_set_range(lv_obj_t * obj, int32_t min, int32_t max)
{
    lv_bar_t * bar = as<lv_bar_t>(obj);
    // Ends given in reverse are accepted: 100, 0 becomes 0..100.
    if(min > max) std::swap(min, max);
    if(bar->min_value == min && bar->max_value == max) return;
    bar->min_value = min;
    bar->max_value = max;
    if(bar->mode != LV_BAR_MODE_RANGE) bar->start_value = min;
    bar->start_value = std::clamp(bar->start_value, min, max);
    // Both values pass through the same clamp, so their order survives: 30 and 80 in a new range
    // 0..50 become 30 and 50.
    bar->cur_value = std::clamp(bar->cur_value, min, max);
    // The records still hold ends from the old range, so the indicator goes straight to the
    // clamped values.
    stop_anim(&bar->cur_value_anim);
    stop_anim(&bar->start_value_anim);
    lv_obj_invalidate(obj);
}

void lv_bar_set_mode(lv_obj_t * obj, lv_bar_mode_t mode)
{
    lv_bar_t * bar = as<lv_bar_t>(obj);
    bar->mode = mode;
    // Outside range mode the start stays at the minimum, so a later switch to range mode begins
    // from there.
    if(mode != LV_BAR_MODE_RANGE) bar->start_value = bar->min_value;
    lv_obj_invalidate(obj);
}

// Returns the target, which the indicator may still be moving towards.
int32_t lv_bar_get_value(const lv_obj_t * obj)
{
    return as<lv_bar_t>(obj)->cur_value;
}

int32_t lv_bar_get_start_value(const lv_obj_t * obj)
{
    const lv_bar_t * bar = as<lv_bar_t>(obj);
    return bar->mode == LV_BAR_MODE_RANGE ? bar->start_value : bar->min_value;
}

int32_t lv_bar_get_min_value(const lv_obj_t * obj)
{
    return as<lv_bar_t>(obj)->min_value;
}

int32_t lv_bar_get_max_value(const lv_obj_t * obj)
{
    return as<lv_bar_t>(obj)->max_value;
}

lv_bar_mode_t lv_bar_get_mode(lv_obj_t * obj)
{
    return as<lv_bar_t>(obj)->mode;
}

} // extern "C"

#endif /* LV_USE_BAR */
