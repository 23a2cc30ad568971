/*
 * Shows a number as an indicator arc over a background arc, with a knob at the value's end, and
 * lets a pointer or keys change it. arc_event routes input, sizing and drawing. A drag or key step
 * goes through lv_arc_set_value, which clamps the number and has value_update turn it into angles;
 * lv_arc_set_angles stores those and requests the redraw. Stored angles leave the rotation out:
 * drawing adds it and drag subtracts it. Until a value or a range is set, the indicator keeps
 * whatever angles it was given directly.
 */
#include "lv_arc.h"

#if LV_USE_ARC
#include "lv_widgets_internal.h"
#include "core/lv_indev.h"
#include "core/lv_group.h"
#include "misc/lv_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define MY_CLASS &lv_arc_class

using lv_widgets::as;

namespace {

// Marks a value that was never set. While it stands, value_update leaves the indicator alone, and
// drags and keys change nothing.
constexpr int16_t kUnset = INT16_MIN;

// The second modulo is needed because % keeps the sign of a negative operand: -45 gives -45, then
// 315.
uint16_t norm(int32_t a)
{
    return (uint16_t)(((a % 360) + 360) % 360);
}

/* An end angle in 0..359, or start + 360 for a full turn so it is not confused with an empty arc. */
uint16_t norm_end(uint16_t start, uint16_t end)
{
    // With start 0, an end of 360 is kept as 360 (full turn) while an end of 0 stays 0 (empty).
    // With start 90, an end of 450 stays 450, so a stored end can exceed 359.
    const uint16_t s = norm(start);
    return (end != start && norm(end) == s) ? (uint16_t)(s + 360) : norm(end);
}

/* The background's end as a number past its start (so start..end grows clockwise). */
int32_t bg_end_unwrapped(const lv_arc_t * arc)
{
    int32_t end = arc->bg_angle_end;
    // The default 135 to 45 becomes 135 to 405, a range of 270 degrees that value_update and drag
    // can interpolate over.
    if(end <= arc->bg_angle_start) end += 360;
    return end;
}

/* The circle the arc is drawn on: the largest that fits inside the padding. */
void get_center(const lv_obj_t * obj, lv_point_t * center, lv_coord_t * r)
{
    lv_obj_t * o = const_cast<lv_obj_t *>(obj);
    const lv_coord_t left = lv_obj_get_style_pad_left(o, LV_PART_MAIN);
    const lv_coord_t right = lv_obj_get_style_pad_right(o, LV_PART_MAIN);
    const lv_coord_t top = lv_obj_get_style_pad_top(o, LV_PART_MAIN);
    const lv_coord_t bottom = lv_obj_get_style_pad_bottom(o, LV_PART_MAIN);
    const lv_coord_t w = (lv_coord_t)(lv_obj_get_width(o) - left - right);
    const lv_coord_t h = (lv_coord_t)(lv_obj_get_height(o) - top - bottom);
    *r = (lv_coord_t)(std::min(w, h) / 2);
    // The circle is placed from the top left padding corner, not centred in the spare space: a 100
    // by 60 object without padding gets radius 30 and its centre 30 pixels in from the left and
    // the top.
    center->x = (lv_coord_t)(obj->coords.x1 + left + *r);
    center->y = (lv_coord_t)(obj->coords.y1 + top + *r);
}

// The indicator's own padding moves it inwards from the background's circle. Drawing and
// lv_arc_align_obj_to_angle both use this radius, so an aligned object follows the same ring as
// the knob.
lv_coord_t indic_radius(lv_obj_t * obj, lv_coord_t r)
{
    return (lv_coord_t)(r - lv_widgets::max_pad(obj, LV_PART_INDICATOR));
}

/* Where the knob sits: the value's end of the indicator, on the middle of its width. */
int32_t knob_angle(const lv_arc_t * arc)
{
    int32_t a = arc->indic_angle_end;
    if(arc->type == LV_ARC_MODE_REVERSE) a = arc->indic_angle_start;
    else if(arc->type == LV_ARC_MODE_SYMMETRICAL && arc->value != kUnset &&
            arc->value < (arc->min_value + arc->max_value) / 2)
        a = arc->indic_angle_start;
    // The sum may pass 359; that is harmless here since it is only fed to sine and cosine.
    return a + arc->rotation;
}

void knob_area(lv_obj_t * obj, const lv_point_t & center, lv_coord_t r, lv_area_t * a)
{
    const lv_arc_t * arc = as<lv_arc_t>(obj);
    const lv_coord_t w = lv_obj_get_style_arc_width(obj, LV_PART_INDICATOR);
    /* The circle's centre is the corner between pixels, as the arc is drawn. */
    const double rad = (double)knob_angle(arc) * M_PI / 180.0;
    // Half the stroke width comes off because r is the outer edge: radius 50 and width 10 put the
    // knob's centre 45 pixels out.
    const double on = (double)r - (double)w / 2.0;
    // floor rounds down on both sides of zero, where a plain cast would round negative coordinates
    // the other way and shift the knob by a pixel.
    const lv_coord_t x1 = (lv_coord_t)std::floor(center.x + on * std::cos(rad) - w / 2.0);
    const lv_coord_t y1 = (lv_coord_t)std::floor(center.y + on * std::sin(rad) - w / 2.0);
    /* One pixel more than the width each way, the knob size programs were laid out with. */
    lv_area_set(a, x1, y1, (lv_coord_t)(x1 + w), (lv_coord_t)(y1 + w));
    lv_widgets::pad_out(obj, LV_PART_KNOB, a);
}

/* The indicator's angles follow the value and the mode. */
void value_update(lv_obj_t * obj)
{
    // Redraws are left to lv_arc_set_angles, which requests one when a stored angle changes.
    // Callers that also change the background must therefore invalidate the object themselves.
    lv_arc_t * arc = as<lv_arc_t>(obj);
    if(arc->value == kUnset) return;
    const int32_t start = arc->bg_angle_start;
    const int32_t end = bg_end_unwrapped(arc);
    const int32_t angle_of_value = lv_map(arc->value, arc->min_value, arc->max_value, start, end);
    switch(arc->type) {
        case LV_ARC_MODE_SYMMETRICAL: {
            // The indicator grows from the middle to either side. With 135 to 405 the middle is
            // 270: value 20 of 0..100 maps to 189 and fills 189 to 270, value 80 maps to 351 and
            // fills 270 to 351.
            const int32_t mid = (start + end) / 2;
            if(angle_of_value < mid) lv_arc_set_angles(obj, norm(angle_of_value), norm(mid));
            else lv_arc_set_angles(obj, norm(mid), norm(angle_of_value));
            break;
        }
        case LV_ARC_MODE_REVERSE:
            // Swapping the output ends makes the indicator grow backwards from the background's
            // end: on the default background, value 20 of 0..100 maps to 351, so the arc runs from
            // 351 to 45.
            lv_arc_set_angles(obj, norm(lv_map(arc->value, arc->min_value, arc->max_value, end, start)),
                              arc->bg_angle_end);
            break;
        default:
            // The angle is passed without wrapping so that norm_end can tell a full turn from an
            // empty arc: on a 0 to 360 background the maximum passes 360 and the minimum 0.
            lv_arc_set_angles(obj, (uint16_t)start, (uint16_t)angle_of_value);
            break;
    }
}

void draw_arc_part(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, uint32_t part, uint32_t type, const lv_point_t & center,
                   lv_coord_t r, int32_t start, int32_t end)
{
    if(r <= 0) return;
    lv_draw_arc_dsc_t dsc;
    lv_draw_arc_dsc_init(&dsc);
    lv_obj_init_draw_arc_dsc(obj, part, &dsc);
    // The descriptor points at locals of this call, so event handlers may use it during the event
    // but must not keep it.
    lv_obj_draw_part_dsc_t pd = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, part, type);
    pd.arc_dsc = &dsc;
    pd.p1 = &center;
    pd.radius = r;
    // Sent before drawing so that handlers can change the style or radius; both are read back from
    // the same structures by lv_draw_arc.
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &pd);
    /* Unwrapped angles: a full turn stays a full turn. */
    uint16_t s = norm(start);
    uint16_t e = end - start >= 360 ? (uint16_t)(s + 360) : norm(end);
    lv_draw_arc(draw_ctx, &dsc, &center, (uint16_t)pd.radius, s, e);
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &pd);
}

// Clockwise sweep in 0..360: 135 to 45 gives 270, 0 to 360 gives 360, and equal angles give 0.
int32_t span_of(int32_t start, int32_t end)
{
    int32_t s = ((end - start) % 360 + 360) % 360;
    if(s == 0 && end != start) s = 360;
    return s;
}

void draw_main(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_arc_t * arc = as<lv_arc_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    lv_point_t center;
    lv_coord_t r;
    get_center(obj, &center, &r);

    // Rotation is added to the start and the end is built as start plus sweep, which keeps the
    // difference that draw_arc_part tests for a full turn.
    const int32_t bs = arc->bg_angle_start + arc->rotation;
    draw_arc_part(obj, draw_ctx, LV_PART_MAIN, LV_ARC_DRAW_PART_BACKGROUND, center, r, bs,
                  bs + span_of(arc->bg_angle_start, arc->bg_angle_end));
    const lv_coord_t ir = indic_radius(obj, r);
    const int32_t is = arc->indic_angle_start + arc->rotation;
    const int32_t ispan =
        arc->indic_angle_start == arc->indic_angle_end ? 0 : span_of(arc->indic_angle_start, arc->indic_angle_end);
    if(ispan > 0)
        draw_arc_part(obj, draw_ctx, LV_PART_INDICATOR, LV_ARC_DRAW_PART_FOREGROUND, center, ir, is, is + ispan);

    // The knob is drawn last so that it lies on top of both arcs.
    lv_area_t knob;
    knob_area(obj, center, ir, &knob);
    lv_draw_rect_dsc_t kdsc;
    lv_draw_rect_dsc_init(&kdsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &kdsc);
    lv_obj_draw_part_dsc_t pd = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_KNOB, LV_ARC_DRAW_PART_KNOB);
    pd.rect_dsc = &kdsc;
    pd.draw_area = &knob;
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &pd);
    lv_draw_rect(draw_ctx, &kdsc, &knob);
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &pd);
}

/* A drag turns the finger's angle around the centre into a value; across the gap between the
 * background's ends it stays at the end it came from instead of jumping to the other. */
void drag(lv_obj_t * obj)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    lv_indev_t * indev = lv_indev_get_act();
    if(indev == nullptr || lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    lv_point_t center;
    lv_coord_t r;
    get_center(obj, &center, &r);
    const int32_t dx = p.x - center.x, dy = p.y - center.y;
    if(!arc->dragging) {
        /* Presses near the centre are ambiguous: start only once the finger is out there. */
        int32_t inner = r - lv_obj_get_style_arc_width(obj, LV_PART_INDICATOR);
        // Leaves half of the inner radius, rounded up: radius 50 and width 10 give 40, then 20.
        // Squared distances are compared, so no root is needed.
        inner -= inner / 2;
        if(inner < 1) inner = 1;
        if(dx * dx + dy * dy <= inner * inner) return;
        // From here on the distance test is skipped, so a finger that slides over the centre keeps
        // its drag until release.
        arc->dragging = 1;
    }
    if(arc->value == kUnset) return;

    const int32_t start = arc->bg_angle_start;
    const int32_t range_deg = bg_end_unwrapped(arc) - start;
    const double deg = std::atan2((double)dy, (double)dx) * 180.0 / M_PI;
    // Screen y grows downwards, so atan2 counts clockwise from the right, like the arc's angles.
    // Subtracting rotation and start gives the offset along the background: straight up is -90,
    // minus 135 is -225, wrapped to 135, the middle of the default 270 degrees.
    int32_t angle = (int32_t)std::lround(deg) - arc->rotation - start;
    angle = ((angle % 360) + 360) % 360;
    if(angle > range_deg) {
        /* In the gap: the end nearer the previous position. */
        angle = arc->min_close ? 0 : range_deg;
    }
    else if(std::abs(angle - arc->last_angle) > 280 && range_deg > 280) {
        // On a nearly closed arc the finger can cross the small gap between two events without
        // landing in it. A leap such as 5 to 355 is then treated as a crossing and held at the
        // near end. Ranges up to 280 degrees cannot produce such a leap.
        angle = arc->min_close ? 0 : range_deg;
    }
    else {
        // Updated solely for ordinary moves, so the remembered side survives while the finger is
        // in the gap.
        arc->min_close = angle < range_deg / 2 ? 1 : 0;
    }
    arc->last_angle = (int16_t)angle;

    const int32_t span = arc->max_value - arc->min_value;
    int32_t v = arc->min_value;
    // Rounds to the nearest value: 200 degrees of 270 over a span of 100 is 74.07, so 74. The
    // product is taken in double.
    if(range_deg > 0) v = arc->min_value + (int32_t)std::lround((double)angle * span / range_deg);
    v = std::clamp<int32_t>(v, arc->min_value, arc->max_value);
    if(v == arc->value) return;
    // The value is stored before the event so that handlers read the new one. The setters send no
    // such event themselves.
    lv_arc_set_value(obj, (int16_t)v);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void step_by_key(lv_obj_t * obj, uint32_t key)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    int32_t d = 0;
    if(key == LV_KEY_RIGHT || key == LV_KEY_UP) d = 1;
    else if(key == LV_KEY_LEFT || key == LV_KEY_DOWN) d = -1;
    if(d == 0 || arc->value == kUnset) return;
    const int16_t old = arc->value;
    lv_arc_set_value(obj, (int16_t)(arc->value + d));
    // lv_arc_set_value clamps, so the result is compared with the old value: at 100 in 0..100, a
    // step up asks for 101, stays at 100 and sends nothing.
    if(arc->value != old) lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void arc_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_arc_t * arc = as<lv_arc_t>(obj);
    arc->rotation = 0;
    // Sweeps 270 degrees clockwise and leaves the gap centred at the bottom, since 90 points down.
    arc->bg_angle_start = 135;
    arc->bg_angle_end = 45;
    arc->indic_angle_start = 135;
    arc->indic_angle_end = 270;
    arc->type = LV_ARC_MODE_NORMAL;
    arc->value = kUnset;
    arc->min_close = 1;
    arc->min_value = 0;
    arc->max_value = 100;
    arc->dragging = 0;
    arc->chg_rate = 720;
    arc->last_tick = 0;
    arc->last_angle = 0;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    // Without this and the next call, dragging the knob could scroll the parent or the arc itself.
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_ext_click_area(obj, LV_DPI_DEF / 10);
}

void arc_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class runs first; if it does not report OK the object may already be deleted, so
    // nothing below may touch it.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_arc_t * arc = as<lv_arc_t>(obj);
    if(code == LV_EVENT_PRESSED) {
        /* The gap rule starts from where the value is now. */
        const int32_t range_deg = bg_end_unwrapped(arc) - arc->bg_angle_start;
        const int32_t span = arc->max_value - arc->min_value;
        const int32_t v = arc->value == kUnset ? arc->min_value : arc->value;
        // Seeds the jump test in drag, which would otherwise compare with the previous drag. Value
        // 25 of 0..100 over 270 degrees gives 67, and an empty span gives 0 instead of dividing by
        // zero.
        arc->last_angle = (int16_t)(span > 0 ? (v - arc->min_value) * range_deg / span : 0);
        arc->min_close = arc->last_angle < range_deg / 2 ? 1 : 0;
        drag(obj);
    }
    else if(code == LV_EVENT_PRESSING) {
        drag(obj);
    }
    else if(code == LV_EVENT_RELEASED || code == LV_EVENT_PRESS_LOST) {
        // A lost press ends the drag as well, so the next press has to pass the distance test
        // again.
        arc->dragging = 0;
    }
    else if(code == LV_EVENT_KEY) {
        step_by_key(obj, lv_event_get_key(e));
    }
    else if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        /* The knob is centred on the indicator and may stick out past the padding. */
        const lv_coord_t out =
            (lv_coord_t)(lv_widgets::max_pad(obj, LV_PART_KNOB) - lv_widgets::max_pad(obj, LV_PART_MAIN));
        // Only a knob reaching beyond the main padding adds here: knob padding 12 against main
        // padding 5 adds 7, while 5 against 12 adds none.
        const lv_coord_t ext =
            (lv_coord_t)(std::max<lv_coord_t>(out, 0) + lv_obj_calculate_ext_draw_size(obj, LV_PART_KNOB) + 2);
        // The parameter carries the size gathered so far, so it may be raised but not lowered.
        lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
        *s = std::max(*s, ext);
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_main(e);
    }
}

} // namespace

extern "C" {

// Being editable lets an encoder enter edit mode on the arc, where turning it arrives as left and
// right keys for step_by_key.
const lv_obj_class_t lv_arc_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = arc_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = arc_event,
    .width_def = LV_DPI_DEF,
    .height_def = LV_DPI_DEF,
    .editable = LV_OBJ_CLASS_EDITABLE_TRUE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_arc_t),
};

lv_obj_t * lv_arc_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

void lv_arc_set_start_angle(lv_obj_t * obj, uint16_t start)
{
    lv_arc_set_angles(obj, start, as<lv_arc_t>(obj)->indic_angle_end);
}

void lv_arc_set_end_angle(lv_obj_t * obj, uint16_t end)
{
    lv_arc_set_angles(obj, as<lv_arc_t>(obj)->indic_angle_start, end);
}

// Changes the indicator without touching the value, so once a value is set, the next value, mode
// or background update that reaches value_update overwrites these angles.
void lv_arc_set_angles(lv_obj_t * obj, uint16_t start, uint16_t end)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    const uint16_t s = norm(start);
    const uint16_t en = norm_end(start, end);
    if(arc->indic_angle_start == s && arc->indic_angle_end == en) return;
    arc->indic_angle_start = s;
    arc->indic_angle_end = en;
    lv_obj_invalidate(obj);
}

void lv_arc_set_bg_start_angle(lv_obj_t * obj, uint16_t start)
{
    // The stored end is normalised again against the new start: moving the start of a 0 to 360
    // ring to 90 leaves 90 to 0, a sweep of 270.
    lv_arc_set_bg_angles(obj, start, as<lv_arc_t>(obj)->bg_angle_end);
}

void lv_arc_set_bg_end_angle(lv_obj_t * obj, uint16_t end)
{
    lv_arc_set_bg_angles(obj, as<lv_arc_t>(obj)->bg_angle_start, end);
}

void lv_arc_set_bg_angles(lv_obj_t * obj, uint16_t start, uint16_t end)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    const uint16_t s = norm(start);
    const uint16_t en = norm_end(start, end);
    arc->bg_angle_start = s;
    arc->bg_angle_end = en;
    // Must follow the two stores, because the value is mapped onto the new background.
    value_update(obj);
    lv_obj_invalidate(obj);
}

void lv_arc_set_rotation(lv_obj_t * obj, uint16_t rotation)
{
    as<lv_arc_t>(obj)->rotation = norm(rotation);
    lv_obj_invalidate(obj);
}

void lv_arc_set_mode(lv_obj_t * obj, lv_arc_mode_t type)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    // Keeps the low two bits; a mode that is neither symmetrical nor reverse takes the default
    // branch in value_update.
    arc->type = type & 0x3;
    value_update(obj);
    lv_obj_invalidate(obj);
}

void lv_arc_set_value(lv_obj_t * obj, int16_t value)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    const int16_t v = (int16_t)std::clamp<int32_t>(value, arc->min_value, arc->max_value);
    if(v == arc->value) return;
    arc->value = v;
    value_update(obj);
}

void lv_arc_set_range(lv_obj_t * obj, int16_t min, int16_t max)
{
    lv_arc_t * arc = as<lv_arc_t>(obj);
    // std::clamp needs ordered bounds, so reversed arguments such as 100, 0 are swapped to 0, 100.
    if(min > max) std::swap(min, max);
    // An unset value must get past this check even when the range is unchanged; the clamp below
    // then turns it into the minimum.
    if(arc->min_value == min && arc->max_value == max && arc->value != kUnset) return;
    arc->min_value = min;
    arc->max_value = max;
    arc->value = (int16_t)std::clamp<int32_t>(arc->value, min, max);
    value_update(obj);
    lv_obj_invalidate(obj);
}

uint16_t lv_arc_get_angle_start(lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->indic_angle_start;
}

// For a full turn this is the start plus 360, for example 360 or 450.
uint16_t lv_arc_get_angle_end(lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->indic_angle_end;
}

uint16_t lv_arc_get_bg_angle_start(lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->bg_angle_start;
}

uint16_t lv_arc_get_bg_angle_end(lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->bg_angle_end;
}

// Returns INT16_MIN until lv_arc_set_value or lv_arc_set_range has supplied a value.
int16_t lv_arc_get_value(const lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->value;
}

int16_t lv_arc_get_min_value(const lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->min_value;
}

int16_t lv_arc_get_max_value(const lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->max_value;
}

lv_arc_mode_t lv_arc_get_mode(const lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->type;
}

uint16_t lv_arc_get_rotation(const lv_obj_t * obj)
{
    return as<lv_arc_t>(obj)->rotation;
}

void lv_arc_align_obj_to_angle(const lv_obj_t * obj, lv_obj_t * obj_to_align, lv_coord_t r_offset)
{
    // Size and coordinates must be current before get_center reads them. The alignment is done
    // once, so it has to be repeated after the value changes.
    lv_obj_update_layout(const_cast<lv_obj_t *>(obj));
    lv_point_t center;
    lv_coord_t r;
    get_center(obj, &center, &r);
    const lv_coord_t w = lv_obj_get_style_arc_width(const_cast<lv_obj_t *>(obj), LV_PART_INDICATOR);
    // A positive offset moves outwards from the middle of the stroke: radius 50, width 10 and
    // offset 20 give 65.
    const double rr = (double)(indic_radius(const_cast<lv_obj_t *>(obj), r) - w / 2 + r_offset);
    const double rad = (double)knob_angle(as<lv_arc_t>(obj)) * M_PI / 180.0;
    const lv_coord_t x = (lv_coord_t)std::lround(rr * std::cos(rad));
    const lv_coord_t y = (lv_coord_t)std::lround(rr * std::sin(rad));
    lv_obj_align_to(obj_to_align, const_cast<lv_obj_t *>(obj), LV_ALIGN_CENTER, x, y);
}

} // extern "C"

#endif /* LV_USE_ARC */
