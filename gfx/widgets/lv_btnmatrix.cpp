/*
 * Shows and operates a grid of keys that are entries in one array of strings rather than objects
 * of their own. lv_btnmatrix_set_map counts the map and allocates an area and a set of control
 * bits per key; layout_buttons then fills the areas. Pointer and arrow-key events move a single
 * selection, btn_id_sel, which drawing and the VALUE_CHANGED events read. A key's id is its
 * position in the map with the row breaks left out, so code that walks the map must count in that
 * way to index the arrays correctly.
 */
#include "lv_btnmatrix.h"

#if LV_USE_BTNMATRIX
#include "lv_widgets_internal.h"
#include "core/lv_obj_state_scope.h"
#include "core/lv_indev.h"
#include "core/lv_group.h"
#include "draw/lv_draw.h"
#include "font/lv_txt.h"
#include "misc/lv_mem.h"

#include <cstring>

#define MY_CLASS &lv_btnmatrix_class

using lv_widgets::as;

namespace {

/* A map needs at least one entry; this one is what a new matrix shows. */
const char * default_map[] = {"Btn1", "Btn2", "Btn3", "\n", "Btn4", "Btn5", ""};

/* A null entry ends a map as the empty string does, so a map that forgot "" is still read safely. */
bool is_map_end(const char * entry)
{
    return entry == nullptr || entry[0] == '\0';
}

// Call after is_map_end, since strcmp cannot take a null entry. Only the exact string "\n" breaks
// a row; a label that merely contains a newline is still a key.
bool is_row_break(const char * entry)
{
    return std::strcmp(entry, "\n") == 0;
}

uint8_t width_units(lv_btnmatrix_ctrl_t ctrl)
{
    uint8_t w = (uint8_t)(ctrl & _LV_BTNMATRIX_WIDTH);
    // Zeroed controls mean one unit, so an untouched row has equal keys and the unit sum of a row
    // with keys is never zero when the layout divides by it.
    return w != 0 ? w : 1;
}

bool is_hidden(lv_btnmatrix_ctrl_t ctrl)
{
    return (ctrl & LV_BTNMATRIX_CTRL_HIDDEN) != 0;
}

bool is_inactive(lv_btnmatrix_ctrl_t ctrl)
{
    return (ctrl & LV_BTNMATRIX_CTRL_DISABLED) != 0;
}

/* A key a finger can use: shown and enabled. */
bool is_usable(const lv_btnmatrix_t * btnm, uint16_t id)
{
    // Also turns away LV_BTNMATRIX_BTN_NONE, so callers may pass the selection unchecked.
    if(id >= btnm->btn_cnt) return false;
    return !is_hidden(btnm->ctrl_bits[id]) && !is_inactive(btnm->ctrl_bits[id]);
}

void count_map(const char ** map, uint16_t * btn_cnt, uint16_t * row_cnt)
{
    uint16_t btns = 0;
    // Rows are breaks plus one: the default map has 5 keys in 2 rows. A break right before the end
    // adds an empty last row, which still takes its share of the height.
    uint16_t rows = 1;
    for(uint32_t i = 0; !is_map_end(map[i]); i++) {
        if(is_row_break(map[i])) rows++;
        else btns++;
    }
    *btn_cnt = btns;
    *row_cnt = rows;
}

/* Key areas follow the object's size and paddings; the border only narrows the room. */
void layout_buttons(lv_obj_t * obj)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btnm->btn_cnt == 0 || btnm->map_p == nullptr) return;

    const lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    const lv_coord_t pl = lv_obj_get_style_pad_left(obj, LV_PART_MAIN);
    const lv_coord_t pr = lv_obj_get_style_pad_right(obj, LV_PART_MAIN);
    const lv_coord_t pt = lv_obj_get_style_pad_top(obj, LV_PART_MAIN);
    const lv_coord_t pb = lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN);
    const lv_coord_t prow = lv_obj_get_style_pad_row(obj, LV_PART_MAIN);
    const lv_coord_t pcol = lv_obj_get_style_pad_column(obj, LV_PART_MAIN);
    const int32_t max_w = lv_obj_get_width(obj) - pl - pr - 2 * bw;
    const int32_t max_h = lv_obj_get_height(obj) - pt - pb - 2 * bw;
    const int32_t rows = btnm->row_cnt;
    // The gaps are taken out first and the rest is shared, so a large row padding makes the keys
    // smaller instead of pushing them out of the object.
    const int32_t h_no_gap = max_h - prow * (rows - 1);

    const char ** map = btnm->map_p;
    uint32_t entry = 0;
    uint16_t btn = 0;
    for(int32_t row = 0; row < rows; row++) {
        // Edges are computed from the whole height, not by adding up row heights, so rounding does
        // not pile up. With 100 pixels for 3 rows, a gap of 5 and no padding, the rows are 0..32,
        // 38..70 and 76..109.
        const lv_coord_t y1 = (lv_coord_t)(pt + (h_no_gap * row) / rows + row * prow);
        const lv_coord_t y2 = (lv_coord_t)(pt + (h_no_gap * (row + 1)) / rows + row * prow - 1);

        /* The keys of this row and their total width units. */
        uint16_t first = btn;
        // The row is walked once for its total, because the width of its first key already depends
        // on the units of its last.
        uint32_t units = 0;
        uint32_t e = entry;
        for(; !is_map_end(map[e]) && !is_row_break(map[e]); e++) {
            units += width_units(btnm->ctrl_bits[btn]);
            btn++;
        }
        const int32_t cnt = btn - first;
        const int32_t w_no_gap = max_w - pcol * (cnt - 1);
        uint32_t units_before = 0;
        for(int32_t i = 0; i < cnt; i++) {
            const uint8_t wu = width_units(btnm->ctrl_bits[first + i]);
            lv_area_t & a = btnm->button_areas[first + i];
            // Widths follow the units placed before a key. Units 1, 2, 1 on 200 pixels with a gap
            // of 10 and no padding give 0..49, 60..159 and 170..219. An empty row never gets here,
            // so there is no division by zero.
            a.x1 = (lv_coord_t)(pl + (w_no_gap * (int32_t)units_before) / (int32_t)units + i * pcol);
            a.x2 = (lv_coord_t)(pl + (w_no_gap * (int32_t)(units_before + wu)) / (int32_t)units + i * pcol - 1);
            a.y1 = y1;
            a.y2 = y2;
            units_before += wu;
        }
        // Steps over the row break but stays on the end entry, so the map is never read past its
        // end.
        entry = is_map_end(map[e]) ? e : e + 1;
    }
}

void button_abs_area(const lv_obj_t * obj, uint16_t id, lv_area_t * out)
{
    const lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    *out = btnm->button_areas[id];
    // Stored areas are relative to the object's top left corner, so moving the object needs no new
    // layout.
    lv_area_move(out, obj->coords.x1, obj->coords.y1);
}

void invalidate_button(lv_obj_t * obj, uint16_t id)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    // Lets callers pass LV_BTNMATRIX_BTN_NONE for an absent selection.
    if(id >= btnm->btn_cnt) return;
    lv_area_t a;
    button_abs_area(obj, id, &a);
    /* Shadows and outlines of a key reach past its area. */
    lv_coord_t ext = lv_obj_calculate_ext_draw_size(obj, LV_PART_ITEMS);
    lv_area_increase(&a, ext, ext);
    lv_obj_invalidate_area(obj, &a);
}

/* The key under a point; the gaps between keys belong half to each neighbour, so no tap falls
 * between two keys. */
uint16_t button_at(const lv_obj_t * obj, const lv_point_t * p)
{
    const lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    const lv_coord_t prow = lv_obj_get_style_pad_row(obj, LV_PART_MAIN);
    const lv_coord_t pcol = lv_obj_get_style_pad_column(obj, LV_PART_MAIN);
    // Rounded up so that an odd gap is fully covered: with a gap of 5 both neighbours grow by 3
    // and share one pixel, which goes to the lower id.
    const lv_coord_t half_r = (lv_coord_t)((prow + 1) / 2);
    const lv_coord_t half_c = (lv_coord_t)((pcol + 1) / 2);
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
        lv_area_t a;
        button_abs_area(obj, i, &a);
        a.x1 = (lv_coord_t)(a.x1 - half_c);
        a.x2 = (lv_coord_t)(a.x2 + half_c);
        a.y1 = (lv_coord_t)(a.y1 - half_r);
        a.y2 = (lv_coord_t)(a.y2 + half_r);
        // Hidden and disabled keys are found as well; the callers decide with is_usable.
        if(_lv_area_is_point_on(&a, p, 0)) return i;
    }
    return LV_BTNMATRIX_BTN_NONE;
}

// Walks the map from its start, because row breaks keep an id from being an index into it. The
// result is the map's own string, not a copy.
const char * text_of(const lv_btnmatrix_t * btnm, uint16_t id)
{
    if(btnm->map_p == nullptr || id >= btnm->btn_cnt) return nullptr;
    uint16_t btn = 0;
    for(uint32_t i = 0; !is_map_end(btnm->map_p[i]); i++) {
        if(is_row_break(btnm->map_p[i])) continue;
        if(btn == id) return btnm->map_p[i];
        btn++;
    }
    return nullptr;
}

// Clears the checked bit of the other keys but does not set it on id, which is left to the caller.
// Just the keys that change are redrawn.
void make_one_checked(lv_obj_t * obj, uint16_t id)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
        if(i == id) continue;
        if(btnm->ctrl_bits[i] & LV_BTNMATRIX_CTRL_CHECKED) {
            btnm->ctrl_bits[i] = (lv_btnmatrix_ctrl_t)(btnm->ctrl_bits[i] & ~LV_BTNMATRIX_CTRL_CHECKED);
            invalidate_button(obj, i);
        }
    }
}

/* The state a key is drawn in: its own controls plus the matrix's state for the selected key. */
lv_state_t button_state(const lv_obj_t * obj, uint16_t id)
{
    const lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    const lv_btnmatrix_ctrl_t ctrl = btnm->ctrl_bits[id];
    // The matrix's disabled state applies to its keys alike, while pressed and focused belong to
    // the selected key alone.
    lv_state_t s = (lv_state_t)(obj->state & LV_STATE_DISABLED);
    if(ctrl & LV_BTNMATRIX_CTRL_CHECKED) s |= LV_STATE_CHECKED;
    // A disabled key shows no press or focus, even when it is the selected one.
    if(is_inactive(ctrl)) {
        s |= LV_STATE_DISABLED;
    }
    else if(id == btnm->btn_id_sel) {
        s |= (lv_state_t)(obj->state & (LV_STATE_PRESSED | LV_STATE_FOCUSED | LV_STATE_FOCUS_KEY | LV_STATE_EDITED));
    }
    return s;
}

// The box and text descriptors of a key, looked up together for one state.
struct ItemLook {
    lv_draw_rect_dsc_t rect;
    lv_draw_label_dsc_t label;
};

void item_look(lv_obj_t * obj, lv_state_t state, ItemLook * look)
{
    // Lives until the function returns, so both style lookups below see the key's state instead of
    // the matrix's own.
    lv_obj_state_scope in_state(obj, state);
    lv_draw_rect_dsc_init(&look->rect);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_ITEMS, &look->rect);
    lv_draw_label_dsc_init(&look->label);
    lv_obj_init_draw_label_dsc(obj, LV_PART_ITEMS, &look->label);
}

void draw_buttons(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btnm->btn_cnt == 0 || btnm->map_p == nullptr) return;
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);

    /* Most keys are in the default state: look that up once. */
    ItemLook def;
    item_look(obj, LV_STATE_DEFAULT, &def);
    const lv_coord_t ext = lv_obj_calculate_ext_draw_size(obj, LV_PART_ITEMS);

    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_ITEMS, LV_BTNMATRIX_DRAW_PART_BTN);

    uint16_t id = 0;
    for(uint32_t i = 0; !is_map_end(btnm->map_p[i]); i++) {
        const char * txt = btnm->map_p[i];
        if(is_row_break(txt)) continue;
        // The id advances before the hidden check, otherwise the keys after a hidden one would
        // take the wrong controls and areas.
        const uint16_t btn = id++;
        if(is_hidden(btnm->ctrl_bits[btn])) continue;

        lv_area_t area;
        button_abs_area(obj, btn, &area);
        lv_area_t reach = area;
        lv_area_increase(&reach, ext, ext);
        lv_area_t visible;
        // Tested with the extra draw size, so a key just outside the clip is still drawn when its
        // shadow reaches in.
        if(!_lv_area_intersect(&visible, &reach, draw_ctx->clip_area)) continue;

        const lv_state_t state = button_state(obj, btn);
        ItemLook own;
        ItemLook * look = &def;
        if(state != LV_STATE_DEFAULT) {
            item_look(obj, state, &own);
            look = &own;
        }
        // A copy per key, since a BEGIN handler may change the descriptors and the change must not
        // carry over to the next key that uses the shared default look.
        ItemLook drawn = *look;
        if(btnm->ctrl_bits[btn] & LV_BTNMATRIX_CTRL_RECOLOR) drawn.label.flag |= LV_TEXT_FLAG_RECOLOR;

        part.draw_area = &area;
        part.rect_dsc = &drawn.rect;
        part.label_dsc = &drawn.label;
        part.id = btn;
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        lv_draw_rect(draw_ctx, &drawn.rect, &area);

        if(drawn.label.font != nullptr && txt[0] != '\0' && drawn.label.opa > LV_OPA_MIN) {
            lv_point_t size;
            // Measured with no width limit, so lines break only at newlines in the text itself.
            lv_txt_get_size(&size, txt, drawn.label.font, drawn.label.letter_space, drawn.label.line_space,
                            LV_COORD_MAX, drawn.label.flag);
            lv_area_t txt_area;
            // A text of 40 on a key of 100 starts 30 pixels in; a text of 140 starts 20 pixels
            // before the key.
            txt_area.x1 = (lv_coord_t)(area.x1 + (lv_area_get_width(&area) - size.x) / 2);
            txt_area.y1 = (lv_coord_t)(area.y1 + (lv_area_get_height(&area) - size.y) / 2);
            txt_area.x2 = (lv_coord_t)(txt_area.x1 + size.x - 1);
            txt_area.y2 = (lv_coord_t)(txt_area.y1 + size.y - 1);
            drawn.label.align = LV_TEXT_ALIGN_CENTER;
            /* A text wider than its key overflows it, centred, as the default look does. */
            lv_draw_label(draw_ctx, &drawn.label, &txt_area, txt, nullptr);
        }
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    }
}

uint16_t first_usable(const lv_btnmatrix_t * btnm)
{
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
        if(is_usable(btnm, i)) return i;
    }
    return LV_BTNMATRIX_BTN_NONE;
}

// The old and the new key are both redrawn, and either may be LV_BTNMATRIX_BTN_NONE. No event is
// sent, so callers that count the change as a key press send it themselves.
void select_button(lv_obj_t * obj, uint16_t id)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btnm->btn_id_sel == id) return;
    invalidate_button(obj, btnm->btn_id_sel);
    btnm->btn_id_sel = id;
    invalidate_button(obj, id);
}

lv_res_t send_value_changed(lv_obj_t * obj, uint16_t id)
{
    // The event parameter points to this local 32-bit id, so a handler must copy it if it needs
    // the id after returning.
    uint32_t b = id;
    return lv_event_send(obj, LV_EVENT_VALUE_CHANGED, &b);
}

// Splits the usable keys in two: these report on press, on sliding in and on repeat, while
// CLICK_TRIG and POPOVER keys report in on_released. The usable check comes first because it also
// guards the array index.
bool triggers_on_press(const lv_btnmatrix_t * btnm, uint16_t id)
{
    return is_usable(btnm, id) && !(btnm->ctrl_bits[id] & (LV_BTNMATRIX_CTRL_CLICK_TRIG | LV_BTNMATRIX_CTRL_POPOVER));
}

/* Keys move the selection to the next usable key in a direction. */
void move_selection(lv_obj_t * obj, uint32_t key)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btnm->btn_cnt == 0) return;
    uint16_t sel = btnm->btn_id_sel;
    // With nothing selected, the first arrow key only picks a starting point, whichever direction
    // it has.
    if(sel == LV_BTNMATRIX_BTN_NONE) {
        select_button(obj, first_usable(btnm));
        return;
    }
    if(key == LV_KEY_RIGHT || key == LV_KEY_LEFT) {
        const int step = key == LV_KEY_RIGHT ? 1 : -1;
        // The counter is signed so that stepping left from key 0 gives -1 and ends the loop. Ids
        // run on across rows, so the selection passes from a row's end to the next row, but it
        // does not wrap around at the ends of the map.
        for(int i = sel + step; i >= 0 && i < btnm->btn_cnt; i += step) {
            if(is_usable(btnm, (uint16_t)i)) {
                select_button(obj, (uint16_t)i);
                return;
            }
        }
        return;
    }
    /* Up and down: the usable key of the next row whose centre is closest to this one's. */
    const lv_area_t & cur = btnm->button_areas[sel];
    const lv_coord_t cx = (lv_coord_t)((cur.x1 + cur.x2) / 2);
    const bool down = key == LV_KEY_DOWN;
    uint16_t best = LV_BTNMATRIX_BTN_NONE;
    lv_coord_t best_row = 0;
    int32_t best_dist = INT32_MAX;
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
        if(!is_usable(btnm, i)) continue;
        const lv_area_t & a = btnm->button_areas[i];
        // Drops the current row and the rows on the other side. Unusable keys were dropped before,
        // so a row without usable keys is skipped and the search reaches the one behind it.
        if(down ? a.y1 <= cur.y1 : a.y1 >= cur.y1) continue;
        // Zero when this key's centre line falls inside the candidate, otherwise the distance to
        // its nearer edge: from 50, a key spanning 70..100 is 20 away.
        const int32_t dist = a.x1 <= cx && cx <= a.x2 ? 0 : (a.x1 > cx ? a.x1 - cx : cx - a.x2);
        const bool nearer_row = best == LV_BTNMATRIX_BTN_NONE || (down ? a.y1 < best_row : a.y1 > best_row);
        // A nearer row wins whatever its distance; within one row the smaller distance wins, and
        // on a tie the lower id stays.
        if(nearer_row || (a.y1 == best_row && dist < best_dist)) {
            best = i;
            best_row = a.y1;
            best_dist = dist;
        }
    }
    if(best != LV_BTNMATRIX_BTN_NONE) select_button(obj, best);
}

void btnmatrix_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    // The fields must be set before the map: lv_btnmatrix_set_map compares the count and the
    // selection and frees the old arrays.
    btnm->map_p = nullptr;
    btnm->button_areas = nullptr;
    btnm->ctrl_bits = nullptr;
    btnm->btn_cnt = 0;
    btnm->row_cnt = 0;
    btnm->btn_id_sel = LV_BTNMATRIX_BTN_NONE;
    btnm->one_check = 0;
    lv_btnmatrix_set_map(obj, default_map);
}

// The map itself is not freed, because the widget only borrows the caller's array.
void btnmatrix_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    lv_mem_free(btnm->button_areas);
    lv_mem_free(btnm->ctrl_bits);
    btnm->button_areas = nullptr;
    btnm->ctrl_bits = nullptr;
}

void on_pressed(lv_obj_t * obj, lv_event_t * e)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    lv_indev_t * indev = lv_event_get_indev(e);
    if(indev == nullptr) indev = lv_indev_get_act();
    // Only a pointer has a position to look up. A keypad or encoder presses the key that is
    // already selected.
    if(lv_indev_get_type(indev) == LV_INDEV_TYPE_POINTER) {
        lv_point_t p;
        lv_indev_get_point(indev, &p);
        const uint16_t id = button_at(obj, &p);
        /* A disabled or hidden key takes no press: nothing is selected. */
        select_button(obj, is_usable(btnm, id) ? id : LV_BTNMATRIX_BTN_NONE);
    }
    const uint16_t sel = btnm->btn_id_sel;
    // Needed even if the selection did not change, since select_button then returns early while
    // the key's pressed look is new.
    invalidate_button(obj, sel);
    if(triggers_on_press(btnm, sel)) send_value_changed(obj, sel);
}

void on_pressing(lv_obj_t * obj, lv_event_t * e)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    lv_indev_t * indev = lv_event_get_indev(e);
    if(indev == nullptr || lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
    /* A finger that started a scroll is not typing. */
    if(lv_indev_get_scroll_obj(indev) != nullptr) return;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    uint16_t id = button_at(obj, &p);
    if(!is_usable(btnm, id)) id = LV_BTNMATRIX_BTN_NONE;
    // This event repeats while the finger is down, so staying on one key must not report it again.
    if(id == btnm->btn_id_sel) return;
    select_button(obj, id);
    // The finger is on another key now, so the time towards a long press starts over for it.
    lv_indev_reset_long_press(indev);
    // Sliding onto a key counts as pressing it, unless it is one that waits for the release.
    if(triggers_on_press(btnm, id)) send_value_changed(obj, id);
}

void on_released(lv_obj_t * obj, lv_event_t * e)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    const uint16_t sel = btnm->btn_id_sel;
    if(!is_usable(btnm, sel)) return;
    lv_indev_t * indev = lv_event_get_indev(e);
    /* Letting go at the end of a scroll is no key press. */
    if(indev && lv_indev_get_scroll_obj(indev) != nullptr) return;
    // A reference into the array, so the toggle below is stored directly and a VALUE_CHANGED
    // handler already sees the new checked state.
    lv_btnmatrix_ctrl_t & ctrl = btnm->ctrl_bits[sel];
    if(ctrl & LV_BTNMATRIX_CTRL_CHECKABLE) {
        // With one_check set, a click on the checked key leaves it checked, so clicking cannot end
        // with no key checked.
        if((ctrl & LV_BTNMATRIX_CTRL_CHECKED) && !btnm->one_check)
            ctrl = (lv_btnmatrix_ctrl_t)(ctrl & ~LV_BTNMATRIX_CTRL_CHECKED);
        else ctrl = (lv_btnmatrix_ctrl_t)(ctrl | LV_BTNMATRIX_CTRL_CHECKED);
        if(btnm->one_check) make_one_checked(obj, sel);
    }
    invalidate_button(obj, sel);
    // Keep this last: a handler may set a map of another size, which frees the array that ctrl
    // refers to.
    if(ctrl & (LV_BTNMATRIX_CTRL_CLICK_TRIG | LV_BTNMATRIX_CTRL_POPOVER)) send_value_changed(obj, sel);
}

void btnmatrix_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class goes first, which puts the matrix's background beneath the keys.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;

    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);

    switch(code) {
        case LV_EVENT_STYLE_CHANGED:
        case LV_EVENT_SIZE_CHANGED:
            // Key areas depend on the object's size, paddings and border width, so a change of
            // size or style makes them stale.
            layout_buttons(obj);
            lv_obj_invalidate(obj);
            break;
        case LV_EVENT_REFR_EXT_DRAW_SIZE: {
            lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
            lv_coord_t items = lv_obj_calculate_ext_draw_size(obj, LV_PART_ITEMS);
            if(s && items > *s) *s = items;
            break;
        }
        case LV_EVENT_PRESSED:
            on_pressed(obj, e);
            break;
        case LV_EVENT_PRESSING:
            on_pressing(obj, e);
            break;
        case LV_EVENT_LONG_PRESSED_REPEAT: {
            const uint16_t sel = btnm->btn_id_sel;
            // triggers_on_press has to be tested first, as it proves that sel is a valid index.
            // Keys that wait for the release do not repeat either.
            if(triggers_on_press(btnm, sel) && !(btnm->ctrl_bits[sel] & LV_BTNMATRIX_CTRL_NO_REPEAT)) {
                send_value_changed(obj, sel);
            }
            break;
        }
        case LV_EVENT_RELEASED:
            on_released(obj, e);
            break;
        case LV_EVENT_PRESS_LOST:
            // The selection is kept and nothing is reported; the key is only redrawn without its
            // pressed look.
            invalidate_button(obj, btnm->btn_id_sel);
            break;
        case LV_EVENT_FOCUSED: {
            lv_indev_type_t t = lv_indev_get_type(lv_indev_get_act());
            // Keypads and encoders need a selected key to start from, and a selection that is
            // still usable is kept. A pointer picks its key when it presses.
            if((t == LV_INDEV_TYPE_KEYPAD || t == LV_INDEV_TYPE_ENCODER) && !is_usable(btnm, btnm->btn_id_sel)) {
                select_button(obj, first_usable(btnm));
            }
            break;
        }
        case LV_EVENT_DEFOCUSED:
        case LV_EVENT_LEAVE:
            select_button(obj, LV_BTNMATRIX_BTN_NONE);
            break;
        case LV_EVENT_KEY: {
            const uint32_t key = lv_event_get_key(e);
            if(key == LV_KEY_RIGHT || key == LV_KEY_LEFT || key == LV_KEY_UP || key == LV_KEY_DOWN)
                move_selection(obj, key);
            break;
        }
        case LV_EVENT_DRAW_MAIN:
            draw_buttons(e);
            break;
        default:
            break;
    }
}

} // namespace

extern "C" {

// Editable and in the default group, so that an encoder can enter the matrix and move between its
// keys.
const lv_obj_class_t lv_btnmatrix_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = btnmatrix_constructor,
    .destructor_cb = btnmatrix_destructor,
    .user_data = nullptr,
    .event_cb = btnmatrix_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF,
    .editable = LV_OBJ_CLASS_EDITABLE_TRUE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_btnmatrix_t),
};

lv_obj_t * lv_btnmatrix_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

// Keeps the pointer and copies nothing, so the array and its strings must stay valid for as long
// as the matrix uses them.
void lv_btnmatrix_set_map(lv_obj_t * obj, const char * map[])
{
    if(obj == nullptr || map == nullptr) return;
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    uint16_t btn_cnt = 0;
    uint16_t row_cnt = 0;
    count_map(map, &btn_cnt, &row_cnt);

    /* Controls belong to key positions: a map of the same size keeps them. */
    if(btn_cnt != btnm->btn_cnt || btnm->ctrl_bits == nullptr) {
        // At least one element, so an empty map also gets real arrays and a null ctrl_bits keeps
        // meaning that nothing was allocated yet.
        const size_t n = btn_cnt ? btn_cnt : 1;
        auto * areas = static_cast<lv_area_t *>(lv_mem_alloc(sizeof(lv_area_t) * n));
        auto * ctrl = static_cast<lv_btnmatrix_ctrl_t *>(lv_mem_alloc(sizeof(lv_btnmatrix_ctrl_t) * n));
        // Both new arrays are secured before the old ones are freed. On failure the one that
        // succeeded is given back and the matrix keeps its previous map and controls.
        if(areas == nullptr || ctrl == nullptr) {
            lv_mem_free(areas);
            lv_mem_free(ctrl);
            return;
        }
        lv_memset_00(areas, sizeof(lv_area_t) * n);
        lv_memset_00(ctrl, sizeof(lv_btnmatrix_ctrl_t) * n);
        lv_mem_free(btnm->button_areas);
        lv_mem_free(btnm->ctrl_bits);
        btnm->button_areas = areas;
        btnm->ctrl_bits = ctrl;
        btnm->btn_cnt = btn_cnt;
        // An id beyond the new count would point outside the new arrays; a smaller one stays
        // selected.
        if(btnm->btn_id_sel >= btn_cnt) btnm->btn_id_sel = LV_BTNMATRIX_BTN_NONE;
    }
    // Outside the block above, because a map with the same number of keys may break its rows
    // elsewhere. The layout reads both fields, so it comes after them.
    btnm->row_cnt = row_cnt;
    btnm->map_p = map;
    layout_buttons(obj);
    lv_obj_invalidate(obj);
}

void lv_btnmatrix_set_ctrl_map(lv_obj_t * obj, const lv_btnmatrix_ctrl_t ctrl_map[])
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(ctrl_map == nullptr) return;
    // ctrl_map needs one element per key, with row breaks not counted. It is copied, so the
    // caller's array may go afterwards.
    lv_memcpy(btnm->ctrl_bits, ctrl_map, sizeof(lv_btnmatrix_ctrl_t) * btnm->btn_cnt);
    if(btnm->one_check) {
        for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
            // If several keys come in checked, the one with the lowest id stays checked.
            if(btnm->ctrl_bits[i] & LV_BTNMATRIX_CTRL_CHECKED) {
                make_one_checked(obj, i);
                break;
            }
        }
    }
    // The new controls may bring other widths.
    layout_buttons(obj);
    lv_obj_invalidate(obj);
}

void lv_btnmatrix_set_selected_btn(lv_obj_t * obj, uint16_t btn_id)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    // Ids out of range are ignored, while LV_BTNMATRIX_BTN_NONE clears the selection.
    if(btn_id >= btnm->btn_cnt && btn_id != LV_BTNMATRIX_BTN_NONE) return;
    select_button(obj, btn_id);
}

void lv_btnmatrix_set_btn_ctrl(lv_obj_t * obj, uint16_t btn_id, lv_btnmatrix_ctrl_t ctrl)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btn_id >= btnm->btn_cnt) return;
    if(btnm->one_check && (ctrl & LV_BTNMATRIX_CTRL_CHECKED)) make_one_checked(obj, btn_id);
    const lv_btnmatrix_ctrl_t before = btnm->ctrl_bits[btn_id];
    // Bits are added to those already set. To replace a width, use lv_btnmatrix_set_btn_width.
    btnm->ctrl_bits[btn_id] = (lv_btnmatrix_ctrl_t)(before | ctrl);
    // A key that can no longer be pressed must not stay selected. The field is set directly
    // because the key is redrawn below anyway.
    if((ctrl & LV_BTNMATRIX_CTRL_DISABLED) && btnm->btn_id_sel == btn_id) btnm->btn_id_sel = LV_BTNMATRIX_BTN_NONE;
    // A new width shifts the other keys of the row and needs a full layout; other bits only change
    // how this key looks.
    if((before & _LV_BTNMATRIX_WIDTH) != (btnm->ctrl_bits[btn_id] & _LV_BTNMATRIX_WIDTH)) {
        layout_buttons(obj);
        lv_obj_invalidate(obj);
    }
    else {
        invalidate_button(obj, btn_id);
    }
}

void lv_btnmatrix_clear_btn_ctrl(lv_obj_t * obj, uint16_t btn_id, lv_btnmatrix_ctrl_t ctrl)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btn_id >= btnm->btn_cnt) return;
    const lv_btnmatrix_ctrl_t before = btnm->ctrl_bits[btn_id];
    // Clearing the width bits brings the key back to one unit.
    btnm->ctrl_bits[btn_id] = (lv_btnmatrix_ctrl_t)(before & ~ctrl);
    if((before & _LV_BTNMATRIX_WIDTH) != (btnm->ctrl_bits[btn_id] & _LV_BTNMATRIX_WIDTH)) {
        layout_buttons(obj);
        lv_obj_invalidate(obj);
    }
    else {
        invalidate_button(obj, btn_id);
    }
}

void lv_btnmatrix_set_btn_ctrl_all(lv_obj_t * obj, lv_btnmatrix_ctrl_t ctrl)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    // Goes through the single-key call so its rules hold here too: with one_check set, checking
    // all keys leaves just the last one checked.
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) lv_btnmatrix_set_btn_ctrl(obj, i, ctrl);
}

void lv_btnmatrix_clear_btn_ctrl_all(lv_obj_t * obj, lv_btnmatrix_ctrl_t ctrl)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) lv_btnmatrix_clear_btn_ctrl(obj, i, ctrl);
}

void lv_btnmatrix_set_btn_width(lv_obj_t * obj, uint16_t btn_id, uint8_t width)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btn_id >= btnm->btn_cnt) return;
    // The width occupies the lowest bits, so the mask is also the largest width; a greater number
    // would spill into the flags. A width of 0 is laid out as 1.
    if(width > _LV_BTNMATRIX_WIDTH) width = _LV_BTNMATRIX_WIDTH;
    btnm->ctrl_bits[btn_id] = (lv_btnmatrix_ctrl_t)((btnm->ctrl_bits[btn_id] & ~_LV_BTNMATRIX_WIDTH) | width);
    layout_buttons(obj);
    lv_obj_invalidate(obj);
}

void lv_btnmatrix_set_one_checked(lv_obj_t * obj, bool en)
{
    lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    btnm->one_check = en ? 1 : 0;
    if(!en) return;
    // Turning the rule on keeps the checked key with the lowest id and clears the others. If none
    // is checked, none becomes checked.
    for(uint16_t i = 0; i < btnm->btn_cnt; i++) {
        if(btnm->ctrl_bits[i] & LV_BTNMATRIX_CTRL_CHECKED) {
            make_one_checked(obj, i);
            break;
        }
    }
}

const char ** lv_btnmatrix_get_map(const lv_obj_t * obj)
{
    return as<lv_btnmatrix_t>(obj)->map_p;
}

uint16_t lv_btnmatrix_get_selected_btn(const lv_obj_t * obj)
{
    return as<lv_btnmatrix_t>(obj)->btn_id_sel;
}

// Returns null for an id outside the map, LV_BTNMATRIX_BTN_NONE included.
const char * lv_btnmatrix_get_btn_text(const lv_obj_t * obj, uint16_t btn_id)
{
    return text_of(as<lv_btnmatrix_t>(obj), btn_id);
}

bool lv_btnmatrix_has_btn_ctrl(lv_obj_t * obj, uint16_t btn_id, lv_btnmatrix_ctrl_t ctrl)
{
    const lv_btnmatrix_t * btnm = as<lv_btnmatrix_t>(obj);
    if(btn_id >= btnm->btn_cnt) return false;
    // All the bits asked for must be set: asking for CHECKED and DISABLED together is false when
    // the key has only one of them.
    return (btnm->ctrl_bits[btn_id] & ctrl) == ctrl;
}

bool lv_btnmatrix_get_one_checked(const lv_obj_t * obj)
{
    return as<lv_btnmatrix_t>(obj)->one_check;
}

} // extern "C"

#endif /* LV_USE_BTNMATRIX */
