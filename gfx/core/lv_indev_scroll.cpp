/*
 * Turns pointer movement into scrolling, first while the finger drags and then while the content
 * coasts. indev_scroll_handler adds up movement until the pressed object or one of its ancestors
 * qualifies, then applies the steps to it; indev_scroll_throw_handler carries on from the throw
 * vector and finally clears the scroll state. Both keep that state in proc->types.pointer. The
 * snap search serves the drag limits, the throw and indev_scroll_get_snap_dist alike. Event
 * handlers may reset the device, so reset_query is tested after sending before proc is written
 * again.
 */
#include "lv_core_internal.h"

#include <cstdlib>

namespace {

// Divisor for steps taken past an end. Half of it is added first so that the result is rounded: 6
// becomes 8 / 4 = 2, while 1 becomes 3 / 4 = 0.
constexpr lv_coord_t kElasticSlowness = 4;

/* Child of the scrolled object that contains the pressed object: the one snapping acts on. */
lv_obj_t * scroll_child_of(lv_obj_t * scroll_obj, lv_obj_t * act)
{
    while(act && act->parent != scroll_obj) act = act->parent;
    // Null when act is scroll_obj itself or lies outside it, because the walk then runs past the
    // root.
    return act;
}

// Adjusts one step for the ends of the content. scroll_start and scroll_end are the distances left
// towards each end, and a negative one means the view is already past it. Elastic objects are
// slowed there, others are stopped at the end. A positive diff uses up scroll_start, a negative
// one scroll_end.
lv_coord_t elastic_diff(_lv_indev_proc_t * proc, lv_obj_t * scroll_obj, lv_coord_t diff, lv_coord_t scroll_start,
                        lv_coord_t scroll_end, lv_dir_t dir)
{
    if(lv_obj_has_flag(scroll_obj, LV_OBJ_FLAG_SCROLL_ELASTIC)) {
        lv_scroll_snap_t snap =
            dir == LV_DIR_HOR ? lv_obj_get_scroll_snap_x(scroll_obj) : lv_obj_get_scroll_snap_y(scroll_obj);
        // A press on the object's own background leaves act null and gets the plain elastic
        // slowdown.
        lv_obj_t * act = scroll_child_of(scroll_obj, proc->types.pointer.act_obj);
        lv_coord_t snap_point = 0;
        lv_coord_t act_point = 0;
        if(act && snap != LV_SCROLL_SNAP_NONE) {
            lv_coord_t bw = lv_obj_get_style_border_width(scroll_obj, LV_PART_MAIN);
            if(dir == LV_DIR_HOR) {
                lv_coord_t pl = lv_obj_get_style_pad_left(scroll_obj, LV_PART_MAIN) + bw;
                lv_coord_t pr = lv_obj_get_style_pad_right(scroll_obj, LV_PART_MAIN) + bw;
                switch(snap) {
                    case LV_SCROLL_SNAP_CENTER:
                        // Middle of the content box in absolute coordinates: x1 10, width 200, pl
                        // 20 and pr 40 give 20 + 140 / 2 + 10 = 100.
                        snap_point =
                            (lv_coord_t)(pl + (lv_obj_get_width(scroll_obj) - pl - pr) / 2 + scroll_obj->coords.x1);
                        act_point = (lv_coord_t)(lv_area_get_width(&act->coords) / 2 + act->coords.x1);
                        break;
                    case LV_SCROLL_SNAP_START:
                        snap_point = (lv_coord_t)(scroll_obj->coords.x1 + pl);
                        act_point = act->coords.x1;
                        break;
                    default:
                        snap_point = (lv_coord_t)(scroll_obj->coords.x2 - pr);
                        act_point = act->coords.x2;
                        break;
                }
            }
            else {
                lv_coord_t pt = lv_obj_get_style_pad_top(scroll_obj, LV_PART_MAIN) + bw;
                lv_coord_t pb = lv_obj_get_style_pad_bottom(scroll_obj, LV_PART_MAIN) + bw;
                switch(snap) {
                    case LV_SCROLL_SNAP_CENTER:
                        snap_point =
                            (lv_coord_t)(pt + (lv_obj_get_height(scroll_obj) - pt - pb) / 2 + scroll_obj->coords.y1);
                        act_point = (lv_coord_t)(lv_area_get_height(&act->coords) / 2 + act->coords.y1);
                        break;
                    case LV_SCROLL_SNAP_START:
                        snap_point = (lv_coord_t)(scroll_obj->coords.y1 + pt);
                        act_point = act->coords.y1;
                        break;
                    default:
                        snap_point = (lv_coord_t)(scroll_obj->coords.y2 - pb);
                        act_point = act->coords.y2;
                        break;
                }
            }
        }
        /* Past an end the content follows the finger at a quarter of its speed. */
        if(scroll_end < 0) {
            // While the pressed child is still beyond the snap line, the movement is needed to
            // bring it there, so it passes at full speed although the content end has been
            // crossed.
            if(snap != LV_SCROLL_SNAP_NONE && act && act_point > snap_point) return diff;
            if(diff < 0) diff = (lv_coord_t)(diff - kElasticSlowness / 2);
            if(diff > 0) diff = (lv_coord_t)(diff + kElasticSlowness / 2);
            return (lv_coord_t)(diff / kElasticSlowness);
        }
        if(scroll_start < 0) {
            if(snap != LV_SCROLL_SNAP_NONE && act && act_point < snap_point) return diff;
            if(diff < 0) diff = (lv_coord_t)(diff - kElasticSlowness / 2);
            if(diff > 0) diff = (lv_coord_t)(diff + kElasticSlowness / 2);
            return (lv_coord_t)(diff / kElasticSlowness);
        }
    }
    else {
        // Cut the step to the distance left: scroll_end 20 and diff -30 give -20. The start is
        // checked last and wins when both apply: scroll_end -50 and scroll_start 0 turn the step
        // into 50 and then into 0.
        if(scroll_end + diff < 0) diff = (lv_coord_t)-scroll_end;
        if(scroll_start - diff < 0) diff = scroll_start;
    }
    // An elastic step that begins inside the content comes through whole even if it crosses an
    // end; the slowdown starts with the next step.
    return diff;
}

lv_coord_t find_snap_point_x(const lv_obj_t * obj, lv_coord_t min, lv_coord_t max, lv_coord_t ofs);
lv_coord_t find_snap_point_y(const lv_obj_t * obj, lv_coord_t min, lv_coord_t max, lv_coord_t ofs);

/* With LV_OBJ_FLAG_SCROLL_ONE a drag may only reach the previous or next snap point. */
void init_scroll_limits(_lv_indev_proc_t * proc)
{
    lv_obj_t * obj = proc->types.pointer.scroll_obj;
    lv_area_t & area = proc->types.pointer.scroll_area;
    // The full range makes scroll_limit_diff leave steps alone when SCROLL_ONE is off or an axis
    // has no snapping.
    lv_area_set(&area, LV_COORD_MIN, LV_COORD_MIN, LV_COORD_MAX, LV_COORD_MAX);
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_ONE)) {
        switch(lv_obj_get_scroll_snap_y(obj)) {
            case LV_SCROLL_SNAP_START:
                // The bounds cross over: a child further down is reached by moving the content up,
                // so the search below the edge gives the negative bound y1 and the one above it
                // the positive y2. Without padding or border, an object at 0 with children at
                // -100, 0 and 100 gets the limits -100 and 100. The offsets of 1 keep a child
                // exactly on the edge out of both searches.
                area.y1 = find_snap_point_y(obj, (lv_coord_t)(obj->coords.y1 + 1), LV_COORD_MAX, 0);
                area.y2 = find_snap_point_y(obj, LV_COORD_MIN, (lv_coord_t)(obj->coords.y1 - 1), 0);
                break;
            case LV_SCROLL_SNAP_END:
                area.y1 = find_snap_point_y(obj, obj->coords.y2, LV_COORD_MAX, 0);
                area.y2 = find_snap_point_y(obj, LV_COORD_MIN, obj->coords.y2, 0);
                break;
            case LV_SCROLL_SNAP_CENTER: {
                lv_coord_t mid = (lv_coord_t)(obj->coords.y1 + lv_area_get_height(&obj->coords) / 2);
                area.y1 = find_snap_point_y(obj, (lv_coord_t)(mid + 1), LV_COORD_MAX, 0);
                area.y2 = find_snap_point_y(obj, LV_COORD_MIN, (lv_coord_t)(mid - 1), 0);
                break;
            }
            default:
                break;
        }
        switch(lv_obj_get_scroll_snap_x(obj)) {
            case LV_SCROLL_SNAP_START:
                area.x1 = find_snap_point_x(obj, (lv_coord_t)(obj->coords.x1 + 1), LV_COORD_MAX, 0);
                area.x2 = find_snap_point_x(obj, LV_COORD_MIN, (lv_coord_t)(obj->coords.x1 - 1), 0);
                break;
            case LV_SCROLL_SNAP_END:
                area.x1 = find_snap_point_x(obj, obj->coords.x2, LV_COORD_MAX, 0);
                area.x2 = find_snap_point_x(obj, LV_COORD_MIN, obj->coords.x2, 0);
                break;
            case LV_SCROLL_SNAP_CENTER: {
                lv_coord_t mid = (lv_coord_t)(obj->coords.x1 + lv_area_get_width(&obj->coords) / 2);
                area.x1 = find_snap_point_x(obj, (lv_coord_t)(mid + 1), LV_COORD_MAX, 0);
                area.x2 = find_snap_point_x(obj, LV_COORD_MIN, (lv_coord_t)(mid - 1), 0);
                break;
            }
            default:
                break;
        }
    }
    /* At an end there is no neighbour: allow the drag, the snap brings it back. */
    if(area.x1 == 0) area.x1 = LV_COORD_MIN;
    // Zero is also the answer for no child found; kept as a bound it would block that direction
    // entirely.
    if(area.x2 == 0) area.x2 = LV_COORD_MAX;
    if(area.y1 == 0) area.y1 = LV_COORD_MIN;
    if(area.y2 == 0) area.y2 = LV_COORD_MAX;
}

// Clamps a step so that scroll_sum stays inside scroll_area. With y1 -100, a sum of -80 and a step
// of -30, the step becomes -20. A null pointer skips its axis, which lets the throw code limit one
// axis only.
void scroll_limit_diff(_lv_indev_proc_t * proc, lv_coord_t * diff_x, lv_coord_t * diff_y)
{
    const lv_area_t & area = proc->types.pointer.scroll_area;
    const lv_point_t & sum = proc->types.pointer.scroll_sum;
    if(diff_x && *diff_x) {
        if(sum.x + *diff_x < area.x1) *diff_x = (lv_coord_t)(area.x1 - sum.x);
        if(sum.x + *diff_x > area.x2) *diff_x = (lv_coord_t)(area.x2 - sum.x);
    }
    if(diff_y && *diff_y) {
        if(sum.y + *diff_y < area.y1) *diff_y = (lv_coord_t)(area.y1 - sum.y);
        if(sum.y + *diff_y > area.y2) *diff_y = (lv_coord_t)(area.y2 - sum.y);
    }
}

// Walks from the pressed object up through its parents. An object with room left in the direction
// of movement ends the search; one already at its end is only remembered, and a match further out
// replaces it. With a limit of 10 and sum.y 12, an inner list with st 0 and sb 50 is remembered,
// then a parent with st 30 is chosen instead, provided the list chains vertically.
lv_obj_t * find_scroll_obj(_lv_indev_proc_t * proc)
{
    lv_obj_t * candidate = nullptr;
    lv_dir_t dir_candidate = LV_DIR_NONE;
    lv_indev_t * indev = lv_indev_get_act();
    lv_coord_t limit = indev->driver->scroll_limit;
    lv_point_t sum = proc->types.pointer.scroll_sum;

    // Only one axis is considered in a search; a tie such as 5 and 5 goes to vertical.
    bool hor_en = std::abs(sum.x) > std::abs(sum.y);
    bool ver_en = !hor_en;

    lv_obj_t * obj = proc->types.pointer.act_obj;
    while(obj) {
        if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLLABLE)) {
            if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN_HOR) && hor_en) break;
            if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN_VER) && ver_en) break;
            obj = lv_obj_get_parent(obj);
            continue;
        }
        bool up_en = ver_en, down_en = ver_en, left_en = hor_en, right_en = hor_en;
        lv_dir_t dir = lv_obj_get_scroll_dir(obj);
        // The direction names the side that comes into view: moving the pointer down, a positive
        // sum.y, reveals the top and so needs LV_DIR_TOP.
        if((dir & LV_DIR_LEFT) == 0) left_en = false;
        if((dir & LV_DIR_RIGHT) == 0) right_en = false;
        if((dir & LV_DIR_TOP) == 0) up_en = false;
        if((dir & LV_DIR_BOTTOM) == 0) down_en = false;

        lv_coord_t st = lv_obj_get_scroll_top(obj);
        lv_coord_t sb = lv_obj_get_scroll_bottom(obj);
        lv_coord_t sl = lv_obj_get_scroll_left(obj);
        lv_coord_t sr = lv_obj_get_scroll_right(obj);

        /* Scrollable on this axis at all: good enough to show the elastic effect if nothing better is found. */
        if((st > 0 || sb > 0) && ((up_en && sum.y >= limit) || (down_en && sum.y <= -limit))) {
            candidate = obj;
            dir_candidate = LV_DIR_VER;
        }
        if((sl > 0 || sr > 0) && ((left_en && sum.x >= limit) || (right_en && sum.x <= -limit))) {
            candidate = obj;
            dir_candidate = LV_DIR_HOR;
        }

        // A side with nothing left to reveal no longer counts as a full match. This must follow
        // the weaker test above, which needs the flags before they are narrowed.
        if(st <= 0) up_en = false;
        if(sb <= 0) down_en = false;
        if(sl <= 0) left_en = false;
        if(sr <= 0) right_en = false;

        if((left_en && sum.x >= limit) || (right_en && sum.x <= -limit) || (up_en && sum.y >= limit) ||
           (down_en && sum.y <= -limit)) {
            candidate = obj;
            dir_candidate = hor_en ? LV_DIR_HOR : LV_DIR_VER;
            break;
        }

        if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN_HOR) && hor_en) break;
        if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN_VER) && ver_en) break;
        obj = lv_obj_get_parent(obj);
    }

    // From here scroll_sum counts applied scrolling instead of pointer travel, so it restarts at
    // zero. Without a candidate it is kept, and slow movement can add up to the limit over several
    // calls.
    if(candidate) {
        proc->types.pointer.scroll_dir = dir_candidate;
        proc->types.pointer.scroll_obj = candidate;
        proc->types.pointer.scroll_sum.x = 0;
        proc->types.pointer.scroll_sum.y = 0;
    }
    return candidate;
}

// Returns how far to scroll so that the nearest eligible child meets its alignment line. Only
// children whose reference point plus ofs lies in min to max count. ofs is movement still to come,
// and the result is added to it: children at 0, 100 and 200, a line at 0 and ofs -130 give -130,
// -30 and 70, so the result is 30 and the total -100. Zero means already aligned, nothing found or
// no snapping.
lv_coord_t find_snap_point_x(const lv_obj_t * obj, lv_coord_t min, lv_coord_t max, lv_coord_t ofs)
{
    lv_scroll_snap_t align = lv_obj_get_scroll_snap_x(obj);
    if(align == LV_SCROLL_SNAP_NONE) return 0;
    lv_coord_t dist = LV_COORD_MAX;
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_coord_t pl = lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw;
    lv_coord_t pr = lv_obj_get_style_pad_right(obj, LV_PART_MAIN) + bw;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        if(!lv_obj_has_flag(child, LV_OBJ_FLAG_SNAPPABLE)) continue;
        lv_coord_t x_child = 0, x_parent = 0;
        switch(align) {
            case LV_SCROLL_SNAP_START:
                x_child = child->coords.x1;
                x_parent = (lv_coord_t)(obj->coords.x1 + pl);
                break;
            case LV_SCROLL_SNAP_END:
                x_child = child->coords.x2;
                x_parent = (lv_coord_t)(obj->coords.x2 - pr);
                break;
            default:
                x_child = (lv_coord_t)(child->coords.x1 + lv_area_get_width(&child->coords) / 2);
                x_parent = (lv_coord_t)(obj->coords.x1 + pl + (lv_area_get_width(&obj->coords) - pl - pr) / 2);
                break;
        }
        x_child = (lv_coord_t)(x_child + ofs);
        if(x_child >= min && x_child <= max) {
            lv_coord_t x = (lv_coord_t)(x_child - x_parent);
            // The strict comparison keeps the earlier child when two are equally far from the
            // line.
            if(std::abs(x) < std::abs(dist)) dist = x;
        }
    }
    return dist == LV_COORD_MAX ? 0 : (lv_coord_t)-dist;
}

// Vertical twin of find_snap_point_x; a change to the search rules in one belongs in the other
// too.
lv_coord_t find_snap_point_y(const lv_obj_t * obj, lv_coord_t min, lv_coord_t max, lv_coord_t ofs)
{
    lv_scroll_snap_t align = lv_obj_get_scroll_snap_y(obj);
    if(align == LV_SCROLL_SNAP_NONE) return 0;
    lv_coord_t dist = LV_COORD_MAX;
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_coord_t pt = lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw;
    lv_coord_t pb = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN) + bw;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        if(!lv_obj_has_flag(child, LV_OBJ_FLAG_SNAPPABLE)) continue;
        lv_coord_t y_child = 0, y_parent = 0;
        switch(align) {
            case LV_SCROLL_SNAP_START:
                y_child = child->coords.y1;
                y_parent = (lv_coord_t)(obj->coords.y1 + pt);
                break;
            case LV_SCROLL_SNAP_END:
                y_child = child->coords.y2;
                y_parent = (lv_coord_t)(obj->coords.y2 - pb);
                break;
            default:
                y_child = (lv_coord_t)(child->coords.y1 + lv_area_get_height(&child->coords) / 2);
                y_parent = (lv_coord_t)(obj->coords.y1 + pt + (lv_area_get_height(&obj->coords) - pt - pb) / 2);
                break;
        }
        y_child = (lv_coord_t)(y_child + ofs);
        if(y_child >= min && y_child <= max) {
            lv_coord_t y = (lv_coord_t)(y_child - y_parent);
            if(std::abs(y) < std::abs(dist)) dist = y;
        }
    }
    return dist == LV_COORD_MAX ? 0 : (lv_coord_t)-dist;
}

// Adds up the whole remaining throw in advance, so a snapping object can head straight for its
// final place. With scroll_throw 10 and a vector of 10 the steps are 10, 9, 8 and so on down to 1,
// in total 55. Integer division drops the fraction, so v reaches zero as long as scroll_throw lies
// in 1 to 100.
lv_coord_t throw_predict(_lv_indev_proc_t * proc, lv_indev_t * indev, lv_dir_t dir)
{
    lv_coord_t v =
        dir == LV_DIR_VER ? proc->types.pointer.scroll_throw_vect.y : proc->types.pointer.scroll_throw_vect.x;
    lv_coord_t scroll_throw = indev->driver->scroll_throw;
    lv_coord_t sum = 0;
    while(v) {
        sum = (lv_coord_t)(sum + v);
        v = (lv_coord_t)(v * (100 - scroll_throw) / 100);
    }
    return sum;
}

} // namespace

namespace lv_core {

// Applies one drag step taken from vect. The call that finds the object also scrolls it by the
// current vect, but movement gathered in earlier calls is not made up for.
void indev_scroll_handler(_lv_indev_proc_t * proc)
{
    lv_obj_t * scroll_obj = proc->types.pointer.scroll_obj;
    if(scroll_obj == nullptr) {
        proc->types.pointer.scroll_sum.x = (lv_coord_t)(proc->types.pointer.scroll_sum.x + proc->types.pointer.vect.x);
        proc->types.pointer.scroll_sum.y = (lv_coord_t)(proc->types.pointer.scroll_sum.y + proc->types.pointer.vect.y);
        scroll_obj = find_scroll_obj(proc);
        if(scroll_obj == nullptr) return;
        init_scroll_limits(proc);
        lv_event_send(scroll_obj, LV_EVENT_SCROLL_BEGIN, nullptr);
        // The SCROLL_BEGIN handler may have reset the device, and scroll_obj must then not be used
        // further.
        if(proc->reset_query) return;
    }

    if(proc->types.pointer.vect.x == 0 && proc->types.pointer.vect.y == 0) return;
    lv_coord_t diff_x = 0;
    lv_coord_t diff_y = 0;
    if(proc->types.pointer.scroll_dir == LV_DIR_HOR) {
        lv_coord_t sr = lv_obj_get_scroll_right(scroll_obj);
        lv_coord_t sl = lv_obj_get_scroll_left(scroll_obj);
        diff_x = elastic_diff(proc, scroll_obj, proc->types.pointer.vect.x, sl, sr, LV_DIR_HOR);
    }
    else {
        lv_coord_t st = lv_obj_get_scroll_top(scroll_obj);
        lv_coord_t sb = lv_obj_get_scroll_bottom(scroll_obj);
        diff_y = elastic_diff(proc, scroll_obj, proc->types.pointer.vect.y, st, sb, LV_DIR_VER);
    }
    lv_dir_t dir = lv_obj_get_scroll_dir(scroll_obj);
    // The search checked the permitted directions only for the first movement; the finger may
    // since have turned round, so each step is filtered again.
    if((dir & LV_DIR_LEFT) == 0 && diff_x > 0) diff_x = 0;
    if((dir & LV_DIR_RIGHT) == 0 && diff_x < 0) diff_x = 0;
    if((dir & LV_DIR_TOP) == 0 && diff_y > 0) diff_y = 0;
    if((dir & LV_DIR_BOTTOM) == 0 && diff_y < 0) diff_y = 0;
    scroll_limit_diff(proc, &diff_x, &diff_y);

    scroll_by_raw(scroll_obj, diff_x, diff_y);
    if(proc->reset_query) return;
    // The sum takes the amount left after all cuts, so elastic slowdown does not use up the scroll
    // limits early.
    proc->types.pointer.scroll_sum.x = (lv_coord_t)(proc->types.pointer.scroll_sum.x + diff_x);
    proc->types.pointer.scroll_sum.y = (lv_coord_t)(proc->types.pointer.scroll_sum.y + diff_y);
}

// Performs one step of the coasting phase. Without snapping, each call fades the vector, scrolls
// by it and stores it back, so calls must repeat until it is zero. With snapping, one call
// predicts the end, starts an animation to it and finishes at once. If scroll_obj or scroll_dir is
// unset, nothing happens.
void indev_scroll_throw_handler(_lv_indev_proc_t * proc)
{
    lv_obj_t * scroll_obj = proc->types.pointer.scroll_obj;
    if(scroll_obj == nullptr) return;
    if(proc->types.pointer.scroll_dir == LV_DIR_NONE) return;

    lv_indev_t * indev = lv_indev_get_act();
    lv_coord_t scroll_throw = indev->driver->scroll_throw;
    // A zero vector skips the coasting only: snapping and the return from over-scroll still take
    // place.
    if(!lv_obj_has_flag(scroll_obj, LV_OBJ_FLAG_SCROLL_MOMENTUM)) {
        proc->types.pointer.scroll_throw_vect.x = 0;
        proc->types.pointer.scroll_throw_vect.y = 0;
    }
    lv_scroll_snap_t align_x = lv_obj_get_scroll_snap_x(scroll_obj);
    lv_scroll_snap_t align_y = lv_obj_get_scroll_snap_y(scroll_obj);

    if(proc->types.pointer.scroll_dir == LV_DIR_VER) {
        // The finish test below needs both components at zero, so the axis that is not scrolling
        // is cleared.
        proc->types.pointer.scroll_throw_vect.x = 0;
        if(align_y == LV_SCROLL_SNAP_NONE) {
            proc->types.pointer.scroll_throw_vect.y =
                (lv_coord_t)(proc->types.pointer.scroll_throw_vect.y * (100 - scroll_throw) / 100);
            lv_coord_t sb = lv_obj_get_scroll_bottom(scroll_obj);
            lv_coord_t st = lv_obj_get_scroll_top(scroll_obj);
            // The slowed value is stored back, so an elastic throw dies out quickly past an end:
            // with scroll_throw 10, -12 first fades to -10 and then becomes -3.
            proc->types.pointer.scroll_throw_vect.y =
                elastic_diff(proc, scroll_obj, proc->types.pointer.scroll_throw_vect.y, st, sb, LV_DIR_VER);
            lv_obj_scroll_by(scroll_obj, 0, proc->types.pointer.scroll_throw_vect.y, LV_ANIM_OFF);
        }
        else {
            lv_coord_t diff_y = throw_predict(proc, indev, LV_DIR_VER);
            proc->types.pointer.scroll_throw_vect.y = 0;
            scroll_limit_diff(proc, nullptr, &diff_y);
            // The search starts from where the limited throw would stop, so clamping has to come
            // first; y is only the rest of the way to the nearest line.
            lv_coord_t y = find_snap_point_y(scroll_obj, LV_COORD_MIN, LV_COORD_MAX, diff_y);
            lv_obj_scroll_by(scroll_obj, 0, (lv_coord_t)(diff_y + y), LV_ANIM_ON);
        }
    }
    else if(proc->types.pointer.scroll_dir == LV_DIR_HOR) {
        proc->types.pointer.scroll_throw_vect.y = 0;
        if(align_x == LV_SCROLL_SNAP_NONE) {
            proc->types.pointer.scroll_throw_vect.x =
                (lv_coord_t)(proc->types.pointer.scroll_throw_vect.x * (100 - scroll_throw) / 100);
            lv_coord_t sl = lv_obj_get_scroll_left(scroll_obj);
            lv_coord_t sr = lv_obj_get_scroll_right(scroll_obj);
            proc->types.pointer.scroll_throw_vect.x =
                elastic_diff(proc, scroll_obj, proc->types.pointer.scroll_throw_vect.x, sl, sr, LV_DIR_HOR);
            lv_obj_scroll_by(scroll_obj, proc->types.pointer.scroll_throw_vect.x, 0, LV_ANIM_OFF);
        }
        else {
            lv_coord_t diff_x = throw_predict(proc, indev, LV_DIR_HOR);
            // Cleared only after the prediction has read it, so that the finish block below runs
            // in this same call.
            proc->types.pointer.scroll_throw_vect.x = 0;
            scroll_limit_diff(proc, &diff_x, nullptr);
            lv_coord_t x = find_snap_point_x(scroll_obj, LV_COORD_MIN, LV_COORD_MAX, diff_x);
            lv_obj_scroll_by(scroll_obj, (lv_coord_t)(x + diff_x), 0, LV_ANIM_ON);
        }
    }

    if(proc->types.pointer.scroll_throw_vect.x == 0 && proc->types.pointer.scroll_throw_vect.y == 0) {
        /* Done throwing: bring an elastically over-scrolled view back inside its content. */
        if(align_y == LV_SCROLL_SNAP_NONE) {
            lv_coord_t st = lv_obj_get_scroll_top(scroll_obj);
            lv_coord_t sb = lv_obj_get_scroll_bottom(scroll_obj);
            // Skipped when neither side has anything left to scroll. An sb of -15 means the end
            // was passed by 15, so the content moves back by 15; a negative st already has the
            // right sign.
            if(st > 0 || sb > 0) {
                if(st < 0) lv_obj_scroll_by(scroll_obj, 0, st, LV_ANIM_ON);
                else if(sb < 0) lv_obj_scroll_by(scroll_obj, 0, (lv_coord_t)-sb, LV_ANIM_ON);
            }
        }
        if(align_x == LV_SCROLL_SNAP_NONE) {
            lv_coord_t sl = lv_obj_get_scroll_left(scroll_obj);
            lv_coord_t sr = lv_obj_get_scroll_right(scroll_obj);
            if(sl > 0 || sr > 0) {
                if(sl < 0) lv_obj_scroll_by(scroll_obj, sl, 0, LV_ANIM_ON);
                else if(sr < 0) lv_obj_scroll_by(scroll_obj, (lv_coord_t)-sr, 0, LV_ANIM_ON);
            }
        }
        // Sent while scroll_obj is still set, so handlers can look it up. An animation started
        // above may still be running at this point.
        lv_event_send(scroll_obj, LV_EVENT_SCROLL_END, indev);
        if(proc->reset_query) return;
        // Clearing both lets the next drag search afresh and makes further throw calls return
        // early.
        proc->types.pointer.scroll_dir = LV_DIR_NONE;
        proc->types.pointer.scroll_obj = nullptr;
    }
}

// Measures without scrolling: each component is the movement that would align the nearest child,
// or zero on an axis without snapping.
void indev_scroll_get_snap_dist(lv_obj_t * obj, lv_point_t * p)
{
    p->x = find_snap_point_x(obj, LV_COORD_MIN, LV_COORD_MAX, 0);
    p->y = find_snap_point_y(obj, LV_COORD_MIN, LV_COORD_MAX, 0);
}

} // namespace lv_core
