/*
 * Draws a closed field with the chosen option and a list that opens over the screen. The options
 * are one newline-separated string, shared with the label inside the list, so the text, the option
 * count and the chosen index have to change together, which options_changed sees to. The list is
 * created on the top layer at the first opening, then hidden and shown again; list and dropdown
 * point at each other, and either destructor cuts the link. Keys move a provisional index, while a
 * touch moves a pressed index; both end in choose_option, which commits, closes and then reports.
 * Closing without a commit goes back to the last committed index.
 */
#include "lv_dropdown.h"

#if LV_USE_DROPDOWN
#include "lv_widgets_internal.h"
#include "core/lv_obj_state_scope.h"
#include "draw/lv_draw_clip_scope.h"
#include "core/lv_disp.h"
#include "core/lv_group.h"
#include "core/lv_indev.h"
#include "core/lv_indev_press_watch.h"
#include "draw/lv_img_decoder.h"
#include "font/lv_symbol_def.h"
#include "font/lv_txt.h"
#include "misc/lv_mem.h"

#include <cstring>

#define MY_CLASS &lv_dropdown_class

using lv_widgets::as;

namespace {

// Marks "no option is pressed" in pr_opt_id. It can't collide with a real index, because
// count_options stops at 0xFFFE and the highest index is then 0xFFFD.
constexpr uint16_t kNoOption = 0xFFFF;
const char kDefaultOptions[] = "Option 1\nOption 2\nOption 3";

// Counts newlines plus one, so "A\nB" gives 2 and "A\n" also gives 2, the second option being
// empty. Null or empty text gives 0 rather than one empty option.
uint16_t count_options(const char * options)
{
    if(options == nullptr || options[0] == '\0') return 0;
    uint32_t n = 1;
    for(const char * p = options; *p; p++) {
        if(*p == '\n') n++;
    }
    return (uint16_t)(n > 0xFFFE ? 0xFFFE : n);
}

/* The start of option id and its length in bytes. */
const char * option_at(const char * options, uint32_t id, size_t * len)
{
    const char * p = options;
    // Each turn skips one line, so the cost grows with id. For "A\nBB\nC" and id 1, p lands on the
    // first B and the length comes out as 2. An id past the end stops at the terminating zero and
    // yields length 0.
    for(uint32_t i = 0; i < id && p && *p; i++) {
        const char * nl = std::strchr(p, '\n');
        p = nl ? nl + 1 : p + std::strlen(p);
    }
    if(p == nullptr) {
        *len = 0;
        // The result is not zero-terminated at the option's end: callers have to use len, since
        // the text runs on into the next options.
        return "";
    }
    const char * nl = std::strchr(p, '\n');
    *len = nl ? (size_t)(nl - p) : std::strlen(p);
    return p;
}

// Reads static_txt to learn who owns the old text, so a caller must run this before it sets the
// flag for the new text. The list's label still points at the old text afterwards, until
// options_changed hands it the new one.
void free_options(lv_dropdown_t * dd)
{
    if(!dd->static_txt && dd->options) lv_mem_free(dd->options);
    dd->options = nullptr;
}

lv_obj_t * list_label(const lv_dropdown_t * dd)
{
    // The label is found by position: create_list makes it the list's first child, and it has to
    // stay first. The result is null until the list has been created.
    return dd->list ? lv_obj_get_child(dd->list, 0) : nullptr;
}

void place_list(lv_obj_t * obj);

/* The list shows the options text itself, so it follows every change of it. */
void options_changed(lv_obj_t * obj)
{
    // Every setter that replaces the text ends here. The count comes first because the chosen
    // index is clamped against it: index 4 with 3 options left becomes 2. Committed and
    // provisional index are made equal, and the pressed mark is dropped as it may name an option
    // that is gone.
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    dd->option_cnt = count_options(dd->options);
    if(dd->option_cnt == 0) dd->sel_opt_id = 0;
    else if(dd->sel_opt_id >= dd->option_cnt) dd->sel_opt_id = (uint16_t)(dd->option_cnt - 1);
    dd->sel_opt_id_orig = dd->sel_opt_id;
    dd->pr_opt_id = kNoOption;
    lv_obj_t * label = list_label(dd);
    // The label keeps the pointer instead of a copy, so it must be given the new text before
    // anything draws or measures it again.
    if(label) lv_label_set_text_static(label, dd->options ? dd->options : "");
    lv_obj_invalidate(obj);
    // A different number of lines changes the height the list wants, and perhaps the side it fits
    // on.
    if(lv_dropdown_is_open(obj)) place_list(obj);
}

bool symbol_is_text(const void * symbol)
{
    return lv_img_src_get_type(symbol) == LV_IMG_SRC_SYMBOL;
}

/* Line pitch and text top of the list's options, in screen coordinates. */
struct ListLines {
    // Text top of option 0. It moves with the label as the list scrolls, so positions worked out
    // from it need no separate scroll offset.
    lv_coord_t top;
    lv_coord_t line_h;
    lv_coord_t line_space;
};

// Hit testing, band drawing and scrolling all take their line geometry from here, which keeps them
// in agreement. The bands match the text as long as the label draws with this same font and line
// space.
ListLines list_lines(lv_obj_t * list, lv_obj_t * label)
{
    const lv_font_t * font = lv_obj_get_style_text_font(label, LV_PART_MAIN);
    ListLines l;
    lv_area_t content;
    lv_obj_get_content_coords(label, &content);
    l.top = content.y1;
    l.line_h = font ? lv_font_get_line_height(font) : 0;
    l.line_space = lv_obj_get_style_text_line_space(list, LV_PART_MAIN);
    return l;
}

uint16_t option_on_y(lv_obj_t * obj, lv_coord_t y)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_obj_t * label = list_label(dd);
    if(label == nullptr || dd->option_cnt == 0) return kNoOption;
    ListLines l = list_lines(dd->list, label);
    lv_coord_t pitch = (lv_coord_t)(l.line_h + l.line_space);
    if(pitch <= 0) return 0;
    // Half the line space is added so that the borders between options fall midway between lines,
    // as in option_band. With top 100, line height 20 and line space 10 the pitch is 30: y 124
    // gives 29 / 30 = 0 and y 125 gives 30 / 30 = 1. A point above the first line counts as option
    // 0, one below the last line as the last option.
    int32_t rel = y - l.top + l.line_space / 2;
    if(rel < 0) return 0;
    int32_t id = rel / pitch;
    if(id >= dd->option_cnt) id = dd->option_cnt - 1;
    return (uint16_t)id;
}

/* The band of option id across the list, half the line space above and below its line. */
lv_area_t option_band(lv_obj_t * obj, uint16_t id)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_obj_t * label = list_label(dd);
    ListLines l = list_lines(dd->list, label);
    lv_coord_t bw = lv_obj_get_style_border_width(dd->list, LV_PART_MAIN);
    lv_area_t a;
    a.x1 = (lv_coord_t)(dd->list->coords.x1 + bw);
    a.x2 = (lv_coord_t)(dd->list->coords.x2 - bw);
    // With top 100, line height 20 and line space 10, option 0 covers 95 to 124 and option 1
    // covers 125 to 154. Neighbouring bands touch without overlapping, so redrawing one leaves the
    // other alone. The caller must make sure that the list and its label exist.
    a.y1 = (lv_coord_t)(l.top + id * (l.line_h + l.line_space) - l.line_space / 2);
    a.y2 = (lv_coord_t)(a.y1 + l.line_h + l.line_space - 1);
    return a;
}

void invalidate_option(lv_obj_t * obj, uint16_t id)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    if(dd->list == nullptr || id == kNoOption) return;
    lv_area_t a = option_band(obj, id);
    lv_obj_invalidate_area(dd->list, &a);
}

void set_pressed_option(lv_obj_t * obj, uint16_t id)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // PRESSING arrives again and again while a finger rests on the list; without this return each
    // one would redraw the band.
    if(dd->pr_opt_id == id) return;
    // The old band is invalidated before the index changes and the new one after it, so both the
    // option losing the mark and the one gaining it are redrawn.
    invalidate_option(obj, dd->pr_opt_id);
    dd->pr_opt_id = id;
    invalidate_option(obj, id);
}

/* Draws one option's band in the list's SELECTED part as it looks in the given state, and its
 * text over it in that part's text colour. */
void draw_option_band(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, uint16_t id, lv_state_t state)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_obj_t * list = dd->list;
    lv_obj_t * label = list_label(dd);
    if(label == nullptr || id >= dd->option_cnt) return;

    lv_draw_rect_dsc_t rect;
    lv_draw_label_dsc_t text;
    {
        // The inner block limits the borrowed state to the time the descriptors are filled; the
        // drawing below works from the descriptors alone.
        lv_obj_state_scope look(list, state);
        lv_draw_rect_dsc_init(&rect);
        lv_obj_init_draw_rect_dsc(list, LV_PART_SELECTED, &rect);
        lv_draw_label_dsc_init(&text);
        lv_obj_init_draw_label_dsc(list, LV_PART_SELECTED, &text);
    }

    lv_area_t band = option_band(obj, id);
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &band, draw_ctx->clip_area)) return;
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    lv_draw_rect(draw_ctx, &rect, &band);

    /* The whole options text at the label's place, clipped to the band, redraws just this line. */
    lv_area_t txt_area;
    lv_obj_get_content_coords(label, &txt_area);
    // A far right edge together with the EXPAND flag keeps a long option on one line. If it
    // wrapped, each later option would slide down and out of its band.
    txt_area.x2 = LV_COORD_MAX / 2;
    text.line_space = lv_obj_get_style_text_line_space(list, LV_PART_MAIN);
    text.flag |= LV_TEXT_FLAG_EXPAND;
    lv_draw_label(draw_ctx, &text, &txt_area, lv_label_get_text(label), nullptr);
}

void list_draw_post(lv_event_t * e)
{
    lv_obj_t * list = lv_event_get_target(e);
    lv_obj_t * obj = as<lv_dropdown_list_t>(list)->dropdown;
    if(obj == nullptr) return;
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    /* Both bands are clipped to the list's inside, as its children are. */
    const lv_area_t inside = lv_widgets::inside_border(list);
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &inside, draw_ctx->clip_area)) return;
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    // A pressed option that is also the chosen one is left to the second branch, which draws it
    // once with CHECKED and PRESSED combined. With the highlight off, that option therefore gets
    // no band even while it is pressed.
    if(dd->pr_opt_id != kNoOption && dd->pr_opt_id != dd->sel_opt_id) {
        draw_option_band(obj, draw_ctx, dd->pr_opt_id, LV_STATE_PRESSED);
    }
    if(dd->selected_highlight) {
        lv_state_t st = LV_STATE_CHECKED;
        if(dd->pr_opt_id == dd->sel_opt_id) st |= LV_STATE_PRESSED;
        draw_option_band(obj, draw_ctx, dd->sel_opt_id, st);
    }
}

void choose_option(lv_obj_t * obj, uint16_t id)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    if(id == kNoOption || id >= dd->option_cnt) return;
    // Compared with the committed index, not with sel_opt_id, which keys may already have moved.
    bool changed = id != dd->sel_opt_id_orig;
    dd->sel_opt_id = id;
    // Both indexes have to be set before the close below, because lv_dropdown_close puts
    // sel_opt_id back to sel_opt_id_orig when they differ and would undo the choice.
    dd->sel_opt_id_orig = id;
    lv_obj_invalidate(obj);
    lv_dropdown_close(obj);
    // Sent last, when the list is hidden and the new index is in place, so a handler reads the
    // final state. Choosing the same option again closes the list without this event. The close
    // sends CANCEL first, so CANCEL alone does not mean that nothing was chosen.
    if(changed) lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void list_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * list = lv_event_get_target(e);
    if(code != LV_EVENT_DRAW_POST) {
        // A result other than OK means the list must not be touched any more, for instance because
        // a handler deleted it.
        if(lv_obj_event_base(&lv_dropdownlist_class, e) != LV_RES_OK) return;
    }
    lv_obj_t * obj = as<lv_dropdown_list_t>(list)->dropdown;
    // The link is empty while the list is being constructed and after the dropdown's destructor
    // has cut it; events still arrive at both times.
    if(obj == nullptr) return;
    lv_indev_t * indev = lv_indev_get_act();

    if(code == LV_EVENT_PRESSED || code == LV_EVENT_PRESSING) {
        if(indev == nullptr || lv_indev_get_scroll_obj(indev) != nullptr) {
            // Once the press has turned into a scroll, the option under the finger is no longer a
            // candidate.
            set_pressed_option(obj, kNoOption);
            return;
        }
        lv_point_t p;
        lv_indev_get_point(indev, &p);
        set_pressed_option(obj, option_on_y(obj, p.y));
    }
    else if(code == LV_EVENT_SCROLL_BEGIN || code == LV_EVENT_PRESS_LOST) {
        set_pressed_option(obj, kNoOption);
    }
    else if(code == LV_EVENT_RELEASED) {
        // Kept before the mark is cleared, as a fallback for when the release point gives no
        // option. Normally the option under the release point wins, even if another one was marked
        // last.
        uint16_t id = as<lv_dropdown_t>(obj)->pr_opt_id;
        set_pressed_option(obj, kNoOption);
        /* A drag that scrolled the list chooses nothing. */
        if(indev && lv_indev_get_scroll_obj(indev) == nullptr) {
            lv_point_t p;
            lv_indev_get_point(indev, &p);
            uint16_t at = option_on_y(obj, p.y);
            choose_option(obj, at != kNoOption ? at : id);
        }
    }
    else if(code == LV_EVENT_DRAW_POST) {
        /* The bands go under the border the base class draws afterwards. */
        list_draw_post(e);
        lv_obj_event_base(&lv_dropdownlist_class, e);
    }
}

void list_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    // If a press on the list took the focus, the dropdown would get DEFOCUSED and close the list
    // before the release could choose anything.
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    // place_list sets the position by hand, so a layout on the top layer must not move the list.
    lv_obj_add_flag(obj, LV_OBJ_FLAG_IGNORE_LAYOUT);
    // Hidden is what counts as closed: lv_dropdown_is_open tests this flag, so a new list stays
    // closed until lv_dropdown_open clears it.
    lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
    as<lv_dropdown_list_t>(obj)->dropdown = nullptr;
}

void list_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_t * dd_obj = as<lv_dropdown_list_t>(obj)->dropdown;
    // The list can be deleted before its dropdown, for example along with its parent layer.
    // Clearing the pointer makes the next opening create a new list.
    if(dd_obj) as<lv_dropdown_t>(dd_obj)->list = nullptr;
}

/* Objects that do not take the focus send the dropdown no defocus: a press on anything but the
 * dropdown and its list closes the list all the same. */
void press_outside_cb(lv_obj_t * obj, lv_obj_t * pressed)
{
    lv_obj_t * list = as<lv_dropdown_t>(obj)->list;
    // A press on a child of the list, such as its label, counts as inside and leaves the list
    // open.
    if(list == nullptr || lv_widgets::is_inside(pressed, list)) return;
    lv_dropdown_close(obj);
}

void watch_outside(lv_obj_t * obj, bool en)
{
    if(en) lv_core::watch_presses_outside(obj, press_outside_cb);
    else lv_core::unwatch_presses_outside(obj);
}

/* The list lives on the top layer, so it would stay over a screen loaded in place of the
 * dropdown's: it closes when its screen goes. */
void screen_unload_cb(lv_event_t * e)
{
    lv_dropdown_close(static_cast<lv_obj_t *>(lv_event_get_user_data(e)));
}

void watch_screen(lv_obj_t * obj, bool en)
{
    lv_obj_t * scr = lv_obj_get_screen(obj);
    if(scr == nullptr) return;
    // Removing first keeps one callback per dropdown, however often open is called without a close
    // between. The dropdown is the user data, so other dropdowns on the same screen keep theirs.
    lv_obj_remove_event_cb_with_user_data(scr, screen_unload_cb, obj);
    if(en) lv_obj_add_event_cb(scr, screen_unload_cb, LV_EVENT_SCREEN_UNLOAD_START, obj);
}

lv_obj_t * create_list(lv_obj_t * obj)
{
    lv_obj_t * layer = lv_disp_get_layer_top(lv_obj_get_disp(obj));
    if(layer == nullptr) return nullptr;
    lv_obj_t * list = lv_widgets::create(&lv_dropdownlist_class, layer);
    if(list == nullptr) return nullptr;
    as<lv_dropdown_list_t>(list)->dropdown = obj;
    lv_obj_t * label = lv_label_create(list);
    if(label == nullptr) {
        // Deleting the half-built list runs list_destructor, which follows the link set above.
        // dd->list is assigned further down, once the label exists, so a list without a label is
        // never left behind in it.
        lv_obj_del(list);
        return nullptr;
    }
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    dd->list = list;
    lv_label_set_text_static(label, dd->options ? dd->options : "");
    return list;
}

/* Below the dropdown unless the other side has more room; never taller than the room. */
void place_list(lv_obj_t * obj)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_obj_t * list = dd->list;
    lv_obj_t * label = list_label(dd);
    // The position below is worked out from obj->coords, which are out of date while a layout is
    // pending.
    lv_obj_update_layout(obj);
    lv_disp_t * disp = lv_obj_get_disp(obj);
    lv_coord_t disp_w = lv_disp_get_hor_res(disp);
    lv_coord_t disp_h = lv_disp_get_ver_res(disp);

    // The width is set before the label is measured, because the label's layout can depend on it.
    lv_obj_set_width(list, lv_obj_get_width(obj));
    lv_obj_update_layout(label);
    lv_coord_t frame =
        (lv_coord_t)(lv_obj_get_style_pad_top(list, LV_PART_MAIN) + lv_obj_get_style_pad_bottom(list, LV_PART_MAIN) +
                     2 * lv_obj_get_style_border_width(list, LV_PART_MAIN));
    // The height that shows every option without scrolling; the style's maximum and the room on
    // the display then reduce it, and the rest is reached by scrolling.
    lv_coord_t want = (lv_coord_t)(lv_obj_get_height(label) + frame);
    lv_coord_t max_h = lv_obj_get_style_max_height(list, LV_PART_MAIN);
    // A percentage is taken of the display's height: 50 % on a display 480 high allows 240.
    if(LV_COORD_IS_PCT(max_h)) max_h = (lv_coord_t)(disp_h * LV_COORD_GET_PCT(max_h) / 100);
    if(want > max_h) want = max_h;

    const lv_area_t & c = obj->coords;
    lv_dir_t dir = dd->dir;
    if(dir == LV_DIR_BOTTOM || dir == LV_DIR_TOP) {
        lv_coord_t below = (lv_coord_t)(disp_h - c.y2 - 1);
        lv_coord_t above = c.y1;
        // The side is switched when the list does not fit on the wanted one and the other has more
        // room. With a display 240 high and a dropdown from y 150 to 189, below is 50 and above is
        // 150. A list of 120 asked for at the bottom goes to the top, at y 150 - 120 = 30, and
        // ends at 149, right against the dropdown.
        if(dir == LV_DIR_BOTTOM && want > below && above > below) dir = LV_DIR_TOP;
        else if(dir == LV_DIR_TOP && want > above && below > above) dir = LV_DIR_BOTTOM;
        lv_coord_t room = dir == LV_DIR_BOTTOM ? below : above;
        lv_coord_t h = want > room ? room : want;
        lv_obj_set_height(list, h);
        lv_obj_set_pos(list, c.x1, dir == LV_DIR_BOTTOM ? (lv_coord_t)(c.y2 + 1) : (lv_coord_t)(c.y1 - h));
    }
    else {
        lv_coord_t h = want > disp_h ? disp_h : want;
        lv_obj_set_height(list, h);
        lv_coord_t w = lv_obj_get_width(obj);
        lv_coord_t x = dir == LV_DIR_LEFT ? (lv_coord_t)(c.x1 - w) : (lv_coord_t)(c.x2 + 1);
        if(x < 0) x = 0;
        // A list that would stick out is pushed back in, over the dropdown if need be: on a
        // display 320 wide, x 300 with width 100 becomes 220.
        if(x + w > disp_w) x = (lv_coord_t)(disp_w - w);
        lv_coord_t y = c.y1;
        if(y + h > disp_h) y = (lv_coord_t)(disp_h - h);
        lv_obj_set_pos(list, x, y);
    }
    // The content height and the scroll range read below must already reflect the size just set.
    lv_obj_update_layout(list);

    /* Open at the chosen option. */
    if(dd->option_cnt > 0) {
        ListLines l = list_lines(list, label);
        lv_coord_t line_y = (lv_coord_t)(dd->sel_opt_id * (l.line_h + l.line_space));
        lv_coord_t view = lv_obj_get_content_height(list);
        // Puts the chosen line in the middle of the view. For option 10 with pitch 30, line height
        // 20 and a view of 140, the target is 300 - (140 - 20) / 2 = 240.
        lv_coord_t target = (lv_coord_t)(line_y - (view - l.line_h) / 2);
        if(target < 0) target = 0;
        // The scroll bottom is the distance left below the current position, so it equals the full
        // range only when measured from the top. A reopened list may still be scrolled from last
        // time.
        lv_obj_scroll_to_y(list, 0, LV_ANIM_OFF);
        lv_coord_t bottom = lv_obj_get_scroll_bottom(list);
        if(target > bottom) target = bottom;
        lv_obj_scroll_to_y(list, target, LV_ANIM_OFF);
    }
}

void draw_main(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);

    lv_area_t content;
    lv_obj_get_content_coords(obj, &content);

    lv_area_t txt_area = content;
    if(dd->symbol) {
        lv_area_t sym;
        // Stays false when the image's header can't be read; the text then keeps the full content
        // width, and sym, which was never filled, is not used.
        bool drawn = false;
        if(symbol_is_text(dd->symbol)) {
            lv_draw_label_dsc_t sd;
            lv_draw_label_dsc_init(&sd);
            lv_obj_init_draw_label_dsc(obj, LV_PART_INDICATOR, &sd);
            const char * s = static_cast<const char *>(dd->symbol);
            lv_point_t size;
            lv_txt_get_size(&size, s, sd.font, sd.letter_space, sd.line_space, LV_COORD_MAX, sd.flag);
            sym.x2 = (lv_coord_t)(content.x2 - 1);
            // With the content ending at 199 and a symbol 16 wide this gives 183 to 198, one pixel
            // in from the edge. An image of the same width, placed below, takes 184 to 199.
            sym.x1 = (lv_coord_t)(content.x2 - size.x);
            sym.y1 = (lv_coord_t)(content.y1 + (lv_area_get_height(&content) - size.y) / 2);
            sym.y2 = (lv_coord_t)(sym.y1 + size.y - 1);
            lv_draw_label(draw_ctx, &sd, &sym, s, nullptr);
            drawn = true;
        }
        else {
            lv_img_header_t header;
            if(lv_img_decoder_get_info(dd->symbol, &header) == LV_RES_OK) {
                lv_draw_img_dsc_t id;
                lv_draw_img_dsc_init(&id);
                lv_obj_init_draw_img_dsc(obj, LV_PART_INDICATOR, &id);
                sym.x2 = content.x2;
                sym.x1 = (lv_coord_t)(content.x2 - header.w + 1);
                sym.y1 = (lv_coord_t)(content.y1 + (lv_area_get_height(&content) - header.h) / 2);
                sym.y2 = (lv_coord_t)(sym.y1 + header.h - 1);
                lv_draw_img(draw_ctx, &id, &sym, dd->symbol);
                drawn = true;
            }
        }
        if(drawn) txt_area.x2 = (lv_coord_t)(sym.x1 - 1);
    }

    lv_draw_label_dsc_t ld;
    lv_draw_label_dsc_init(&ld);
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &ld);
    if(ld.font == nullptr) return;

    char * shown = nullptr;
    // A text set by lv_dropdown_set_text replaces the chosen option in the closed field; the
    // choice itself goes on unchanged.
    const char * txt = dd->text;
    if(txt == nullptr) {
        size_t len = 0;
        const char * opt = option_at(dd->options ? dd->options : "", dd->sel_opt_id, &len);
        // The option is followed by a newline and further options in the shared string, while
        // measuring and drawing need text that ends in a zero. The copy is freed at the end of
        // this function, so any new return after this point has to free it too.
        shown = lv_widgets::copy_text(opt, len);
        if(shown == nullptr) return;
        txt = shown;
    }
    lv_point_t size;
    lv_txt_get_size(&size, txt, ld.font, ld.letter_space, ld.line_space, LV_COORD_MAX, LV_TEXT_FLAG_EXPAND);
    lv_area_t at = txt_area;
    at.y1 = (lv_coord_t)(content.y1 + (lv_area_get_height(&content) - size.y) / 2);
    at.y2 = (lv_coord_t)(at.y1 + size.y - 1);
    ld.flag |= LV_TEXT_FLAG_EXPAND;
    /* With no symbol the text sits in the middle. */
    if(dd->symbol == nullptr) {
        at.x1 = (lv_coord_t)(content.x1 + (lv_area_get_width(&content) - size.x) / 2);
        // Text wider than the content starts at the left edge, so its beginning stays readable and
        // the right end is cut.
        if(at.x1 < content.x1) at.x1 = content.x1;
        ld.align = LV_TEXT_ALIGN_LEFT;
    }
    /* Cut at the sides only: a dropdown lower than its padding still shows its text, centred in
     * its frame. */
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    txt_area.y1 = (lv_coord_t)(obj->coords.y1 + bw);
    txt_area.y2 = (lv_coord_t)(obj->coords.y2 - bw);
    lv_area_t clip;
    if(_lv_area_intersect(&clip, &txt_area, draw_ctx->clip_area)) {
        lv_draw_clip_scope clip_scope(draw_ctx, &clip);
        lv_draw_label(draw_ctx, &ld, &at, txt, nullptr);
    }
    if(shown) lv_mem_free(shown);
}

/* Keys walk the open list and choose with Enter; Escape closes it and keeps the old choice. */
void handle_key(lv_obj_t * obj, uint32_t key)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    bool open = lv_dropdown_is_open(obj);
    if(key == LV_KEY_ENTER) {
        if(!open) {
            lv_dropdown_open(obj);
            return;
        }
        uint16_t id = dd->sel_opt_id;
        // The committed index is put back before the choice is tried, so if choose_option turns
        // the id down, as with an empty list, nothing provisional remains.
        dd->sel_opt_id = dd->sel_opt_id_orig;
        choose_option(obj, id);
    }
    else if(key == LV_KEY_ESC) {
        dd->sel_opt_id = dd->sel_opt_id_orig;
        lv_obj_invalidate(obj);
        lv_dropdown_close(obj);
    }
    else if(key == LV_KEY_DOWN || key == LV_KEY_RIGHT || key == LV_KEY_UP || key == LV_KEY_LEFT) {
        if(!open) {
            lv_dropdown_open(obj);
            return;
        }
        bool next = key == LV_KEY_DOWN || key == LV_KEY_RIGHT;
        // The walk moves sel_opt_id alone and sends no VALUE_CHANGED; sel_opt_id_orig stays behind
        // as the index to go back to. It stops at both ends instead of wrapping round.
        if(next && dd->sel_opt_id + 1 < dd->option_cnt) dd->sel_opt_id++;
        else if(!next && dd->sel_opt_id > 0) dd->sel_opt_id--;
        else return;
        lv_obj_invalidate(dd->list);
        lv_obj_invalidate(obj);
        lv_area_t band = option_band(obj, dd->sel_opt_id);
        lv_area_t view;
        lv_obj_get_content_coords(dd->list, &view);
        // Scrolls just far enough to show the whole band. With a view from 50 to 189 and a band
        // from 185 to 214 the shift is 189 - 214 = -25, which moves the content up by 25.
        if(band.y1 < view.y1) lv_obj_scroll_by_bounded(dd->list, 0, (lv_coord_t)(view.y1 - band.y1), LV_ANIM_OFF);
        else if(band.y2 > view.y2) lv_obj_scroll_by_bounded(dd->list, 0, (lv_coord_t)(view.y2 - band.y2), LV_ANIM_OFF);
    }
}

void dropdown_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // The pointers, the flag and the count are set before the default options are applied, because
    // that call already reads options, static_txt and list.
    dd->list = nullptr;
    dd->text = nullptr;
    dd->symbol = LV_SYMBOL_DOWN;
    dd->options = nullptr;
    dd->option_cnt = 0;
    dd->sel_opt_id = 0;
    dd->sel_opt_id_orig = 0;
    dd->pr_opt_id = kNoOption;
    dd->dir = LV_DIR_BOTTOM;
    dd->static_txt = 0;
    dd->selected_highlight = 1;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_dropdown_set_options_static(obj, kDefaultOptions);
}

void dropdown_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // The screen holds a callback with this object as its user data, which must not outlive the
    // object.
    watch_screen(obj, false);
    if(dd->list) {
        lv_obj_t * list = dd->list;
        // Both directions are cut before the delete, so neither list_event nor list_destructor
        // reaches back into a dropdown that is being destroyed.
        as<lv_dropdown_list_t>(list)->dropdown = nullptr;
        dd->list = nullptr;
        lv_obj_del(list);
    }
    // Comes after the list is gone, because the list's label points into this text.
    free_options(dd);
}

void dropdown_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class runs first; if it reports that the event must not go on, the object may no
    // longer exist.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);

    if(code == LV_EVENT_RELEASED) {
        lv_indev_t * indev = lv_indev_get_act();
        // A release that ends a scroll, say of the page the dropdown sits on, must not open or
        // close the list.
        if(indev && lv_indev_get_scroll_obj(indev) != nullptr) return;
        if(lv_dropdown_is_open(obj)) lv_dropdown_close(obj);
        else lv_dropdown_open(obj);
    }
    else if(code == LV_EVENT_DEFOCUSED || code == LV_EVENT_LEAVE) {
        lv_dropdown_close(obj);
    }
    else if(code == LV_EVENT_KEY) {
        handle_key(obj, lv_event_get_key(e));
    }
    else if(code == LV_EVENT_GET_SELF_SIZE) {
        const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
        lv_point_t * p = lv_event_get_self_size_info(e);
        lv_coord_t h = font ? lv_font_get_line_height(font) : 0;
        // Raises the height to one text line and never lowers it, so a dropdown sized to its
        // content has room for its text even though it has no child label.
        if(h > p->y) p->y = h;
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_main(e);
    }
}

} // namespace

extern "C" {

// An editable class lets an encoder enter edit mode, where turning it sends LEFT and RIGHT;
// handle_key takes these as previous and next.
const lv_obj_class_t lv_dropdown_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = dropdown_constructor,
    .destructor_cb = dropdown_destructor,
    .user_data = nullptr,
    .event_cb = dropdown_event,
    .width_def = (LV_DPI_DEF * 5) / 4,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_TRUE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_dropdown_t),
};

// The sizes here are starting values: place_list sets width and height at each opening.
const lv_obj_class_t lv_dropdownlist_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = list_constructor,
    .destructor_cb = list_destructor,
    .user_data = nullptr,
    .event_cb = list_event,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_dropdown_list_t),
};

lv_obj_t * lv_dropdown_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

void lv_dropdown_set_text(lv_obj_t * obj, const char * txt)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // The pointer is kept, not the text, so the string has to outlive its use here. New contents
    // in the same buffer compare as equal and cause no redraw. Null brings the chosen option back
    // into the field.
    if(dd->text == txt) return;
    dd->text = txt;
    lv_obj_invalidate(obj);
}

void lv_dropdown_set_options(lv_obj_t * obj, const char * options)
{
    if(options == nullptr) return;
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // Copied before the old text is freed: a failed allocation leaves the old options in place,
    // and the argument may even point into the old text.
    char * copy = lv_widgets::copy_text(options);
    if(copy == nullptr) return;
    free_options(dd);
    dd->options = copy;
    dd->static_txt = 0;
    dd->sel_opt_id = 0;
    options_changed(obj);
}

void lv_dropdown_set_options_static(lv_obj_t * obj, const char * options)
{
    if(options == nullptr) return;
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    free_options(dd);
    // The caller's string is used directly and must stay valid until other options are set or the
    // dropdown is deleted. The cast just fits the shared field; static_txt keeps free_options from
    // freeing the string.
    dd->options = const_cast<char *>(options);
    dd->static_txt = 1;
    dd->sel_opt_id = 0;
    options_changed(obj);
}

void lv_dropdown_add_option(lv_obj_t * obj, const char * option, uint32_t pos)
{
    if(option == nullptr) return;
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    const char * old = dd->options ? dd->options : "";
    size_t old_len = std::strlen(old);
    size_t opt_len = std::strlen(option);
    uint16_t cnt = dd->option_cnt;
    // Any position past the end means append.
    if(pos > cnt) pos = cnt;

    /* Where the new line goes: the start of option pos, or the end. */
    size_t at = old_len;
    if(pos < cnt) {
        size_t len = 0;
        at = (size_t)(option_at(old, pos, &len) - old);
    }
    // One byte more for the newline that joins the new option to the others; the first option of
    // an empty list needs none.
    size_t new_len = old_len + opt_len + (cnt > 0 ? 1 : 0);
    char * buf = static_cast<char *>(lv_mem_alloc(new_len + 1));
    if(buf == nullptr) return;
    char * w = buf;
    std::memcpy(w, old, at);
    w += at;
    // The newline goes before the option when appending and after it when inserting. Adding "B" at
    // 1 to "A\nC" gives at = 2 and writes "A\n", "B", "\n", "C"; adding "C" at the end of "A\nB"
    // writes "A\nB", "\n", "C".
    if(cnt > 0 && pos == cnt) *w++ = '\n';
    std::memcpy(w, option, opt_len);
    w += opt_len;
    if(cnt > 0 && pos < cnt) *w++ = '\n';
    std::memcpy(w, old + at, old_len - at);
    w += old_len - at;
    *w = '\0';

    // From here on the text belongs to the dropdown, even if it was static before; the caller's
    // static string itself is not changed.
    uint16_t sel = dd->sel_opt_id;
    free_options(dd);
    dd->options = buf;
    dd->static_txt = 0;
    /* The chosen option stays chosen when one is put in front of it. */
    if(cnt > 0 && pos <= sel) sel++;
    dd->sel_opt_id = sel;
    options_changed(obj);
}

void lv_dropdown_clear_options(lv_obj_t * obj)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // Allocated before the old options are dropped, so a failed allocation leaves them as they
    // were.
    char * empty = lv_widgets::copy_text("", 0);
    if(empty == nullptr) return;
    free_options(dd);
    dd->options = empty;
    dd->static_txt = 0;
    dd->sel_opt_id = 0;
    options_changed(obj);
}

void lv_dropdown_set_selected(lv_obj_t * obj, uint16_t sel_opt)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // An index past the end picks the last option: 5 with 3 options becomes 2.
    if(dd->option_cnt == 0) sel_opt = 0;
    else if(sel_opt >= dd->option_cnt) sel_opt = (uint16_t)(dd->option_cnt - 1);
    dd->sel_opt_id = sel_opt;
    // Setting the committed index too makes the choice survive a close. No VALUE_CHANGED is sent;
    // that is kept for choices made through choose_option.
    dd->sel_opt_id_orig = sel_opt;
    lv_obj_invalidate(obj);
    if(dd->list) lv_obj_invalidate(dd->list);
}

void lv_dropdown_set_dir(lv_obj_t * obj, lv_dir_t dir)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    if(dd->dir == dir) return;
    dd->dir = dir;
    if(lv_dropdown_is_open(obj)) place_list(obj);
}

void lv_dropdown_set_symbol(lv_obj_t * obj, const void * symbol)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // Keeps the pointer, so the text or image source must stay valid while it is set. With null,
    // draw_main leaves the symbol out and centres the text.
    dd->symbol = symbol;
    lv_obj_invalidate(obj);
}

void lv_dropdown_set_selected_highlight(lv_obj_t * obj, bool en)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    dd->selected_highlight = en ? 1 : 0;
    if(dd->list) lv_obj_invalidate(dd->list);
}

lv_obj_t * lv_dropdown_get_list(lv_obj_t * obj)
{
    // Null until the first opening, so styles for the list can be set through it only after that.
    return as<lv_dropdown_t>(obj)->list;
}

const char * lv_dropdown_get_text(lv_obj_t * obj)
{
    return as<lv_dropdown_t>(obj)->text;
}

const char * lv_dropdown_get_options(const lv_obj_t * obj)
{
    const lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    return dd->options ? dd->options : "";
}

uint16_t lv_dropdown_get_selected(const lv_obj_t * obj)
{
    // While keys walk the open list this is the provisional entry, which a close without Enter
    // takes back.
    return as<lv_dropdown_t>(obj)->sel_opt_id;
}

uint16_t lv_dropdown_get_option_cnt(const lv_obj_t * obj)
{
    return as<lv_dropdown_t>(obj)->option_cnt;
}

void lv_dropdown_get_selected_str(const lv_obj_t * obj, char * buf, uint32_t buf_size)
{
    if(buf == nullptr) return;
    const lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    size_t len = 0;
    const char * opt = dd->option_cnt ? option_at(dd->options, dd->sel_opt_id, &len) : "";
    // With buf_size 0 nothing is cut, so the buffer must then hold the longest option and its
    // zero. Otherwise one byte is kept for the zero.
    if(buf_size > 0 && len > buf_size - 1) {
        len = buf_size - 1;
        /* Never end inside a multi-byte character. */
        while(len > 0 && (static_cast<unsigned char>(opt[len]) & 0xC0) == 0x80) len--;
    }
    std::memcpy(buf, opt, len);
    buf[len] = '\0';
}

int32_t lv_dropdown_get_option_index(lv_obj_t * obj, const char * option)
{
    if(option == nullptr) return -1;
    const lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    size_t want = std::strlen(option);
    for(uint32_t i = 0; i < dd->option_cnt; i++) {
        size_t len = 0;
        const char * opt = option_at(dd->options, i, &len);
        // The length is compared first, so "Opt" does not match "Option". The comparison is byte
        // for byte, and of several equal options the first is returned.
        if(len == want && std::memcmp(opt, option, len) == 0) return (int32_t)i;
    }
    return -1;
}

const char * lv_dropdown_get_symbol(lv_obj_t * obj)
{
    // The cast holds for a text symbol; for an image source the pointer must not be read as a
    // string.
    return static_cast<const char *>(as<lv_dropdown_t>(obj)->symbol);
}

bool lv_dropdown_get_selected_highlight(lv_obj_t * obj)
{
    return as<lv_dropdown_t>(obj)->selected_highlight;
}

lv_dir_t lv_dropdown_get_dir(const lv_obj_t * obj)
{
    return as<lv_dropdown_t>(obj)->dir;
}

void lv_dropdown_open(lv_obj_t * obj)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    if(dd->list == nullptr && create_list(obj) == nullptr) return;
    lv_obj_t * list = dd->list;
    dd->pr_opt_id = kNoOption;
    lv_obj_add_state(obj, LV_STATE_CHECKED);
    lv_obj_clear_flag(list, LV_OBJ_FLAG_HIDDEN);
    lv_obj_move_foreground(list);
    /* On the top layer the list would inherit nothing from the screen it opens over; it takes
     * that screen's font, so a program's large font reaches the entries a finger must hit. */
    lv_obj_t * scr = lv_obj_get_screen(obj);
    // Set before place_list, since the line height, and with it the list's size and scroll
    // position, depends on the font.
    if(scr) lv_obj_set_style_text_font(list, lv_obj_get_style_text_font(scr, LV_PART_MAIN), LV_PART_MAIN);
    watch_screen(obj, true);
    watch_outside(obj, true);
    place_list(obj);
    lv_obj_invalidate(list);
    // Comes last, when the list is placed and both watches are set, so a handler finds it fully
    // open.
    lv_event_send(obj, LV_EVENT_READY, nullptr);
}

void lv_dropdown_close(lv_obj_t * obj)
{
    lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    // This part runs even when the list is already hidden, so a repeated close is harmless and
    // sends no second CANCEL.
    lv_obj_clear_state(obj, LV_STATE_CHECKED);
    /* An entry only walked to with keys is not a choice. */
    if(dd->sel_opt_id != dd->sel_opt_id_orig) {
        dd->sel_opt_id = dd->sel_opt_id_orig;
        lv_obj_invalidate(obj);
    }
    if(dd->list == nullptr || lv_obj_has_flag(dd->list, LV_OBJ_FLAG_HIDDEN)) return;
    watch_screen(obj, false);
    watch_outside(obj, false);
    dd->pr_opt_id = kNoOption;
    // The list is hidden, not deleted: the next opening reuses it, with any styles a program has
    // given it.
    lv_obj_add_flag(dd->list, LV_OBJ_FLAG_HIDDEN);
    lv_event_send(obj, LV_EVENT_CANCEL, nullptr);
}

bool lv_dropdown_is_open(lv_obj_t * obj)
{
    const lv_dropdown_t * dd = as<lv_dropdown_t>(obj);
    return dd->list != nullptr && !lv_obj_has_flag(dd->list, LV_OBJ_FLAG_HIDDEN);
}

} // extern "C"

#endif /* LV_USE_DROPDOWN */
