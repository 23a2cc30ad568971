/*
 * Keeps an object's scroll offset, moves its children along with it, at once or by animation, and
 * works out the scrollbar rectangles. The stored offset has the sign of the content's movement, so
 * it is negative once scrolled down, and the getters negate it. Both direct scrolls and animation
 * steps end in scroll_by_raw. lv_obj_scroll_by adds the begin and end events but checks no bounds;
 * lv_obj_scroll_by_bounded clamps first. Distances to the edges are measured from the children's
 * current coordinates, so the layout must be up to date before they are used.
 */
#include "lv_core_internal.h"
#include "misc/lv_anim.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Limits in milliseconds for anim_time_for, whatever the distance.
constexpr uint32_t kScrollAnimTimeMin = 200;
constexpr uint32_t kScrollAnimTimeMax = 400;

// Shortest scrollbar length, scaled by the display's density, so that very long content still
// leaves a bar that can be seen.
lv_coord_t scrollbar_min_size()
{
    return lv_dpx(10);
}

// Animation step; v is the absolute offset to reach, not a distance. With a stored offset of -30
// the getter gives 30, so v = -50 yields a move of -20. Since the move is worked out from the
// current position, skipped frames do not add up to an error. The function's address also
// identifies the horizontal animation in lv_anim_get and lv_anim_del.
void scroll_x_anim(void * obj, int32_t v)
{
    auto * o = static_cast<lv_obj_t *>(obj);
    lv_core::scroll_by_raw(o, v + lv_obj_get_scroll_x(o), 0);
}

void scroll_y_anim(void * obj, int32_t v)
{
    auto * o = static_cast<lv_obj_t *>(obj);
    lv_core::scroll_by_raw(o, 0, v + lv_obj_get_scroll_y(o));
}

// Sends the end event for an animation that ran to its end. It is not called for a deleted one,
// which is why lv_obj_scroll_by sends the event itself in that case.
void scroll_anim_ready_cb(lv_anim_t * a)
{
    lv_event_send(static_cast<lv_obj_t *>(a->var), LV_EVENT_SCROLL_END, nullptr);
}

// The speed is half the display's width per second, for vertical scrolls too. On a 480 pixel wide
// display that is 240 pixels a second: 60 pixels take 250 ms, while 10 pixels (41 ms) are raised
// to 200 and 480 pixels (2000 ms) are cut to 400. The sign of dist does not matter.
uint32_t anim_time_for(lv_obj_t * obj, lv_coord_t dist)
{
    lv_disp_t * d = lv_obj_get_disp(obj);
    uint32_t t = lv_anim_speed_to_time(static_cast<uint32_t>(lv_disp_get_hor_res(d)) >> 1, 0, dist);
    return std::clamp(t, kScrollAnimTimeMin, kScrollAnimTimeMax);
}

void start_scroll_anim(lv_obj_t * obj, lv_coord_t diff, bool hor)
{
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_ready_cb(&a, scroll_anim_ready_cb);
    lv_anim_set_time(&a, anim_time_for(obj, diff));
    lv_coord_t cur = hor ? lv_obj_get_scroll_x(obj) : lv_obj_get_scroll_y(obj);
    // Both ends use the sign of the stored offset. From scroll position 30, a diff of -20 animates
    // from -30 to -50, which leaves the position at 50.
    lv_anim_set_values(&a, -cur, -cur + diff);
    lv_anim_set_exec_cb(&a, hor ? scroll_x_anim : scroll_y_anim);
    lv_anim_set_path_cb(&a, lv_anim_path_ease_out);
    // Handlers receive the animation and may adjust it before it starts. Any result but OK means
    // the object was deleted by a handler, so neither it nor the animation may be used afterwards.
    if(lv_event_send(obj, LV_EVENT_SCROLL_BEGIN, &a) != LV_RES_OK) return;
    lv_anim_start(&a);
}

/* Scrolls the ancestors of child so that area (moved by the scroll already planned) gets in view. */
void scroll_area_into_view(const lv_area_t * area, lv_obj_t * child, lv_point_t * scroll_value,
                           lv_anim_enable_t anim_en)
{
    // One call deals with the direct parent of child alone; lv_obj_scroll_to_view_recursive
    // repeats it up the tree.
    lv_obj_t * parent = lv_obj_get_parent(child);
    if(parent == nullptr || !lv_obj_has_flag(parent, LV_OBJ_FLAG_SCROLLABLE)) return;

    lv_coord_t bw = lv_obj_get_style_border_width(parent, LV_PART_MAIN);
    lv_coord_t ptop = lv_obj_get_style_pad_top(parent, LV_PART_MAIN) + bw;
    lv_coord_t pbottom = lv_obj_get_style_pad_bottom(parent, LV_PART_MAIN) + bw;
    lv_coord_t pleft = lv_obj_get_style_pad_left(parent, LV_PART_MAIN) + bw;
    lv_coord_t pright = lv_obj_get_style_pad_right(parent, LV_PART_MAIN) + bw;

    lv_coord_t y_scroll = 0;
    lv_scroll_snap_t snap_y = lv_obj_get_scroll_snap_y(parent);
    if(snap_y == LV_SCROLL_SNAP_NONE) {
        // A positive top_diff means the area starts above the padded inside of the parent, a
        // positive bottom_diff that it ends below it. With the inside running from 10 to 189, an
        // area starting at -20 gives top_diff 30, and one ending at 220 gives bottom_diff 31. The
        // planned scroll is subtracted because the area will already have moved by it.
        lv_coord_t top_diff = parent->coords.y1 + ptop - area->y1 - scroll_value->y;
        lv_coord_t bottom_diff = -(parent->coords.y2 - pbottom - area->y2 - scroll_value->y);
        // An area sticking out at both ends is larger than the view; scrolling could not show it
        // whole, so it stays put.
        if(top_diff >= 0 && bottom_diff >= 0) y_scroll = 0;
        else if(top_diff > 0) {
            y_scroll = top_diff;
            // A move that would pass the end of the content is dropped entirely, not shortened.
            if(lv_obj_get_scroll_top(parent) - y_scroll < 0) y_scroll = 0;
        }
        else if(bottom_diff > 0) {
            y_scroll = -bottom_diff;
            if(lv_obj_get_scroll_bottom(parent) + y_scroll < 0) y_scroll = 0;
        }
    }
    else {
        // With snapping, the area is moved to the snap line even if it is already in view: start
        // to start, end to end, or middle to middle of the padded inside.
        lv_coord_t goal = 0, act = 0;
        switch(snap_y) {
            case LV_SCROLL_SNAP_START:
                goal = parent->coords.y1 + ptop;
                act = area->y1;
                break;
            case LV_SCROLL_SNAP_END:
                goal = parent->coords.y2 - pbottom;
                act = area->y2;
                break;
            default:
                goal = parent->coords.y1 + ptop + (lv_obj_get_height(parent) - ptop - pbottom) / 2;
                act = area->y1 + lv_area_get_height(area) / 2;
                break;
        }
        y_scroll = goal - act - scroll_value->y;
    }

    lv_coord_t x_scroll = 0;
    lv_scroll_snap_t snap_x = lv_obj_get_scroll_snap_x(parent);
    if(snap_x == LV_SCROLL_SNAP_NONE) {
        // Same reasoning as for the vertical axis, with left and right in place of top and bottom.
        lv_coord_t left_diff = parent->coords.x1 + pleft - area->x1 - scroll_value->x;
        lv_coord_t right_diff = -(parent->coords.x2 - pright - area->x2 - scroll_value->x);
        if(left_diff >= 0 && right_diff >= 0) x_scroll = 0;
        else if(left_diff > 0) {
            x_scroll = left_diff;
            if(lv_obj_get_scroll_left(parent) - x_scroll < 0) x_scroll = 0;
        }
        else if(right_diff > 0) {
            x_scroll = -right_diff;
            if(lv_obj_get_scroll_right(parent) + x_scroll < 0) x_scroll = 0;
        }
    }
    else {
        lv_coord_t goal = 0, act = 0;
        switch(snap_x) {
            case LV_SCROLL_SNAP_START:
                goal = parent->coords.x1 + pleft;
                act = area->x1;
                break;
            case LV_SCROLL_SNAP_END:
                goal = parent->coords.x2 - pright;
                act = area->x2;
                break;
            default:
                goal = parent->coords.x1 + pleft + (lv_obj_get_width(parent) - pleft - pright) / 2;
                act = area->x1 + lv_area_get_width(area) / 2;
                break;
        }
        x_scroll = goal - act - scroll_value->x;
    }

    lv_dir_t dir = lv_obj_get_scroll_dir(parent);
    // One vertical bit in the scroll direction is enough to keep the vertical move; the horizontal
    // test works alike.
    if((dir & LV_DIR_VER) == 0) y_scroll = 0;
    if((dir & LV_DIR_HOR) == 0) x_scroll = 0;

    // An animated scroll has not moved the coordinates yet, so outer ancestors must be told of it
    // through scroll_value. A direct scroll has already updated the area by the time the next
    // ancestor is handled, and adding it here would count it twice.
    scroll_value->x += (anim_en == LV_ANIM_OFF ? 0 : x_scroll);
    scroll_value->y += (anim_en == LV_ANIM_OFF ? 0 : y_scroll);
    lv_obj_scroll_by(parent, x_scroll, y_scroll, anim_en);
}

} // namespace

namespace lv_core {

// Moves the content by x and y without bounds and without begin or end events. Callers must stop
// using obj when the result is not OK. If the attributes cannot be allocated, nothing moves and
// the result is still OK.
lv_res_t scroll_by_raw(lv_obj_t * obj, lv_coord_t x, lv_coord_t y)
{
    if(x == 0 && y == 0) return LV_RES_OK;
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return LV_RES_OK;
    obj->spec_attr->scroll.x += x;
    obj->spec_attr->scroll.y += y;
    // The offset is updated first, so handlers of the scroll event see position and children in
    // agreement. The last argument keeps floating children in place.
    lv_obj_move_children_by(obj, x, y, true);
    lv_res_t res = lv_event_send(obj, LV_EVENT_SCROLL, nullptr);
    // A handler may have deleted the object, so it must not be invalidated after a failed event.
    if(res != LV_RES_OK) return res;
    lv_obj_invalidate(obj);
    return LV_RES_OK;
}

} // namespace lv_core

extern "C" {

// Optional attributes are allocated on first use; if that fails the call has no effect. An
// unchanged mode skips the redraw. The direction and snap setters below store their value without
// a redraw.
void lv_obj_set_scrollbar_mode(lv_obj_t * obj, lv_scrollbar_mode_t mode)
{
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return;
    if(obj->spec_attr->scrollbar_mode == mode) return;
    obj->spec_attr->scrollbar_mode = mode;
    lv_obj_invalidate(obj);
}

void lv_obj_set_scroll_dir(lv_obj_t * obj, lv_dir_t dir)
{
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return;
    obj->spec_attr->scroll_dir = dir;
}

void lv_obj_set_scroll_snap_x(lv_obj_t * obj, lv_scroll_snap_t align)
{
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return;
    obj->spec_attr->scroll_snap_x = align;
}

void lv_obj_set_scroll_snap_y(lv_obj_t * obj, lv_scroll_snap_t align)
{
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return;
    obj->spec_attr->scroll_snap_y = align;
}

// An object without allocated attributes reports the defaults: automatic scrollbars here, and in
// the getters below both axes scrollable, no snapping and position 0.
lv_scrollbar_mode_t lv_obj_get_scrollbar_mode(const lv_obj_t * obj)
{
    return obj->spec_attr ? static_cast<lv_scrollbar_mode_t>(obj->spec_attr->scrollbar_mode)
                          : static_cast<lv_scrollbar_mode_t>(LV_SCROLLBAR_MODE_AUTO);
}

lv_dir_t lv_obj_get_scroll_dir(const lv_obj_t * obj)
{
    return obj->spec_attr ? static_cast<lv_dir_t>(obj->spec_attr->scroll_dir) : static_cast<lv_dir_t>(LV_DIR_ALL);
}

lv_scroll_snap_t lv_obj_get_scroll_snap_x(const lv_obj_t * obj)
{
    return obj->spec_attr ? static_cast<lv_scroll_snap_t>(obj->spec_attr->scroll_snap_x)
                          : static_cast<lv_scroll_snap_t>(LV_SCROLL_SNAP_NONE);
}

lv_scroll_snap_t lv_obj_get_scroll_snap_y(const lv_obj_t * obj)
{
    return obj->spec_attr ? static_cast<lv_scroll_snap_t>(obj->spec_attr->scroll_snap_y)
                          : static_cast<lv_scroll_snap_t>(LV_SCROLL_SNAP_NONE);
}

// Negates the stored offset, so content moved 40 pixels to the left reports 40.
lv_coord_t lv_obj_get_scroll_x(const lv_obj_t * obj)
{
    return obj->spec_attr ? -obj->spec_attr->scroll.x : 0;
}

lv_coord_t lv_obj_get_scroll_y(const lv_obj_t * obj)
{
    return obj->spec_attr ? -obj->spec_attr->scroll.y : 0;
}

// The content hidden above the view equals the scroll position. It is negative while the content
// is pulled down past its top.
lv_coord_t lv_obj_get_scroll_top(lv_obj_t * obj)
{
    return lv_obj_get_scroll_y(obj);
}

lv_coord_t lv_obj_get_scroll_left(lv_obj_t * obj)
{
    return lv_obj_get_scroll_x(obj);
}

// How far content reaches below the padded inside: the larger of what the lowest child and the
// object's own content need. With the object ending at 99, a bottom padding of 10, no border and a
// child ending at 149, the children give 149 - 89 = 60. A negative result means there is empty
// space below the content.
lv_coord_t lv_obj_get_scroll_bottom(lv_obj_t * obj)
{
    // Marks that no child counts. It skips the subtraction below, so the object's own size decides
    // in the final maximum.
    lv_coord_t child_res = LV_COORD_MIN;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        // Floating children do not move with the content, so they cannot extend the scroll range.
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        child_res = std::max(child_res, child->coords.y2);
    }
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_coord_t pad_top = lv_obj_get_style_pad_top(obj, LV_PART_MAIN);
    lv_coord_t pad_bottom = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN);
    if(child_res != LV_COORD_MIN) child_res -= (obj->coords.y2 - pad_bottom - bw);

    lv_coord_t self_h = lv_obj_get_self_height(obj);
    self_h -= (lv_obj_get_height(obj) - pad_top - pad_bottom - 2 * bw);
    // Child coordinates already include the scroll, the object's own size does not, so the
    // position is taken off here. Own content of 300 in an inside of 80, scrolled by 50, leaves
    // 300 - 80 - 50 = 170.
    self_h -= lv_obj_get_scroll_y(obj);
    return std::max(child_res, self_h);
}

// The horizontal counterpart of lv_obj_get_scroll_bottom, using right edges and widths.
lv_coord_t lv_obj_get_scroll_right(lv_obj_t * obj)
{
    lv_coord_t child_res = LV_COORD_MIN;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        child_res = std::max(child_res, child->coords.x2);
    }
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_coord_t pad_left = lv_obj_get_style_pad_left(obj, LV_PART_MAIN);
    lv_coord_t pad_right = lv_obj_get_style_pad_right(obj, LV_PART_MAIN);
    if(child_res != LV_COORD_MIN) child_res -= (obj->coords.x2 - pad_right - bw);

    lv_coord_t self_w = lv_obj_get_self_width(obj);
    self_w -= (lv_obj_get_width(obj) - pad_left - pad_right - 2 * bw);
    self_w -= lv_obj_get_scroll_x(obj);
    return std::max(child_res, self_w);
}

// Gives the position where scrolling will come to rest. A running animation's end value has the
// stored offset's sign, so it is negated; an axis without an animation reports its current
// position.
void lv_obj_get_scroll_end(lv_obj_t * obj, lv_point_t * end)
{
    lv_anim_t * a = lv_anim_get(obj, scroll_x_anim);
    end->x = a ? -a->end_value : lv_obj_get_scroll_x(obj);
    a = lv_anim_get(obj, scroll_y_anim);
    end->y = a ? -a->end_value : lv_obj_get_scroll_y(obj);
}

// Scrolls by a distance without checking bounds. Animated scrolls use one animation per axis, so a
// diagonal one sends the begin and end events once for each axis. A direct scroll sends them once
// around the move.
void lv_obj_scroll_by(lv_obj_t * obj, lv_coord_t dx, lv_coord_t dy, lv_anim_enable_t anim_en)
{
    if(dx == 0 && dy == 0) return;
    if(anim_en == LV_ANIM_ON) {
        if(dx) start_scroll_anim(obj, dx, true);
        if(dy) start_scroll_anim(obj, dy, false);
        return;
    }
    /* A direct scroll replaces a running animated one. */
    bool y_del = lv_anim_del(obj, scroll_y_anim);
    bool x_del = lv_anim_del(obj, scroll_x_anim);
    // The deleted animation had sent its begin event and can no longer send its end, so the pair
    // is closed here before the new one opens.
    if(x_del || y_del) lv_event_send(obj, LV_EVENT_SCROLL_END, nullptr);
    if(lv_event_send(obj, LV_EVENT_SCROLL_BEGIN, nullptr) != LV_RES_OK) return;
    // After a failed event the object is gone, so no end event may be sent to it.
    if(lv_core::scroll_by_raw(obj, dx, dy) != LV_RES_OK) return;
    lv_event_send(obj, LV_EVENT_SCROLL_END, nullptr);
}

void lv_obj_scroll_by_bounded(lv_obj_t * obj, lv_coord_t dx, lv_coord_t dy, lv_anim_enable_t anim_en)
{
    if(dx == 0 && dy == 0) return;
    // The right and bottom distances come from child coordinates, which may be stale until the
    // layout is updated.
    lv_obj_update_layout(obj);
    lv_coord_t x = lv_obj_get_scroll_x(obj);
    lv_coord_t y = lv_obj_get_scroll_y(obj);
    /* In scroll-x terms the valid range is [0, x + right]; dx moves the content, so the scroll by -dx. */
    lv_coord_t max_x = std::max(0, x + lv_obj_get_scroll_right(obj));
    lv_coord_t max_y = std::max(0, y + lv_obj_get_scroll_bottom(obj));
    // From position 30 with 50 hidden on the right, max_x is 80. A dx of -70 asks for 100, is
    // clamped to 80, and 30 - 80 = -50 is passed on. Where the content fits the view, max_x is 0.
    // An axis whose delta is zero is clamped as well, so a position outside the range is pulled
    // back.
    lv_coord_t tx = std::clamp<lv_coord_t>(x - dx, 0, max_x);
    lv_coord_t ty = std::clamp<lv_coord_t>(y - dy, 0, max_y);
    lv_obj_scroll_by(obj, x - tx, y - ty, anim_en);
}

void lv_obj_scroll_to(lv_obj_t * obj, lv_coord_t x, lv_coord_t y, lv_anim_enable_t anim_en)
{
    lv_obj_scroll_to_x(obj, x, anim_en);
    lv_obj_scroll_to_y(obj, y, anim_en);
}

void lv_obj_scroll_to_x(lv_obj_t * obj, lv_coord_t x, lv_anim_enable_t anim_en)
{
    // Deleted first, because a target equal to the current position returns early from the bounded
    // scroll, and the old animation would otherwise carry on to its own target.
    lv_anim_del(obj, scroll_x_anim);
    // The difference is turned round since a positive distance moves the content right: going from
    // 30 to 100 passes -70.
    lv_obj_scroll_by_bounded(obj, lv_obj_get_scroll_x(obj) - x, 0, anim_en);
}

void lv_obj_scroll_to_y(lv_obj_t * obj, lv_coord_t y, lv_anim_enable_t anim_en)
{
    lv_anim_del(obj, scroll_y_anim);
    lv_obj_scroll_by_bounded(obj, 0, lv_obj_get_scroll_y(obj) - y, anim_en);
}

// Brings the object into view in its direct parent; ancestors further up are not scrolled.
void lv_obj_scroll_to_view(lv_obj_t * obj, lv_anim_enable_t anim_en)
{
    lv_obj_update_layout(obj);
    lv_point_t p = {0, 0};
    scroll_area_into_view(&obj->coords, obj, &p, anim_en);
}

void lv_obj_scroll_to_view_recursive(lv_obj_t * obj, lv_anim_enable_t anim_en)
{
    lv_obj_update_layout(obj);
    lv_point_t p = {0, 0};
    lv_obj_t * child = obj;
    while(child) {
        // The area stays that of obj while child climbs, and p carries the animated moves planned
        // so far to the next ancestor. At the root the call finds no parent and does nothing.
        scroll_area_into_view(&obj->coords, child, &p, anim_en);
        child = lv_obj_get_parent(child);
    }
}

// True while an input device is scrolling the object or a scroll animation of either axis exists.
bool lv_obj_is_scrolling(const lv_obj_t * obj)
{
    for(lv_indev_t * indev = lv_indev_get_next(nullptr); indev; indev = lv_indev_get_next(indev)) {
        if(lv_indev_get_scroll_obj(indev) == obj) return true;
    }
    return lv_anim_get(const_cast<lv_obj_t *>(obj), scroll_x_anim) ||
           lv_anim_get(const_cast<lv_obj_t *>(obj), scroll_y_anim);
}

// Moves the content onto its snap points. The layout comes first because the snap distance depends
// on where the children are.
void lv_obj_update_snap(lv_obj_t * obj, lv_anim_enable_t anim_en)
{
    lv_obj_update_layout(obj);
    lv_point_t p;
    lv_core::indev_scroll_get_snap_dist(obj, &p);
    lv_obj_scroll_by(obj, p.x, p.y, anim_en);
}

void lv_obj_get_scrollbar_area(lv_obj_t * obj, lv_area_t * hor_area, lv_area_t * ver_area)
{
    // An inverted rectangle has size 0 and stands for no bar; every early return below leaves it
    // for the callers to test.
    lv_area_set(hor_area, 0, 0, -1, -1);
    lv_area_set(ver_area, 0, 0, -1, -1);
    if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLLABLE)) return;
    lv_scrollbar_mode_t sm = lv_obj_get_scrollbar_mode(obj);
    if(sm == LV_SCROLLBAR_MODE_OFF) return;

    lv_indev_t * indev = nullptr;
    // In active mode a bar shows just while an input device scrolls this object. Past this block
    // indev is set whenever the mode is active, which the direction tests below depend on.
    if(sm == LV_SCROLLBAR_MODE_ACTIVE) {
        for(indev = lv_indev_get_next(nullptr); indev; indev = lv_indev_get_next(indev)) {
            if(lv_indev_get_scroll_obj(indev) == obj) break;
        }
        if(indev == nullptr) return;
    }

    lv_coord_t st = lv_obj_get_scroll_top(obj);
    lv_coord_t sb = lv_obj_get_scroll_bottom(obj);
    lv_coord_t sl = lv_obj_get_scroll_left(obj);
    lv_coord_t sr = lv_obj_get_scroll_right(obj);
    lv_dir_t dir = lv_obj_get_scroll_dir(obj);

    bool ver_draw =
        (dir & LV_DIR_VER) && (sm == LV_SCROLLBAR_MODE_ON || (sm == LV_SCROLLBAR_MODE_AUTO && (st > 0 || sb > 0)) ||
                               (sm == LV_SCROLLBAR_MODE_ACTIVE && lv_indev_get_scroll_dir(indev) == LV_DIR_VER));
    bool hor_draw =
        (dir & LV_DIR_HOR) && (sm == LV_SCROLLBAR_MODE_ON || (sm == LV_SCROLLBAR_MODE_AUTO && (sl > 0 || sr > 0)) ||
                               (sm == LV_SCROLLBAR_MODE_ACTIVE && lv_indev_get_scroll_dir(indev) == LV_DIR_HOR));
    if(!hor_draw && !ver_draw) return;
    if(lv_obj_get_style_bg_opa(obj, LV_PART_SCROLLBAR) < LV_OPA_MIN &&
       lv_obj_get_style_border_opa(obj, LV_PART_SCROLLBAR) < LV_OPA_MIN)
        return;

    lv_coord_t top_space = lv_obj_get_style_pad_top(obj, LV_PART_SCROLLBAR);
    lv_coord_t bottom_space = lv_obj_get_style_pad_bottom(obj, LV_PART_SCROLLBAR);
    lv_coord_t left_space = lv_obj_get_style_pad_left(obj, LV_PART_SCROLLBAR);
    lv_coord_t right_space = lv_obj_get_style_pad_right(obj, LV_PART_SCROLLBAR);
    lv_coord_t thickness = lv_obj_get_style_width(obj, LV_PART_SCROLLBAR);
    lv_coord_t obj_h = lv_obj_get_height(obj);
    lv_coord_t obj_w = lv_obj_get_width(obj);
    // When both bars show, each track gives up the other's thickness so that they do not meet in
    // the corner.
    lv_coord_t ver_req_space = ver_draw ? thickness : 0;
    lv_coord_t hor_req_space = hor_draw ? thickness : 0;
    lv_coord_t min_size = scrollbar_min_size();

    // The full content height: the visible part plus what is hidden above and below.
    int32_t content_h = obj_h + st + sb;
    if(ver_draw && content_h > 0) {
        ver_area->y1 = obj->coords.y1;
        ver_area->y2 = obj->coords.y2;
        ver_area->x2 = obj->coords.x2 - right_space;
        ver_area->x1 = ver_area->x2 - thickness + 1;
        int32_t track = obj_h - top_space - bottom_space - hor_req_space;
        // The bar is to its track as the view is to the content. With a view and track of 200, 100
        // hidden above and 300 below, the content is 600 and the bar 200 * 200 / 600 = 66 long.
        int32_t sb_h = std::max<int32_t>(static_cast<int32_t>(int64_t{track} * obj_h / content_h), min_size);
        int32_t rem = track - sb_h;
        int32_t scroll_h = content_h - obj_h;
        // Everything fits, which can happen when the bar is set to be on permanently; it then
        // fills its track.
        if(scroll_h <= 0) {
            ver_area->y1 = obj->coords.y1 + top_space;
            ver_area->y2 = obj->coords.y2 - bottom_space - hor_req_space - 1;
        }
        else {
            /* Content millions of pixels high (a large text) overflows 32 bits in the product. */
            int32_t sb_y = rem - static_cast<int32_t>(int64_t{rem} * sb / scroll_h);
            // Continuing the example, rem is 134 and sb_y is 134 - 134 * 300 / 400 = 34. With
            // nothing left below, sb_y equals rem and the bar sits at the end of its track.
            ver_area->y1 = obj->coords.y1 + sb_y + top_space;
            ver_area->y2 = ver_area->y1 + sb_h - 1;
            // Content pulled past its top puts the bar above the track. Cutting it there makes it
            // shrink: 40 pixels too far in the example gives sb_y = -13, and a bar of 66 is left
            // with 53. min_size keeps it from vanishing, and the next check does the same at the
            // bottom.
            if(ver_area->y1 < obj->coords.y1 + top_space) {
                ver_area->y1 = obj->coords.y1 + top_space;
                if(ver_area->y1 + min_size > ver_area->y2) ver_area->y2 = ver_area->y1 + min_size;
            }
            if(ver_area->y2 > obj->coords.y2 - hor_req_space - bottom_space) {
                ver_area->y2 = obj->coords.y2 - hor_req_space - bottom_space;
                if(ver_area->y2 - min_size < ver_area->y1) ver_area->y1 = ver_area->y2 - min_size;
            }
        }
    }

    // The horizontal bar follows the same steps with widths; its offset is worked out from the
    // distance hidden on the right.
    int32_t content_w = obj_w + sl + sr;
    if(hor_draw && content_w > 0) {
        hor_area->y2 = obj->coords.y2 - bottom_space;
        hor_area->y1 = hor_area->y2 - thickness + 1;
        hor_area->x1 = obj->coords.x1;
        hor_area->x2 = obj->coords.x2;
        int32_t track = obj_w - left_space - right_space - ver_req_space;
        int32_t sb_w = std::max<int32_t>(static_cast<int32_t>(int64_t{track} * obj_w / content_w), min_size);
        int32_t rem = track - sb_w;
        int32_t scroll_w = content_w - obj_w;
        if(scroll_w <= 0) {
            hor_area->x1 = obj->coords.x1 + left_space;
            hor_area->x2 = obj->coords.x2 - right_space - ver_req_space - 1;
        }
        else {
            int32_t sb_x = rem - static_cast<int32_t>(int64_t{rem} * sr / scroll_w);
            hor_area->x1 = obj->coords.x1 + sb_x + left_space;
            hor_area->x2 = hor_area->x1 + sb_w - 1;
            if(hor_area->x1 < obj->coords.x1 + left_space) {
                hor_area->x1 = obj->coords.x1 + left_space;
                if(hor_area->x1 + min_size > hor_area->x2) hor_area->x2 = hor_area->x1 + min_size;
            }
            // Content pulled past its right end shortens the bar from the far side, again down to
            // min_size.
            if(hor_area->x2 > obj->coords.x2 - ver_req_space - right_space) {
                hor_area->x2 = obj->coords.x2 - ver_req_space - right_space;
                if(hor_area->x2 - min_size < hor_area->x1) hor_area->x1 = hor_area->x2 - min_size;
            }
        }
    }
}

// Marks the bars at their present position for redraw. To clear a bar that is about to move or
// disappear, this has to be called before the change as well as after it.
void lv_obj_scrollbar_invalidate(lv_obj_t * obj)
{
    lv_area_t hor, ver;
    lv_obj_get_scrollbar_area(obj, &hor, &ver);
    if(lv_area_get_size(&hor) > 0 && hor.x2 >= hor.x1) lv_obj_invalidate_area(obj, &hor);
    if(lv_area_get_size(&ver) > 0 && ver.x2 >= ver.x1) lv_obj_invalidate_area(obj, &ver);
}

void lv_obj_readjust_scroll(lv_obj_t * obj, lv_anim_enable_t anim_en)
{
    /* Content that shrank may leave the view scrolled past its end: pull it back. */
    if(lv_obj_get_scroll_snap_y(obj) == LV_SCROLL_SNAP_NONE) {
        lv_coord_t st = lv_obj_get_scroll_top(obj);
        lv_coord_t sb = lv_obj_get_scroll_bottom(obj);
        // The pull is limited by what is hidden above, so it cannot overshoot the top: 50 above
        // and -20 below moves by 20, while 10 above and -20 below moves by 10. Snapped axes are
        // left out, as their resting position is set by the snap points.
        if(sb < 0 && st > 0) lv_obj_scroll_by(obj, 0, std::min<lv_coord_t>(st, -sb), anim_en);
    }
    if(lv_obj_get_scroll_snap_x(obj) == LV_SCROLL_SNAP_NONE) {
        lv_coord_t sl = lv_obj_get_scroll_left(obj);
        lv_coord_t sr = lv_obj_get_scroll_right(obj);
        if(sr < 0 && sl > 0) lv_obj_scroll_by(obj, std::min<lv_coord_t>(sl, -sr), 0, anim_en);
    }
}

} // extern "C"
