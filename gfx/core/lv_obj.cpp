/*
 * Implements the root object class: its constructor, destructor and event handler, with the
 * functions that change and query an object's flags, states, group and class. Input events reach
 * obj_event, which turns most of them into state changes. These go through set_state, which
 * compares the styles of the old and new state and does only the redrawing or restyling the
 * difference calls for. Flag changes instead mark layouts dirty and tell the parent with
 * LV_EVENT_CHILD_CHANGED, which obj_event handles on the parent's side.
 */
#include "lv_core_internal.h"
#include "lv_theme.h"
#include "misc/lv_mem.h"
#include "misc/lv_style_epoch.h"
#include "misc/lv_timer.h"
#include "misc/lv_anim.h"
#include "draw/lv_draw.h"

#include <cstdlib>
#include <cstring>

namespace {

void obj_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj);
void obj_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj);
void obj_event(const lv_obj_class_t * class_p, lv_event_t * e);

// Stores the new state, then picks the follow-up work from the style comparison: none, a redraw, a
// new extra draw size, or a full style refresh.
void set_state(lv_obj_t * obj, lv_state_t new_state)
{
    if(obj->state == new_state) return;
    lv_style_epoch::advance();
    // The old state is kept because the transitions need both ends of the change, and obj->state
    // is overwritten before they start.
    lv_state_t prev_state = obj->state;
    _lv_style_state_cmp_t cmp = _lv_obj_style_state_compare(obj, obj->state, new_state);
    obj->state = new_state;
    // The styles look the same in both states, so the state is recorded without a redraw.
    if(cmp == _LV_STYLE_STATE_CMP_SAME) return;
    // Marks the area the object covers now, before a transition or a refresh can alter its extent.
    lv_obj_invalidate(obj);
    lv_core::start_state_transitions(obj, prev_state, new_state);
    // A layout difference can change size or position, so every part and property is refreshed and
    // the lighter steps below are skipped.
    if(cmp == _LV_STYLE_STATE_CMP_DIFF_LAYOUT) {
        lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
        return;
    }
    lv_obj_invalidate(obj);
    // Drawing outside the coordinates, such as a shadow, may reach further in the new state. The
    // second invalidation has to follow the new size, or the added margin would not be marked.
    if(cmp == _LV_STYLE_STATE_CMP_DIFF_DRAW_PAD) {
        lv_obj_refresh_ext_draw_size(obj);
        lv_obj_invalidate(obj);
    }
}

// Places a new child at the start of its parent's content area and sets the default flags. A
// screen has no parent and keeps the coordinates it got when it was created.
void obj_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_t * parent = obj->parent;
    if(parent) {
        lv_coord_t sl = lv_obj_get_scroll_left(parent);
        lv_coord_t st = lv_obj_get_scroll_top(parent);
        lv_coord_t bw = lv_obj_get_style_border_width(parent, LV_PART_MAIN);
        // The start is the parent's edge plus border and padding, less the scroll offset. With a
        // parent at y1 = 20, border 2, padding 10 and a scroll of 5, the child gets y1 = 27 and y2
        // = 26; as the end is inclusive, that is a height of zero.
        obj->coords.y1 = (lv_coord_t)(parent->coords.y1 + bw + lv_obj_get_style_pad_top(parent, LV_PART_MAIN) - st);
        obj->coords.y2 = (lv_coord_t)(obj->coords.y1 - 1);
        obj->coords.x1 = (lv_coord_t)(parent->coords.x1 + bw + lv_obj_get_style_pad_left(parent, LV_PART_MAIN) - sl);
        obj->coords.x2 = (lv_coord_t)(obj->coords.x1 - 1);
    }

    obj->flags = LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_SNAPPABLE | LV_OBJ_FLAG_CLICK_FOCUSABLE | LV_OBJ_FLAG_SCROLLABLE |
                 LV_OBJ_FLAG_SCROLL_ELASTIC | LV_OBJ_FLAG_SCROLL_MOMENTUM | LV_OBJ_FLAG_SCROLL_WITH_ARROW;
    // Scroll chaining and gesture bubbling hand input on to a parent, so a screen goes without
    // them.
    if(parent) obj->flags |= LV_OBJ_FLAG_PRESS_LOCK | LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_GESTURE_BUBBLE;
}

// Last destructor in the chain, as the root class has no base. It releases what the object owns
// besides its own memory, which is not freed here.
void obj_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    // Events still being processed for this object must learn that it is gone before its data is
    // released.
    _lv_event_mark_deleted(obj);
    _lv_obj_destruct_style_all(obj);
    // The null callback matches every animation on this object; one left running would write to it
    // after deletion.
    lv_anim_del(obj, nullptr);
    if(obj->spec_attr) {
        // Frees only the array of pointers; the child objects are not deleted here.
        lv_mem_free(obj->spec_attr->children);
        lv_mem_free(obj->spec_attr->event_dsc);
        lv_mem_free(obj->spec_attr);
        obj->spec_attr = nullptr;
    }
}

// Default reaction to events, for the object whose handlers are running now (the current target),
// which can differ from the original target when an event bubbles.
void obj_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_current_target(e);
    switch(code) {
        case LV_EVENT_PRESSED:
            lv_obj_add_state(obj, LV_STATE_PRESSED);
            break;
        case LV_EVENT_RELEASED: {
            lv_obj_clear_state(obj, LV_STATE_PRESSED);
            lv_indev_t * indev = lv_event_get_indev(e);
            // A press that turned into a scroll must not toggle a checkable object. A release
            // without an input device counts as not scrolled.
            bool scrolled = indev && lv_indev_get_scroll_obj(indev) != nullptr;
            if(lv_obj_has_flag(obj, LV_OBJ_FLAG_CHECKABLE) && !scrolled) {
                if(lv_obj_has_state(obj, LV_STATE_CHECKED)) lv_obj_clear_state(obj, LV_STATE_CHECKED);
                else lv_obj_add_state(obj, LV_STATE_CHECKED);
                // Sent after the toggle, so handlers read the new checked state.
                lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
            }
            break;
        }
        case LV_EVENT_PRESS_LOST:
            lv_obj_clear_state(obj, LV_STATE_PRESSED);
            break;
        case LV_EVENT_FOCUSED: {
            if(lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS)) lv_obj_scroll_to_view_recursive(obj, LV_ANIM_ON);
            lv_indev_t * indev = lv_indev_get_act();
            if(indev == nullptr) indev = lv_event_get_indev(e);
            lv_indev_type_t type = lv_indev_get_type(indev);
            lv_state_t state = LV_STATE_FOCUSED;
            // Focus from keys or an encoder gets an extra state, so styles can tell it from focus
            // by touch.
            if(type == LV_INDEV_TYPE_KEYPAD || type == LV_INDEV_TYPE_ENCODER) state |= LV_STATE_FOCUS_KEY;
            if(lv_group_get_editing(lv_obj_get_group(obj))) {
                lv_obj_add_state(obj, (lv_state_t)(state | LV_STATE_EDITED));
            }
            else {
                lv_obj_add_state(obj, state);
                lv_obj_clear_state(obj, LV_STATE_EDITED);
            }
            break;
        }
        case LV_EVENT_DEFOCUSED:
            // Clearing the three bits in one call gives one style comparison and one set of
            // transitions instead of three.
            lv_obj_clear_state(obj, (lv_state_t)(LV_STATE_FOCUSED | LV_STATE_FOCUS_KEY | LV_STATE_EDITED));
            break;
        case LV_EVENT_SCROLL_BEGIN:
            lv_obj_add_state(obj, LV_STATE_SCROLLED);
            break;
        case LV_EVENT_SCROLL_END:
            lv_obj_clear_state(obj, LV_STATE_SCROLLED);
            // In this mode the bar shows only during a scroll, so a redraw is needed to remove it.
            if(lv_obj_get_scrollbar_mode(obj) == LV_SCROLLBAR_MODE_ACTIVE) lv_obj_invalidate(obj);
            break;
        case LV_EVENT_SIZE_CHANGED: {
            uint32_t cnt = lv_obj_get_child_cnt(obj);
            // Children may be sized or aligned relative to this object. Reading spec_attr here
            // relies on the count being zero when it is null.
            for(uint32_t i = 0; i < cnt; i++) lv_obj_mark_layout_as_dirty(obj->spec_attr->children[i]);
            if(lv_obj_get_style_layout(obj, LV_PART_MAIN) || lv_obj_get_style_align(obj, LV_PART_MAIN))
                lv_obj_mark_layout_as_dirty(obj);
            break;
        }
        case LV_EVENT_CHILD_CHANGED: {
            lv_coord_t w = lv_obj_get_style_width(obj, LV_PART_MAIN);
            lv_coord_t h = lv_obj_get_style_height(obj, LV_PART_MAIN);
            uint16_t layout = lv_obj_get_style_layout(obj, LV_PART_MAIN);
            // A child matters to this object's own layout only if it arranges its children or
            // takes its size from them.
            if(layout || w == LV_SIZE_CONTENT || h == LV_SIZE_CONTENT) lv_obj_mark_layout_as_dirty(obj);
            break;
        }
        case LV_EVENT_REFR_EXT_DRAW_SIZE:
            lv_event_set_ext_draw_size(e, lv_obj_calculate_ext_draw_size(obj, LV_PART_MAIN));
            break;
        case LV_EVENT_DRAW_MAIN:
        case LV_EVENT_DRAW_MAIN_BEGIN:
        case LV_EVENT_DRAW_MAIN_END:
            if(code == LV_EVENT_DRAW_MAIN) lv_core::obj_draw_main(e);
            break;
        case LV_EVENT_DRAW_POST:
            lv_core::obj_draw_post(e);
            break;
        case LV_EVENT_COVER_CHECK:
            lv_core::obj_cover_check(e);
            break;
        default:
            break;
    }
}

} // namespace

extern "C" {

// End of every base_class chain that reaches it. Editable and group default are FALSE rather than
// INHERIT, so a lookup that gets this far finds an answer.
const lv_obj_class_t lv_obj_class = {
    .base_class = nullptr,
    .constructor_cb = obj_constructor,
    .destructor_cb = obj_destructor,
    .user_data = nullptr,
    .event_cb = obj_event,
    .width_def = LV_DPI_DEF,
    .height_def = LV_DPI_DEF,
    .editable = LV_OBJ_CLASS_EDITABLE_FALSE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_FALSE,
    .instance_size = sizeof(lv_obj_t),
};

// Creates in two steps: allocate and link, then construct and style. Returns null if the first
// step fails, and the second is then not run.
lv_obj_t * lv_obj_create(lv_obj_t * parent)
{
    lv_obj_t * obj = lv_obj_class_create_obj(&lv_obj_class, parent);
    if(obj == nullptr) return nullptr;
    lv_obj_class_init_obj(obj);
    return obj;
}

void lv_obj_add_flag(lv_obj_t * obj, lv_obj_flag_t f)
{
    bool was_on_layout = lv_obj_is_layout_positioned(obj);
    // Invalidated while still visible, because a hidden object has no area to redraw once the flag
    // is set.
    if(f & LV_OBJ_FLAG_HIDDEN) lv_obj_invalidate(obj);
    obj->flags |= f;
    // A hidden object should not keep the focus, so its group moves on to the next one.
    if((f & LV_OBJ_FLAG_HIDDEN) && lv_obj_has_state(obj, LV_STATE_FOCUSED)) {
        lv_group_t * g = lv_obj_get_group(obj);
        if(g) lv_group_focus_next(g);
    }
    // A new layout is due when the object joins or leaves its parent's layout, and whenever a
    // layout flag is passed, even one that was already set.
    if(was_on_layout != lv_obj_is_layout_positioned(obj) || (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        if(obj->parent) lv_obj_mark_layout_as_dirty(obj->parent);
        lv_obj_mark_layout_as_dirty(obj);
    }
    if(f & (LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) {
        if(obj->parent) lv_event_send(obj->parent, LV_EVENT_CHILD_CHANGED, obj);
    }
    if(f & LV_OBJ_FLAG_SCROLLABLE) lv_obj_scrollbar_invalidate(obj);
}

void lv_obj_clear_flag(lv_obj_t * obj, lv_obj_flag_t f)
{
    bool was_on_layout = lv_obj_is_layout_positioned(obj);
    // The reverse order of lv_obj_add_flag: the scrollbar area is marked while the object still
    // counts as scrollable, and the object itself only after it is shown again.
    if(f & LV_OBJ_FLAG_SCROLLABLE) lv_obj_scrollbar_invalidate(obj);
    obj->flags &= ~f;
    if(f & LV_OBJ_FLAG_HIDDEN) lv_obj_invalidate(obj);
    if(was_on_layout != lv_obj_is_layout_positioned(obj) || (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        if(obj->parent) lv_obj_mark_layout_as_dirty(obj->parent);
        lv_obj_mark_layout_as_dirty(obj);
    }
    if(f & (LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) {
        if(obj->parent) lv_event_send(obj->parent, LV_EVENT_CHILD_CHANGED, obj);
    }
}

void lv_obj_add_state(lv_obj_t * obj, lv_state_t state)
{
    lv_state_t new_state = (lv_state_t)(obj->state | state);
    // Stops here when no bit is new, so disabling a disabled object does not reset input devices
    // again.
    if(obj->state == new_state) return;
    set_state(obj, new_state);
    if(state & LV_STATE_DISABLED) {
        for(lv_indev_t * indev = lv_indev_get_next(nullptr); indev; indev = lv_indev_get_next(indev)) {
            // A device in the middle of pressing this object has to let go of it, as it is now
            // disabled.
            if(indev->proc.types.pointer.act_obj == obj) lv_indev_reset(indev, obj);
        }
    }
}

void lv_obj_clear_state(lv_obj_t * obj, lv_state_t state)
{
    set_state(obj, (lv_state_t)(obj->state & ~state));
}

// True only if all the given bits are set. With just SCROLL_CHAIN_HOR (0x100) set, asking for
// SCROLL_CHAIN (0x300) gives false here but true in lv_obj_has_flag_any.
bool lv_obj_has_flag(const lv_obj_t * obj, lv_obj_flag_t f)
{
    return (obj->flags & f) == f;
}

bool lv_obj_has_flag_any(const lv_obj_t * obj, lv_obj_flag_t f)
{
    return (obj->flags & f) != 0;
}

lv_state_t lv_obj_get_state(const lv_obj_t * obj)
{
    return obj->state;
}

bool lv_obj_has_state(const lv_obj_t * obj, lv_state_t state)
{
    return (obj->state & state) == state;
}

lv_group_t * lv_obj_get_group(const lv_obj_t * obj)
{
    return obj->spec_attr ? obj->spec_attr->group_p : nullptr;
}

// Does nothing if the attributes exist. When memory runs out spec_attr stays null, so callers must
// check it afterwards.
void lv_obj_allocate_spec_attr(lv_obj_t * obj)
{
    if(obj->spec_attr) return;
    obj->spec_attr = static_cast<_lv_obj_spec_attr_t *>(lv_mem_alloc_zeroed(sizeof(_lv_obj_spec_attr_t)));
    if(obj->spec_attr == nullptr) return;
    obj->spec_attr->scroll_dir = LV_DIR_ALL;
    obj->spec_attr->scrollbar_mode = LV_SCROLLBAR_MODE_AUTO;
}

// Matches the exact class only and accepts null; lv_obj_has_class also matches base classes but
// needs a real object.
bool lv_obj_check_type(const lv_obj_t * obj, const lv_obj_class_t * class_p)
{
    return obj != nullptr && obj->class_p == class_p;
}

bool lv_obj_has_class(const lv_obj_t * obj, const lv_obj_class_t * class_p)
{
    for(const lv_obj_class_t * c = obj->class_p; c; c = c->base_class) {
        if(c == class_p) return true;
    }
    return false;
}

const lv_obj_class_t * lv_obj_get_class(const lv_obj_t * obj)
{
    return obj->class_p;
}

// Searches the subtree depth first, comparing addresses only, so obj_to_find is never dereferenced
// and may point to a deleted object.
static bool obj_valid_child(const lv_obj_t * parent, const lv_obj_t * obj_to_find)
{
    uint32_t cnt = lv_obj_get_child_cnt(parent);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = parent->spec_attr->children[i];
        if(child == obj_to_find || obj_valid_child(child, obj_to_find)) return true;
    }
    return false;
}

// Looks for the pointer in the layers and screens of each display and in the trees below them. The
// cost grows with the number of objects.
bool lv_obj_is_valid(const lv_obj_t * obj)
{
    if(obj == nullptr) return false;
    for(lv_disp_t * d = lv_disp_get_next(nullptr); d; d = lv_disp_get_next(d)) {
        if(obj == d->top_layer || obj == d->sys_layer) return true;
        /* While a display is removed its layers go one by one. */
        if(d->top_layer && obj_valid_child(d->top_layer, obj)) return true;
        if(d->sys_layer && obj_valid_child(d->sys_layer, obj)) return true;
        for(uint32_t i = 0; i < d->screen_cnt; i++) {
            if(d->screens[i] == obj || obj_valid_child(d->screens[i], obj)) return true;
        }
    }
    return false;
}

} // extern "C"
