/*
 * Works out where objects are and how large they are. Setters store wishes as local styles;
 * lv_obj_update_layout later turns them into absolute coordinates, working from the children up
 * and repeating while a screen is marked dirty. Within a pass an object is sized first, then
 * placed, and then its layout callback may arrange its children. A changed size or position
 * redraws both the old and the new area and notifies the parent, which may have to be measured
 * again. The remaining functions convert between absolute and parent-relative coordinates and test
 * visibility and hits.
 */
#include "lv_core_internal.h"
#include "misc/lv_mem_allocator.h"

#include <algorithm>

namespace {

// Built on the first call. A layout's id is its index plus 1, which leaves 0 to mean no layout.
lv_mem_vector<lv_layout_dsc_t> & layouts()
{
    static lv_mem_vector<lv_layout_dsc_t> list;
    return list;
}

lv_coord_t border(const lv_obj_t * obj)
{
    return lv_obj_get_style_border_width(obj, LV_PART_MAIN);
}

/* Width that the children and the object's own content (e.g. a text) need. */
lv_coord_t calc_content_width(lv_obj_t * obj)
{
    lv_coord_t scroll_x = lv_obj_get_scroll_x(obj);
    lv_coord_t bw = border(obj);
    lv_coord_t pad_left = lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw;
    lv_coord_t pad_right = lv_obj_get_style_pad_right(obj, LV_PART_MAIN) + bw;

    // The object's own content needs the same padding and border around it as the children do.
    lv_coord_t self_w = lv_obj_get_self_width(obj) + pad_left + pad_right;
    lv_coord_t child_res = LV_COORD_MIN;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        // Hidden and floating children take no part in the parent's size.
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        if(!lv_obj_is_layout_positioned(child)) {
            lv_align_t align = lv_obj_get_style_align(child, LV_PART_MAIN);
            switch(align) {
                case LV_ALIGN_DEFAULT:
                case LV_ALIGN_TOP_LEFT:
                case LV_ALIGN_BOTTOM_LEFT:
                case LV_ALIGN_LEFT_MID:
                    // A left-anchored child counts with its right edge measured from our left
                    // edge, so left padding and border are already included: x1 = 100 and child x2
                    // = 149 give 50.
                    child_res = std::max<lv_coord_t>(child_res, child->coords.x2 - obj->coords.x1 + 1);
                    break;
                default:
                    /* Aligned children count with their size only: their place follows ours. */
                    child_res = std::max<lv_coord_t>(child_res, lv_area_get_width(&child->coords) + pad_left);
                    break;
            }
        }
        else {
            child_res = std::max<lv_coord_t>(child_res, child->coords.x2 - obj->coords.x1 + 1);
        }
    }
    // Child coordinates are shifted by scrolling, so adding scroll_x restores the unscrolled edge:
    // a child ending at 80 shows at 60 when scrolled by 20. Without counted children the minimum
    // marker must stay as it is, so that self_w wins.
    if(child_res != LV_COORD_MIN) child_res = (lv_coord_t)(child_res + pad_right + scroll_x);
    return std::max(child_res, self_w);
}

// The vertical counterpart of calc_content_width; here the top-anchored alignments are the ones
// measured by their edge.
lv_coord_t calc_content_height(lv_obj_t * obj)
{
    lv_coord_t scroll_y = lv_obj_get_scroll_y(obj);
    lv_coord_t bw = border(obj);
    lv_coord_t pad_top = lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw;
    lv_coord_t pad_bottom = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN) + bw;

    lv_coord_t self_h = lv_obj_get_self_height(obj) + pad_top + pad_bottom;
    lv_coord_t child_res = LV_COORD_MIN;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        if(lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) continue;
        if(!lv_obj_is_layout_positioned(child)) {
            lv_align_t align = lv_obj_get_style_align(child, LV_PART_MAIN);
            switch(align) {
                case LV_ALIGN_DEFAULT:
                case LV_ALIGN_TOP_RIGHT:
                case LV_ALIGN_TOP_MID:
                case LV_ALIGN_TOP_LEFT:
                    child_res = std::max<lv_coord_t>(child_res, child->coords.y2 - obj->coords.y1 + 1);
                    break;
                default:
                    child_res = std::max<lv_coord_t>(child_res, lv_area_get_height(&child->coords) + pad_top);
                    break;
            }
        }
        else {
            child_res = std::max<lv_coord_t>(child_res, child->coords.y2 - obj->coords.y1 + 1);
        }
    }
    if(child_res != LV_COORD_MIN) child_res = (lv_coord_t)(child_res + pad_bottom + scroll_y);
    return std::max(child_res, self_h);
}

// Updates one subtree, children first, because a content-sized parent is measured from their
// coordinates.
void layout_update_core(lv_obj_t * obj)
{
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    // Runs even when this object is not dirty, since a descendant may be.
    for(uint32_t i = 0; i < cnt; i++) layout_update_core(obj->spec_attr->children[i]);

    if(!obj->layout_inv) return;
    // Cleared before the work, so that a mark set by an event during it survives for the next
    // pass.
    obj->layout_inv = 0;

    // Size comes before position because alignment needs the final width and height.
    lv_obj_refr_size(obj);
    lv_obj_refr_pos(obj);

    if(lv_obj_get_child_cnt(obj) > 0) {
        uint16_t id = lv_obj_get_style_layout(obj, LV_PART_MAIN);
        auto & list = layouts();
        // An id beyond the registered layouts is ignored, and the children keep their places.
        if(id > 0 && id <= list.size()) list[id - 1].cb(obj, list[id - 1].user_data);
    }
}

// Stores a coordinate as a local style of the main part in the default state, which is selector 0.
// If the same value is already there, nothing is written and no refresh is caused.
void set_style_coord(lv_obj_t * obj, lv_style_prop_t prop, lv_coord_t v)
{
    lv_style_value_t old;
    if(lv_obj_get_local_style_prop(obj, prop, &old, 0) == LV_STYLE_RES_FOUND && old.num == v) return;
    lv_style_value_t val;
    val.num = v;
    lv_obj_set_local_style_prop(obj, prop, val, 0);
}

} // namespace

extern "C" {

void lv_obj_set_pos(lv_obj_t * obj, lv_coord_t x, lv_coord_t y)
{
    lv_obj_set_x(obj, x);
    lv_obj_set_y(obj, y);
}

// Writes the style only; lv_obj_refr_pos turns it into coordinates later, so lv_obj_get_x need not
// return this value straight away.
void lv_obj_set_x(lv_obj_t * obj, lv_coord_t x)
{
    set_style_coord(obj, LV_STYLE_X, x);
}

void lv_obj_set_y(lv_obj_t * obj, lv_coord_t y)
{
    set_style_coord(obj, LV_STYLE_Y, y);
}

void lv_obj_set_size(lv_obj_t * obj, lv_coord_t w, lv_coord_t h)
{
    lv_obj_set_width(obj, w);
    lv_obj_set_height(obj, h);
}

void lv_obj_set_width(lv_obj_t * obj, lv_coord_t w)
{
    lv_style_value_t v;
    v.num = w;
    /* Always stored: setting the same size again makes the object measure itself anew. */
    lv_obj_set_local_style_prop(obj, LV_STYLE_WIDTH, v, 0);
}

void lv_obj_set_height(lv_obj_t * obj, lv_coord_t h)
{
    lv_style_value_t v;
    v.num = h;
    lv_obj_set_local_style_prop(obj, LV_STYLE_HEIGHT, v, 0);
}

// Sets the outer width that leaves w for the content: 100 with paddings of 5 and 5 and a border of
// 2 becomes 100 + 10 + 4 = 114.
void lv_obj_set_content_width(lv_obj_t * obj, lv_coord_t w)
{
    lv_coord_t pad = lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + lv_obj_get_style_pad_right(obj, LV_PART_MAIN);
    lv_obj_set_width(obj, (lv_coord_t)(w + pad + 2 * border(obj)));
}

void lv_obj_set_content_height(lv_obj_t * obj, lv_coord_t h)
{
    lv_coord_t pad = lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN);
    lv_obj_set_height(obj, (lv_coord_t)(h + pad + 2 * border(obj)));
}

// Recomputes the size from styles, content and parent, and returns true only if it changed. The
// top left corner stays in place.
bool lv_obj_refr_size(lv_obj_t * obj)
{
    if(!lv_obj_is_layout_positioned(obj)) {
        /* Out of a layout the object's own size settings apply again. */
        obj->w_layout = 0;
        obj->h_layout = 0;
    }
    else if(obj->w_layout && obj->h_layout) {
        return false;
    }
    lv_obj_t * parent = lv_obj_get_parent(obj);
    // A screen has no parent to measure against; it keeps the size given at creation.
    if(parent == nullptr) return false;

    lv_coord_t w;
    // The layout has fixed this axis, so the current width is carried over and only the other one
    // is computed.
    if(obj->w_layout) {
        w = lv_obj_get_width(obj);
    }
    else {
        w = lv_obj_get_style_width(obj, LV_PART_MAIN);
        lv_coord_t parent_w = lv_obj_get_content_width(parent);
        // Content and percentage are special codes, not pixels, and must be resolved before
        // clamping. Half of a parent content width of 200 gives 50 * 200 / 100 = 100.
        if(w == LV_SIZE_CONTENT) w = calc_content_width(obj);
        else if(LV_COORD_IS_PCT(w)) w = (lv_coord_t)((int32_t)LV_COORD_GET_PCT(w) * parent_w / 100);
        lv_coord_t minw = lv_obj_get_style_min_width(obj, LV_PART_MAIN);
        lv_coord_t maxw = lv_obj_get_style_max_width(obj, LV_PART_MAIN);
        w = lv_clamp_width(w, minw, maxw, parent_w);
    }

    lv_coord_t h;
    if(obj->h_layout) {
        h = lv_obj_get_height(obj);
    }
    else {
        h = lv_obj_get_style_height(obj, LV_PART_MAIN);
        lv_coord_t parent_h = lv_obj_get_content_height(parent);
        if(h == LV_SIZE_CONTENT) h = calc_content_height(obj);
        else if(LV_COORD_IS_PCT(h)) h = (lv_coord_t)((int32_t)LV_COORD_GET_PCT(h) * parent_h / 100);
        lv_coord_t minh = lv_obj_get_style_min_height(obj, LV_PART_MAIN);
        lv_coord_t maxh = lv_obj_get_style_max_height(obj, LV_PART_MAIN);
        h = lv_clamp_height(h, minh, maxh, parent_h);
    }

    // Stopping without events when nothing changed is what lets the repeated passes settle.
    if(lv_obj_get_width(obj) == w && lv_obj_get_height(obj) == h) return false;

    lv_obj_invalidate(obj);
    lv_area_t ori;
    lv_obj_get_coords(obj, &ori);
    // Minus 1 because x2 is the last pixel inside.
    obj->coords.x2 = (lv_coord_t)(obj->coords.x1 + w - 1);
    obj->coords.y2 = (lv_coord_t)(obj->coords.y1 + h - 1);

    // Handlers receive the area from before the change; it is a local variable, so they must copy
    // what they want to keep.
    lv_event_send(obj, LV_EVENT_SIZE_CHANGED, &ori);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_obj_invalidate(obj);
    return true;
}

// Takes an id from lv_layout_register, or 0 to switch the layout off.
void lv_obj_set_layout(lv_obj_t * obj, uint32_t layout)
{
    lv_style_value_t v;
    v.num = (int32_t)layout;
    lv_obj_set_local_style_prop(obj, LV_STYLE_LAYOUT, v, 0);
    lv_obj_mark_layout_as_dirty(obj);
}

// True when the parent's layout decides this object's place. Hidden, floating and layout-ignoring
// objects are left out, as are screens, which have no parent.
bool lv_obj_is_layout_positioned(const lv_obj_t * obj)
{
    if(lv_obj_has_flag_any(obj, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_IGNORE_LAYOUT | LV_OBJ_FLAG_FLOATING)) return false;
    lv_obj_t * parent = lv_obj_get_parent(obj);
    if(parent == nullptr) return false;
    return lv_obj_get_style_layout(parent, LV_PART_MAIN) != 0;
}

// Only records that work is needed. The object's bit says what to recompute, and the screen's bit
// tells lv_obj_update_layout that a pass is worthwhile.
void lv_obj_mark_layout_as_dirty(lv_obj_t * obj)
{
    obj->layout_inv = 1;
    lv_obj_t * scr = lv_obj_get_screen(obj);
    scr->scr_layout_inv = 1;
}

// Brings the coordinates of the object's whole screen up to date; call it before reading sizes
// that depend on recent style changes.
void lv_obj_update_layout(const lv_obj_t * obj)
{
    static bool mutex = false;
    // Event handlers and layout callbacks run during a pass and may call this function again. The
    // nested call returns at once, with coordinates possibly still unfinished. The flag is a plain
    // bool shared by all screens, not a lock between threads.
    if(mutex) return;
    mutex = true;
    lv_obj_t * scr = lv_obj_get_screen(obj);
    /* Sizes and positions depend on each other; repeat until nothing changes (bounded for safety). */
    for(int pass = 0; scr->scr_layout_inv && pass < 64; pass++) {
        // Cleared before the pass, so marks made during it start another. After 64 passes a
        // remaining mark simply waits for the next call.
        scr->scr_layout_inv = 0;
        layout_update_core(scr);
    }
    mutex = false;
}

uint32_t lv_layout_register(lv_layout_update_cb_t cb, void * user_data)
{
    /* 0 is no layout: what a refused registration answers. */
    auto & list = layouts();
    if(!lv_mem_try([&] { list.push_back({cb, user_data}); })) return 0;
    // The size after adding is the new id: the first layout gets 1 and is found at index 0.
    return (uint32_t)list.size();
}

void lv_obj_set_align(lv_obj_t * obj, lv_align_t align)
{
    lv_obj_set_style_align(obj, align, 0);
}

// The offsets count from the aligned place, and the alignment stays in the style, so the object
// follows when its parent is resized.
void lv_obj_align(lv_obj_t * obj, lv_align_t align, lv_coord_t x_ofs, lv_coord_t y_ofs)
{
    lv_obj_set_style_align(obj, align, 0);
    lv_obj_set_pos(obj, x_ofs, y_ofs);
}

// Places the object next to or inside another one. The result is stored as a fixed top left
// position, so the object does not follow if base moves later. A null base means the parent.
void lv_obj_align_to(lv_obj_t * obj, const lv_obj_t * base, lv_align_t align, lv_coord_t x_ofs, lv_coord_t y_ofs)
{
    // Sizes and places of both objects are read below, so pending changes must be applied first.
    lv_obj_update_layout(obj);
    if(base == nullptr) base = lv_obj_get_parent(obj);
    if(base == nullptr) return;

    lv_coord_t x = 0;
    lv_coord_t y = 0;
    lv_obj_t * parent = lv_obj_get_parent(obj);
    lv_coord_t pbw = border(parent);
    lv_coord_t pleft = lv_obj_get_style_pad_left(parent, LV_PART_MAIN) + pbw;
    lv_coord_t ptop = lv_obj_get_style_pad_top(parent, LV_PART_MAIN) + pbw;
    lv_coord_t bw = lv_obj_get_width(base);
    lv_coord_t bh = lv_obj_get_height(base);
    lv_coord_t w = lv_obj_get_width(obj);
    lv_coord_t h = lv_obj_get_height(obj);
    lv_coord_t bleft = 0;
    lv_coord_t btop = 0;
    if(base == parent) {
        /* Aligning to the parent means to its content area. */
        bleft = (lv_coord_t)(lv_obj_get_style_pad_left(base, LV_PART_MAIN) + pbw);
        btop = (lv_coord_t)(lv_obj_get_style_pad_top(base, LV_PART_MAIN) + pbw);
        bw = lv_obj_get_content_width(base);
        bh = lv_obj_get_content_height(base);
    }

    int32_t ax = 0;
    int32_t ay = 0;
    // Gives the offset from base's top left corner; the lines below turn it into a position in the
    // parent's content area.
    _lv_align_offset(align, bw, bh, w, h, &ax, &ay);
    x = (lv_coord_t)ax;
    y = (lv_coord_t)ay;

    // Undoes what lv_obj_move_to will add. With offsets of 0, base at 60, the parent at 10 and a
    // padding plus border of 6, x is 60 - 10 - 6 = 44, and moving there gives 44 + 6 + 10 = 60
    // again. If base is the parent, pleft and bleft cancel out.
    x = (lv_coord_t)(x + x_ofs + base->coords.x1 - parent->coords.x1 + lv_obj_get_scroll_left(parent) - pleft + bleft);
    y = (lv_coord_t)(y + y_ofs + base->coords.y1 - parent->coords.y1 + lv_obj_get_scroll_top(parent) - ptop + btop);
    // The computed position counts from the top left, so any other alignment would shift it a
    // second time.
    lv_obj_set_style_align(obj, LV_ALIGN_TOP_LEFT, 0);
    lv_obj_set_pos(obj, x, y);
}

void lv_obj_get_coords(const lv_obj_t * obj, lv_area_t * coords)
{
    lv_area_copy(coords, &obj->coords);
}

// Position within the parent's content area with scrolling taken out, the reverse of
// lv_obj_move_to for a non-floating object. Object at 46, parent at 10, scroll 20, padding 5 and
// border 1 give 46 - 10 + 20 - 5 - 1 = 50.
lv_coord_t lv_obj_get_x(const lv_obj_t * obj)
{
    lv_obj_t * parent = lv_obj_get_parent(obj);
    if(parent == nullptr) return obj->coords.x1;
    return (lv_coord_t)(obj->coords.x1 - parent->coords.x1 + lv_obj_get_scroll_x(parent) -
                        lv_obj_get_style_pad_left(parent, LV_PART_MAIN) - border(parent));
}

// One past the last pixel, unlike coords.x2: x = 20 with a width of 30 gives 50, while the last
// column is 49.
lv_coord_t lv_obj_get_x2(const lv_obj_t * obj)
{
    return (lv_coord_t)(lv_obj_get_x(obj) + lv_obj_get_width(obj));
}

lv_coord_t lv_obj_get_y(const lv_obj_t * obj)
{
    lv_obj_t * parent = lv_obj_get_parent(obj);
    if(parent == nullptr) return obj->coords.y1;
    return (lv_coord_t)(obj->coords.y1 - parent->coords.y1 + lv_obj_get_scroll_y(parent) -
                        lv_obj_get_style_pad_top(parent, LV_PART_MAIN) - border(parent));
}

lv_coord_t lv_obj_get_y2(const lv_obj_t * obj)
{
    return (lv_coord_t)(lv_obj_get_y(obj) + lv_obj_get_height(obj));
}

// The raw style value: an offset from the alignment, possibly still coded as a percentage, and not
// the place on screen.
lv_coord_t lv_obj_get_x_aligned(const lv_obj_t * obj)
{
    return lv_obj_get_style_x(obj, LV_PART_MAIN);
}

lv_coord_t lv_obj_get_y_aligned(const lv_obj_t * obj)
{
    return lv_obj_get_style_y(obj, LV_PART_MAIN);
}

lv_coord_t lv_obj_get_width(const lv_obj_t * obj)
{
    return lv_area_get_width(&obj->coords);
}

lv_coord_t lv_obj_get_height(const lv_obj_t * obj)
{
    return lv_area_get_height(&obj->coords);
}

// Width left for children, the reverse of lv_obj_set_content_width: 114 - 5 - 5 - 4 = 100.
lv_coord_t lv_obj_get_content_width(const lv_obj_t * obj)
{
    lv_coord_t left = lv_obj_get_style_pad_left(obj, LV_PART_MAIN);
    lv_coord_t right = lv_obj_get_style_pad_right(obj, LV_PART_MAIN);
    return (lv_coord_t)(lv_obj_get_width(obj) - left - right - 2 * border(obj));
}

lv_coord_t lv_obj_get_content_height(const lv_obj_t * obj)
{
    lv_coord_t top = lv_obj_get_style_pad_top(obj, LV_PART_MAIN);
    lv_coord_t bottom = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN);
    return (lv_coord_t)(lv_obj_get_height(obj) - top - bottom - 2 * border(obj));
}

void lv_obj_get_content_coords(const lv_obj_t * obj, lv_area_t * area)
{
    lv_coord_t bw = border(obj);
    lv_obj_get_coords(obj, area);
    area->x1 = (lv_coord_t)(area->x1 + lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw);
    area->x2 = (lv_coord_t)(area->x2 - lv_obj_get_style_pad_right(obj, LV_PART_MAIN) - bw);
    area->y1 = (lv_coord_t)(area->y1 + lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw);
    area->y2 = (lv_coord_t)(area->y2 - lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN) - bw);
}

// Asks the handlers through an event how wide the object's own content is; without an answer it is
// 0. The height slot starts at LV_COORD_MIN and is not read back.
lv_coord_t lv_obj_get_self_width(const lv_obj_t * obj)
{
    lv_point_t p = {0, LV_COORD_MIN};
    lv_event_send(const_cast<lv_obj_t *>(obj), LV_EVENT_GET_SELF_SIZE, &p);
    return p.x;
}

lv_coord_t lv_obj_get_self_height(const lv_obj_t * obj)
{
    lv_point_t p = {LV_COORD_MIN, 0};
    lv_event_send(const_cast<lv_obj_t *>(obj), LV_EVENT_GET_SELF_SIZE, &p);
    return p.y;
}

// Call it after the object's own content has changed. It matters only if an axis is sized to
// content; the measuring itself waits for the layout update, and true means that one was
// requested.
bool lv_obj_refresh_self_size(lv_obj_t * obj)
{
    lv_coord_t w_set = lv_obj_get_style_width(obj, LV_PART_MAIN);
    lv_coord_t h_set = lv_obj_get_style_height(obj, LV_PART_MAIN);
    if(w_set != LV_SIZE_CONTENT && h_set != LV_SIZE_CONTENT) return false;
    lv_obj_mark_layout_as_dirty(obj);
    return true;
}

void lv_obj_refr_pos(lv_obj_t * obj)
{
    // The parent's layout callback places such objects, and setting a position here would work
    // against it.
    if(lv_obj_is_layout_positioned(obj)) return;

    lv_obj_t * parent = lv_obj_get_parent(obj);
    lv_coord_t x = lv_obj_get_style_x(obj, LV_PART_MAIN);
    lv_coord_t y = lv_obj_get_style_y(obj, LV_PART_MAIN);
    if(parent == nullptr) {
        lv_obj_move_to(obj, x, y);
        return;
    }

    lv_coord_t pw = lv_obj_get_content_width(parent);
    lv_coord_t ph = lv_obj_get_content_height(parent);
    // Resolved before the translation and alignment are added, since a coded percentage cannot be
    // summed with pixels: 25 of 200 gives 50.
    if(LV_COORD_IS_PCT(x)) x = (lv_coord_t)(pw * LV_COORD_GET_PCT(x) / 100);
    if(LV_COORD_IS_PCT(y)) y = (lv_coord_t)(ph * LV_COORD_GET_PCT(y) / 100);
    x = (lv_coord_t)(x + lv_obj_get_style_translate_x(obj, LV_PART_MAIN));
    y = (lv_coord_t)(y + lv_obj_get_style_translate_y(obj, LV_PART_MAIN));

    lv_coord_t w = lv_obj_get_width(obj);
    lv_coord_t h = lv_obj_get_height(obj);
    /* A style alignment places the object inside its parent; the outside ones belong to
     * lv_obj_align_to and leave the position as set. */
    const lv_align_t align = lv_obj_get_style_align(obj, LV_PART_MAIN);
    if(align <= LV_ALIGN_CENTER) {
        int32_t ax = 0;
        int32_t ay = 0;
        _lv_align_offset(align, pw, ph, w, h, &ax, &ay);
        // The style position acts as an offset from the alignment point: width 50 centred in 200
        // starts at 75, and x = 10 makes it 85.
        x = (lv_coord_t)(x + ax);
        y = (lv_coord_t)(y + ay);
    }
    lv_obj_move_to(obj, x, y);
}

// Takes a position relative to the parent and moves the object and its descendants there. A
// screen's position is already absolute.
void lv_obj_move_to(lv_obj_t * obj, lv_coord_t x, lv_coord_t y)
{
    lv_obj_t * parent = obj->parent;
    if(parent) {
        lv_coord_t bw = border(parent);
        // A floating object counts from inside the border, without padding or scroll, and so stays
        // put while its siblings scroll.
        if(lv_obj_has_flag(obj, LV_OBJ_FLAG_FLOATING)) {
            x = (lv_coord_t)(x + parent->coords.x1 + bw);
            y = (lv_coord_t)(y + parent->coords.y1 + bw);
        }
        else {
            // With x = 50, padding 5, the parent at 10, scroll 20 and border 1 this gives 50 + 5 +
            // 10 - 20 + 1 = 46.
            x = (lv_coord_t)(x + lv_obj_get_style_pad_left(parent, LV_PART_MAIN) + parent->coords.x1 -
                             lv_obj_get_scroll_x(parent) + bw);
            y = (lv_coord_t)(y + lv_obj_get_style_pad_top(parent, LV_PART_MAIN) + parent->coords.y1 -
                             lv_obj_get_scroll_y(parent) + bw);
        }
    }
    lv_coord_t diff_x = (lv_coord_t)(x - obj->coords.x1);
    lv_coord_t diff_y = (lv_coord_t)(y - obj->coords.y1);
    // No movement means no event to the parent, which keeps layout passes from triggering each
    // other endlessly.
    if(diff_x == 0 && diff_y == 0) return;

    lv_obj_invalidate(obj);
    lv_area_t ori;
    lv_obj_get_coords(obj, &ori);
    lv_area_move(&obj->coords, diff_x, diff_y);
    // Children hold absolute coordinates too, so they are shifted by the same distance, floating
    // ones included.
    lv_obj_move_children_by(obj, diff_x, diff_y, false);
    if(parent) {
        /* A content-sized parent grows or shrinks with its children. */
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    }
    lv_obj_invalidate(obj);
}

void lv_obj_move_children_by(lv_obj_t * obj, lv_coord_t x_diff, lv_coord_t y_diff, bool ignore_floating)
{
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        if(ignore_floating && lv_obj_has_flag(child, LV_OBJ_FLAG_FLOATING)) continue;
        lv_area_move(&child->coords, x_diff, y_diff);
        // ignore_floating applies to direct children only; deeper down, a floating object has to
        // travel with its moving parent.
        lv_obj_move_children_by(child, x_diff, y_diff, false);
    }
}

void lv_obj_invalidate_area(const lv_obj_t * obj, const lv_area_t * area)
{
    lv_disp_t * disp = lv_obj_get_disp(obj);
    if(disp == nullptr || !lv_disp_is_invalidation_enabled(disp)) return;
    lv_area_t tmp;
    // The visibility test clips the area in place, so it works on a copy and the caller's area
    // stays whole.
    lv_area_copy(&tmp, area);
    if(!lv_obj_area_is_visible(obj, &tmp)) return;
    _lv_inv_area(disp, &tmp);
}

// Requests a redraw of the object together with the extra margin for shadows and outlines; without
// it their remains would stay behind after a move.
void lv_obj_invalidate(const lv_obj_t * obj)
{
    lv_area_t a;
    lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
    lv_area_copy(&a, &obj->coords);
    a.x1 = (lv_coord_t)(a.x1 - ext);
    a.y1 = (lv_coord_t)(a.y1 - ext);
    a.x2 = (lv_coord_t)(a.x2 + ext);
    a.y2 = (lv_coord_t)(a.y2 + ext);
    lv_obj_invalidate_area(obj, &a);
}

// Clips area to what can be seen of the object and returns false if nothing is left. The area is
// changed in place, possibly even when the answer is false, so use it only after true.
bool lv_obj_area_is_visible(const lv_obj_t * obj, lv_area_t * area)
{
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return false;

    lv_obj_t * scr = lv_obj_get_screen(obj);
    lv_disp_t * disp = lv_obj_get_disp(scr);
    if(disp == nullptr) return false;
    // Only the active screen, the previous one and the two overlay layers are shown; objects on
    // other screens are never visible.
    if(scr != lv_disp_get_scr_act(disp) && scr != lv_disp_get_scr_prev(disp) && scr != disp->top_layer &&
       scr != disp->sys_layer)
        return false;

    lv_area_t obj_coords;
    lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
    lv_area_copy(&obj_coords, &obj->coords);
    obj_coords.x1 = (lv_coord_t)(obj_coords.x1 - ext);
    obj_coords.y1 = (lv_coord_t)(obj_coords.y1 - ext);
    obj_coords.x2 = (lv_coord_t)(obj_coords.x2 + ext);
    obj_coords.y2 = (lv_coord_t)(obj_coords.y2 + ext);
    if(!_lv_area_intersect(area, area, &obj_coords)) return false;

    // A hidden ancestor hides everything below it. The others cut the area to their own
    // coordinates, unless overflow is allowed: 0 to 99 inside a parent at 20 to 59 leaves 20 to
    // 59.
    for(lv_obj_t * par = obj->parent; par; par = par->parent) {
        if(lv_obj_has_flag(par, LV_OBJ_FLAG_HIDDEN)) return false;
        if(!lv_obj_has_flag(par, LV_OBJ_FLAG_OVERFLOW_VISIBLE)) {
            if(!_lv_area_intersect(area, area, &par->coords)) return false;
        }
    }
    return true;
}

// Tests the bare coordinates without the extra draw size, so an object of which only the shadow
// shows counts as not visible.
bool lv_obj_is_visible(const lv_obj_t * obj)
{
    lv_area_t a;
    lv_area_copy(&a, &obj->coords);
    return lv_obj_area_is_visible(obj, &a);
}

void lv_obj_set_ext_click_area(lv_obj_t * obj, lv_coord_t size)
{
    lv_obj_allocate_spec_attr(obj);
    // Without memory for the attributes the click area simply stays as it was.
    if(obj->spec_attr == nullptr) return;
    obj->spec_attr->ext_click_pad = size;
}

void lv_obj_get_click_area(const lv_obj_t * obj, lv_area_t * area)
{
    lv_area_copy(area, &obj->coords);
    if(obj->spec_attr) {
        lv_coord_t p = obj->spec_attr->ext_click_pad;
        // The padding applies to every side: 10 to 19 with a padding of 5 becomes 5 to 24.
        area->x1 = (lv_coord_t)(area->x1 - p);
        area->x2 = (lv_coord_t)(area->x2 + p);
        area->y1 = (lv_coord_t)(area->y1 - p);
        area->y2 = (lv_coord_t)(area->y2 + p);
    }
}

// Decides whether a point hits the object. The flag and state tests come first, then the extended
// click area, and finally the handlers of objects that ask for a finer test.
bool lv_obj_hit_test(lv_obj_t * obj, const lv_point_t * point)
{
    if(!lv_obj_has_flag(obj, LV_OBJ_FLAG_CLICKABLE)) return false;
    if(lv_obj_has_state(obj, LV_STATE_DISABLED)) return false;
    lv_area_t a;
    lv_obj_get_click_area(obj, &a);
    if(!_lv_area_is_point_on(&a, point, 0)) return false;
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_ADV_HITTEST)) {
        lv_hit_test_info_t info;
        info.point = point;
        // Starts as a hit, so the rectangle's answer stands unless a handler changes it.
        info.res = true;
        lv_event_send(obj, LV_EVENT_HIT_TEST, &info);
        return info.res;
    }
    return true;
}

// Limits a width, after turning percentage limits into pixels of ref_width.
lv_coord_t lv_clamp_width(lv_coord_t width, lv_coord_t min_width, lv_coord_t max_width, lv_coord_t ref_width)
{
    if(LV_COORD_IS_PCT(min_width)) min_width = (lv_coord_t)(ref_width * LV_COORD_GET_PCT(min_width) / 100);
    if(LV_COORD_IS_PCT(max_width)) max_width = (lv_coord_t)(ref_width * LV_COORD_GET_PCT(max_width) / 100);
    // The minimum is applied last and wins over a smaller maximum: width 50, minimum 80 and
    // maximum 60 give 80.
    return std::max(min_width, std::min(width, max_width));
}

lv_coord_t lv_clamp_height(lv_coord_t height, lv_coord_t min_height, lv_coord_t max_height, lv_coord_t ref_height)
{
    // The arithmetic does not depend on the axis, so the width version serves here too.
    return lv_clamp_width(height, min_height, max_height, ref_height);
}

} // extern "C"
