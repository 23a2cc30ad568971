/*
 * Adds knobs and input to the bar widget, which holds the range and the values. Drawing works out
 * each knob's area from the bar's indicator and stores it in the slider; a later press compares
 * its point with those stored areas to pick the knob to move. From press to release value_to_set
 * names the chosen value, and each movement turns the pointer's position into a value and hands it
 * to the bar's setters. Arrow keys step a value by one through the same setters.
 * LV_EVENT_VALUE_CHANGED is sent only when the value really differs.
 */
#include "lv_slider.h"

#if LV_USE_SLIDER
#include "lv_widgets_internal.h"
#include "core/lv_indev.h"
#include "core/lv_group.h"

#include <algorithm>
#include <cstdlib>

#define MY_CLASS &lv_slider_class

using lv_widgets::as;

namespace {

// The longer side sets the direction, and a square slider counts as horizontal. It is worked out
// anew on each call, so a resize can turn the slider.
bool is_hor(const lv_obj_t * obj)
{
    return lv_obj_get_width(obj) >= lv_obj_get_height(obj);
}

/* A knob is a square as thick as the slider, centred on a value's end of the indicator and
 * grown by the knob's padding. */
void knob_area_at(lv_obj_t * obj, lv_coord_t end, lv_area_t * a)
{
    const bool hor = is_hor(obj);
    const lv_coord_t size = hor ? lv_obj_get_height(obj) : lv_obj_get_width(obj);
    if(hor) {
        // Coordinates are inclusive, hence the - 1 below: a slider 10 thick with its end at 50
        // gets a knob from 45 to 54, which is 10 pixels.
        a->x1 = (lv_coord_t)(end - size / 2);
        a->x2 = (lv_coord_t)(a->x1 + size - 1);
        a->y1 = obj->coords.y1;
        a->y2 = obj->coords.y2;
    }
    else {
        a->y1 = (lv_coord_t)(end - size / 2);
        a->y2 = (lv_coord_t)(a->y1 + size - 1);
        a->x1 = obj->coords.x1;
        a->x2 = obj->coords.x2;
    }
    lv_widgets::pad_out(obj, LV_PART_KNOB, a);
}

void draw_knob(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const lv_area_t & knob, uint32_t type, int32_t value)
{
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &dsc);
    // The draw event gets a copy, so a handler that changes draw_area moves what is drawn but not
    // the stored area that choose_knob measures against.
    lv_area_t area = knob;
    lv_obj_draw_part_dsc_t part = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_KNOB, type);
    part.rect_dsc = &dsc;
    part.draw_area = &area;
    part.value = value;
    // Handlers tell the knobs apart by this id: 0 is the knob of the current value, 1 the one of
    // the start value.
    part.id = type == LV_SLIDER_DRAW_PART_KNOB ? 0 : 1;
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
    lv_draw_rect(draw_ctx, &dsc, &area);
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
}

void draw_knobs(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_slider_t * slider = as<lv_slider_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    const lv_area_t & indic = slider->bar.indic_area;
    const bool hor = is_hor(obj);
    const bool sym = slider->bar.mode == LV_BAR_MODE_SYMMETRICAL && slider->bar.cur_value < 0;
    /* The value's end: right (top) of the indicator, or its other end when a symmetrical
     * slider's value lies below zero. */
    lv_coord_t end;
    if(hor) end = sym ? indic.x1 : indic.x2;
    else end = sym ? indic.y2 : indic.y1;
    knob_area_at(obj, end, &slider->right_knob_area);
    if(slider->bar.mode == LV_BAR_MODE_RANGE) {
        // The left knob is drawn first, so the right one lies on top where they overlap. Its area
        // is refreshed only in range mode, the one mode in which choose_knob reads it.
        knob_area_at(obj, hor ? indic.x1 : indic.y2, &slider->left_knob_area);
        draw_knob(obj, draw_ctx, slider->left_knob_area, LV_SLIDER_DRAW_PART_KNOB_LEFT, slider->bar.start_value);
    }
    draw_knob(obj, draw_ctx, slider->right_knob_area, LV_SLIDER_DRAW_PART_KNOB, slider->bar.cur_value);
}

/* The value under a point: the track's content box maps linearly onto the range. */
int32_t value_at(lv_obj_t * obj, const lv_point_t & p)
{
    const lv_bar_t * bar = &as<lv_slider_t>(obj)->bar;
    const int32_t range = bar->max_value - bar->min_value;
    int32_t pos, len;
    if(is_hor(obj)) {
        const lv_coord_t left = lv_obj_get_style_pad_left(obj, LV_PART_MAIN);
        len = lv_obj_get_width(obj) - left - lv_obj_get_style_pad_right(obj, LV_PART_MAIN);
        pos = p.x - (obj->coords.x1 + left);
    }
    else {
        const lv_coord_t bottom = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN);
        len = lv_obj_get_height(obj) - lv_obj_get_style_pad_top(obj, LV_PART_MAIN) - bottom;
        // Screen y grows downwards but values grow upwards, so a vertical slider measures from its
        // bottom edge.
        pos = obj->coords.y2 - bottom - p.y;
    }
    // Padding can use up the whole track; this keeps the division below from dividing by zero.
    if(len <= 0) return bar->min_value;
    // Adding len / 2 rounds to the nearest value: on a track of 200 with range 0 to 100, position
    // 51 gives (5100 + 100) / 200 = 26. The product is 64-bit because position times a wide range
    // can overflow 32 bits. Points beyond the ends are clamped on the next line.
    const int64_t v = ((int64_t)pos * range + len / 2) / len + bar->min_value;
    return (int32_t)std::clamp<int64_t>(v, bar->min_value, bar->max_value);
}

// Moves the value picked by choose_knob, which must have run first. value_to_set is only compared
// here, never written through, so that the change goes through the bar's setters.
void set_from_drag(lv_obj_t * obj, const lv_point_t & p)
{
    lv_slider_t * slider = as<lv_slider_t>(obj);
    lv_bar_t * bar = &slider->bar;
    int32_t v = value_at(obj, p);
    int32_t old;
    if(slider->value_to_set == &bar->start_value) {
        // The knobs may meet but not cross: with the current value at 60, dragging the start knob
        // to 75 leaves it at 60.
        v = std::min(v, bar->cur_value);
        old = bar->start_value;
        if(v == old) return;
        lv_bar_set_start_value(obj, v, LV_ANIM_OFF);
    }
    else {
        if(bar->mode == LV_BAR_MODE_RANGE) v = std::max(v, bar->start_value);
        old = bar->cur_value;
        if(v == old) return;
        lv_bar_set_value(obj, v, LV_ANIM_OFF);
    }
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

/* In range mode a press moves whichever knob is nearer; a press on the indicator between them
 * moves the nearer one too. */
void choose_knob(lv_obj_t * obj, const lv_point_t & p)
{
    lv_slider_t * slider = as<lv_slider_t>(obj);
    if(slider->bar.mode != LV_BAR_MODE_RANGE) {
        slider->value_to_set = &slider->bar.cur_value;
        return;
    }
    const bool hor = is_hor(obj);
    // Only the distance along the slider counts; how far the point lies to its side makes no
    // difference.
    auto dist = [&](const lv_area_t & a) {
        const lv_coord_t c = hor ? (lv_coord_t)((a.x1 + a.x2) / 2) : (lv_coord_t)((a.y1 + a.y2) / 2);
        return std::abs((hor ? p.x : p.y) - c);
    };
    // A tie goes to the right knob. With centres at 20 and 80, a press at 45 takes the left one
    // (25 against 35) and a press at 50 the right one.
    const bool left = dist(slider->left_knob_area) < dist(slider->right_knob_area);
    slider->left_knob_focus = left ? 1 : 0;
    slider->value_to_set = left ? &slider->bar.start_value : &slider->bar.cur_value;
}

void step_by_key(lv_obj_t * obj, uint32_t key)
{
    lv_slider_t * slider = as<lv_slider_t>(obj);
    int32_t d = 0;
    if(key == LV_KEY_RIGHT || key == LV_KEY_UP) d = 1;
    else if(key == LV_KEY_LEFT || key == LV_KEY_DOWN) d = -1;
    else return;
    // Keys move the knob that the last press in range mode chose; left_knob_focus outlives the
    // release for this purpose.
    if(slider->bar.mode == LV_BAR_MODE_RANGE && slider->left_knob_focus) {
        const int32_t old = slider->bar.start_value;
        lv_bar_set_start_value(obj, old + d, LV_ANIM_ON);
        // The setter has the last word on the value, so it is read back: a step that changed
        // nothing sends no event.
        if(slider->bar.start_value == old) return;
    }
    else {
        const int32_t old = slider->bar.cur_value;
        lv_bar_set_value(obj, old + d, LV_ANIM_ON);
        if(slider->bar.cur_value == old) return;
    }
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void slider_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_slider_t * slider = as<lv_slider_t>(obj);
    slider->value_to_set = nullptr;
    slider->dragging = 0;
    slider->left_knob_focus = 0;
    // Empty areas until the first drawing. Both have the same centre, so a press before then ties
    // and takes the right knob.
    lv_area_set(&slider->left_knob_area, 0, 0, -1, -1);
    lv_area_set(&slider->right_knob_area, 0, 0, -1, -1);
    /* A drag along the slider moves its knob, never what it sits in. */
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    lv_obj_set_ext_click_area(obj, lv_obj_dpx(obj, 8));
}

void slider_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The bar handles each event first, so its own drawing comes before the knobs and they end up
    // on top. Any result but LV_RES_OK stops here, before the object is used again.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_slider_t * slider = as<lv_slider_t>(obj);

    if(code == LV_EVENT_PRESSED) {
        lv_indev_t * indev = lv_indev_get_act();
        // Presses from keypads and encoders carry no point to aim with, so they neither choose a
        // knob nor start a drag.
        if(indev == nullptr || lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
        lv_point_t p;
        lv_indev_get_point(indev, &p);
        choose_knob(obj, p);
        // Set before the value changes, so a handler of that first change already sees
        // lv_slider_is_dragged return true.
        slider->dragging = 1;
        /* A tap sets the value at once, before any movement. */
        set_from_drag(obj, p);
    }
    else if(code == LV_EVENT_PRESSING) {
        lv_indev_t * indev = lv_indev_get_act();
        if(!slider->dragging || slider->value_to_set == nullptr || indev == nullptr) return;
        if(lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
        lv_point_t p;
        lv_indev_get_point(indev, &p);
        set_from_drag(obj, p);
    }
    else if(code == LV_EVENT_RELEASED || code == LV_EVENT_PRESS_LOST) {
        slider->dragging = 0;
        slider->value_to_set = nullptr;
        lv_obj_invalidate(obj);
    }
    else if(code == LV_EVENT_KEY) {
        step_by_key(obj, lv_event_get_key(e));
    }
    else if(code == LV_EVENT_SIZE_CHANGED || code == LV_EVENT_STYLE_CHANGED) {
        // The knob's reach depends on the slider's thickness and on the knob's style, so either
        // change calls for a new extra draw size.
        lv_obj_refresh_ext_draw_size(obj);
    }
    else if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        /* The knob reaches half its size and its padding past the ends, plus its shadow. */
        const lv_coord_t size = is_hor(obj) ? lv_obj_get_height(obj) : lv_obj_get_width(obj);
        const lv_coord_t pad = lv_widgets::max_pad(obj, LV_PART_KNOB);
        // A slider 13 thick with knob padding 5 and no shadow needs 6 + 1 + 5 = 12 pixels.
        // Negative padding counts as 0.
        const lv_coord_t ext = (lv_coord_t)(size / 2 + 1 + std::max<lv_coord_t>(pad, 0) +
                                            lv_obj_calculate_ext_draw_size(obj, LV_PART_KNOB));
        // The parameter holds the largest size asked for so far; it may be raised but not lowered.
        lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
        *s = std::max(*s, ext);
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_knobs(e);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_slider_class = {
    .base_class = &lv_bar_class,
    .constructor_cb = slider_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = slider_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF / 10,
    .editable = LV_OBJ_CLASS_EDITABLE_TRUE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_slider_t),
};

lv_obj_t * lv_slider_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

// True from a pointer press until release or press lost. Key steps do not set it.
bool lv_slider_is_dragged(const lv_obj_t * obj)
{
    return as<lv_slider_t>(obj)->dragging;
}

} // extern "C"

#endif /* LV_USE_SLIDER */
