/*
 * Shows one page at a time beside a bar of tab buttons. The bar is a button matrix, and the pages
 * sit in a row or column in a content object that is scrolled to the active one, so page, button
 * and tab share one index. A tap on the bar and a swipe of the content both go through
 * lv_tabview_set_act, which moves the active tab, the checked button and the scroll together; the
 * two handlers then send LV_EVENT_VALUE_CHANGED themselves if the tab changed. The tab view owns
 * the array of names that the bar reads.
 */
#include "lv_tabview.h"

#if LV_USE_TABVIEW
#include "lv_widgets_internal.h"
#include "core/lv_flex.h"
#include "core/lv_indev.h"
#include "misc/lv_mem.h"

#include <cstring>

#define MY_CLASS &lv_tabview_class

using lv_widgets::as;

namespace {

/* lv_tabview_create hands the bar's side and size to the constructor through these. */
lv_dir_t create_pos = LV_DIR_TOP;
// Shared by all tab views, so both must be set right before each creation, as lv_tabview_create
// does; the constructor reads whatever was left here last.
lv_coord_t create_size = 0;

// A bar at the top or bottom runs across, and the pages then scroll sideways; at the left or right
// both are vertical. The layout of the name map depends on this as well.
bool bar_is_horizontal(const lv_tabview_t * tv)
{
    return (tv->tab_pos & LV_DIR_VER) != 0;
}

/* The bar is the first child and the content the second, whatever the bar's side. */
lv_obj_t * bar_of(lv_obj_t * tv)
{
    return lv_obj_get_child(tv, 0);
}

lv_obj_t * content_of(lv_obj_t * tv)
{
    return lv_obj_get_child(tv, 1);
}

/* The scroll position of the content that shows a tab. */
lv_coord_t page_offset(lv_obj_t * tv, uint32_t id)
{
    lv_obj_t * cont = content_of(tv);
    if(bar_is_horizontal(as<lv_tabview_t>(tv))) {
        // A page is as large as the content's inner box, with a gap between pages: at 320 wide
        // with a gap of 10, tab 2 starts at 660. The layout must be up to date for this to hold.
        return (lv_coord_t)(id * (lv_obj_get_content_width(cont) + lv_obj_get_style_pad_column(cont, LV_PART_MAIN)));
    }
    return (lv_coord_t)(id * (lv_obj_get_content_height(cont) + lv_obj_get_style_pad_row(cont, LV_PART_MAIN)));
}

void scroll_to_tab(lv_obj_t * tv, uint32_t id, lv_anim_enable_t anim_en)
{
    lv_obj_t * cont = content_of(tv);
    if(cont == nullptr) return;
    if(bar_is_horizontal(as<lv_tabview_t>(tv))) lv_obj_scroll_to_x(cont, page_offset(tv, id), anim_en);
    else lv_obj_scroll_to_y(cont, page_offset(tv, id), anim_en);
}

/* A tap on a tab button: the bar has already checked it; show its page. A new tab is told to the
 * tab view itself, before the bar's own event bubbles up to it, as a swipe's is. */
void bar_value_changed_cb(lv_event_t * e)
{
    lv_obj_t * bar = lv_event_get_target(e);
    lv_obj_t * tv = lv_obj_get_parent(bar);
    const uint16_t id = lv_btnmatrix_get_selected_btn(bar);
    if(id == LV_BTNMATRIX_BTN_NONE) return;
    // Compared afterwards, so a second tap on the active tab scrolls to its page but sends no
    // event from here.
    const uint16_t before = as<lv_tabview_t>(tv)->tab_cur;
    lv_tabview_set_act(tv, id, LV_ANIM_OFF);
    if(as<lv_tabview_t>(tv)->tab_cur != before) lv_event_send(tv, LV_EVENT_VALUE_CHANGED, nullptr);
}

/* The page a swipe of the content came to rest on becomes the active tab, unless its button is
 * disabled: then the content goes back to the tab shown before. */
void content_event_cb(lv_event_t * e)
{
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * cont = lv_event_get_current_target(e);
    lv_obj_t * tv = lv_obj_get_parent(cont);
    lv_tabview_t * tabview = as<lv_tabview_t>(tv);
    // Page offsets grow with the content, so after a resize the old scroll position would lie
    // between pages.
    if(code == LV_EVENT_SIZE_CHANGED) {
        scroll_to_tab(tv, tabview->tab_cur, LV_ANIM_OFF);
        return;
    }
    if(code != LV_EVENT_SCROLL_END || tabview->tab_cnt == 0) return;
    lv_indev_t * indev = lv_indev_get_act();
    // A finger still on the screen may drag on, so the page is chosen only once it has let go.
    if(indev && indev->proc.state == LV_INDEV_STATE_PRESSED) return;

    lv_point_t end;
    lv_obj_get_scroll_end(cont, &end);
    const bool hor = bar_is_horizontal(tabview);
    const lv_coord_t pos = hor ? end.x : end.y;
    // The offset of tab 1 is the distance from one page to the next.
    const lv_coord_t step = page_offset(tv, 1);
    // Rounds to the nearest page: with a step of 320, position 470 gives 630 / 320 = 1 and
    // position 500 gives 660 / 320 = 2.
    int32_t t = step > 0 ? (pos + step / 2) / step : 0;
    /* One swipe moves one page, however far it was thrown. */
    if(t > tabview->tab_cur + 1) t = tabview->tab_cur + 1;
    // Worked in signed numbers, since tab 0 makes this limit -1; the next lines bring the result
    // back into the range of tabs.
    if(t < tabview->tab_cur - 1) t = tabview->tab_cur - 1;
    if(t < 0) t = 0;
    if(t >= tabview->tab_cnt) t = tabview->tab_cnt - 1;

    lv_obj_t * bar = bar_of(tv);
    if(lv_btnmatrix_has_btn_ctrl(bar, (uint16_t)t, LV_BTNMATRIX_CTRL_DISABLED)) t = tabview->tab_cur;
    const bool changed = t != tabview->tab_cur;
    // Scrolls only if the content is off its page or the tab changes. The animated scroll ends in
    // another LV_EVENT_SCROLL_END, which then finds nothing left to do, so this does not repeat.
    if(pos != page_offset(tv, (uint32_t)t) || changed) lv_tabview_set_act(tv, (uint32_t)t, LV_ANIM_ON);
    if(changed) lv_event_send(tv, LV_EVENT_VALUE_CHANGED, nullptr);
}

void tabview_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_tabview_t * tv = as<lv_tabview_t>(obj);
    tv->tab_pos = create_pos;
    tv->tab_cnt = 0;
    tv->tab_cur = 0;
    // Even with no tabs the map holds its "" terminator, so the bar has a valid empty map to read.
    tv->map = static_cast<char **>(lv_mem_alloc(sizeof(char *)));
    if(tv->map) tv->map[0] = const_cast<char *>("");

    // The reversed flows put the bar at the bottom or right while it stays child 0, the index that
    // bar_of relies on.
    switch(tv->tab_pos) {
        case LV_DIR_TOP:
            lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN);
            break;
        case LV_DIR_BOTTOM:
            lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN_REVERSE);
            break;
        case LV_DIR_LEFT:
            lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW);
            break;
        case LV_DIR_RIGHT:
            lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW_REVERSE);
            break;
        default:
            lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN);
            break;
    }
    lv_obj_set_size(obj, LV_PCT(100), LV_PCT(100));

    // Bar first, content second: bar_of and content_of find them by this order of creation.
    lv_obj_t * bar = lv_btnmatrix_create(obj);
    lv_obj_t * cont = lv_obj_create(obj);
    if(bar == nullptr || cont == nullptr) return;

    lv_btnmatrix_set_one_checked(bar, true);
    if(tv->map) lv_btnmatrix_set_map(bar, const_cast<const char **>(tv->map));
    lv_obj_add_event_cb(bar, bar_value_changed_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    /* The user's choice reaches handlers on the tab view. */
    lv_obj_add_flag(bar, LV_OBJ_FLAG_EVENT_BUBBLE);

    lv_obj_add_event_cb(cont, content_event_cb, LV_EVENT_ALL, nullptr);
    lv_obj_set_scrollbar_mode(cont, LV_SCROLLBAR_MODE_OFF);

    // create_size is the bar's thickness: its height when it runs across, its width when it stands
    // at a side. The content grows into the space that is left.
    if(bar_is_horizontal(tv)) {
        lv_obj_set_size(bar, LV_PCT(100), create_size);
        lv_obj_set_width(cont, LV_PCT(100));
        lv_obj_set_flex_flow(cont, LV_FLEX_FLOW_ROW);
    }
    else {
        lv_obj_set_size(bar, create_size, LV_PCT(100));
        lv_obj_set_height(cont, LV_PCT(100));
        lv_obj_set_flex_flow(cont, LV_FLEX_FLOW_COLUMN);
    }
    lv_obj_set_flex_grow(cont, 1);
    /* The content snaps to pages itself when a swipe ends (content_event_cb): a scroll snap would
     * also centre any widget of a page that takes focus, sliding the pages under a finger that is
     * dragging a slider. */
    lv_obj_add_flag(cont, LV_OBJ_FLAG_SCROLL_ONE);
    lv_obj_clear_flag(cont, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
}

void tabview_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_tabview_t * tv = as<lv_tabview_t>(obj);
    if(tv->map == nullptr) return;
    // A vertical bar has a "\n" between names to put each on its own row, so 3 tabs take 5
    // entries: names at 0, 2 and 4, breaks at 1 and 3. Only names are heap copies to free; the
    // breaks and the closing "" are literals.
    const uint32_t entries = bar_is_horizontal(tv) ? tv->tab_cnt : (tv->tab_cnt ? tv->tab_cnt * 2 - 1 : 0);
    for(uint32_t i = 0; i < entries; i++) {
        if(bar_is_horizontal(tv) || i % 2 == 0) lv_mem_free(tv->map[i]);
    }
    lv_mem_free(tv->map);
    tv->map = nullptr;
}

void tabview_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_obj_t * obj = lv_event_get_target(e);
    if(lv_event_get_code(e) == LV_EVENT_SIZE_CHANGED) {
        lv_tabview_t * tv = as<lv_tabview_t>(obj);
        // With no tabs there is no page to keep in view.
        if(tv->tab_cnt) scroll_to_tab(obj, tv->tab_cur, LV_ANIM_OFF);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_tabview_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = tabview_constructor,
    .destructor_cb = tabview_destructor,
    .user_data = nullptr,
    .event_cb = tabview_event,
    .width_def = LV_PCT(100),
    .height_def = LV_PCT(100),
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_tabview_t),
};

lv_obj_t * lv_tabview_create(lv_obj_t * parent, lv_dir_t tab_pos, lv_coord_t tab_size)
{
    create_pos = tab_pos;
    create_size = tab_size;
    return lv_widgets::create(MY_CLASS, parent);
}

// Adds a page and its button at the end and returns the page, or null on failure. Everything is
// allocated before the tab view is changed, so a failure leaves its tabs as they were. A null name
// becomes an empty one.
lv_obj_t * lv_tabview_add_tab(lv_obj_t * obj, const char * name)
{
    lv_tabview_t * tv = as<lv_tabview_t>(obj);
    lv_obj_t * cont = content_of(obj);
    lv_obj_t * bar = bar_of(obj);
    if(cont == nullptr || bar == nullptr || tv->map == nullptr) return nullptr;

    char * copy = lv_widgets::copy_text(name ? name : "");
    if(copy == nullptr) return nullptr;
    const bool hor = bar_is_horizontal(tv);
    const uint32_t old_entries = hor ? tv->tab_cnt : (tv->tab_cnt ? tv->tab_cnt * 2 - 1 : 0);
    const uint32_t new_entries = hor ? tv->tab_cnt + 1u : (tv->tab_cnt ? old_entries + 2 : 1u);
    // One entry more than counted, for the "" terminator.
    auto ** map = static_cast<char **>(lv_mem_alloc(sizeof(char *) * (new_entries + 1)));
    /* The tabs' controls (a disabled tab, say) survive the new map. */
    auto * ctrl = static_cast<lv_btnmatrix_ctrl_t *>(lv_mem_alloc(sizeof(lv_btnmatrix_ctrl_t) * (tv->tab_cnt + 1u)));
    lv_obj_t * page = lv_obj_create(cont);
    if(map == nullptr || ctrl == nullptr || page == nullptr) {
        lv_mem_free(copy);
        lv_mem_free(map);
        lv_mem_free(ctrl);
        if(page) lv_obj_del(page);
        return nullptr;
    }
    lv_obj_set_size(page, LV_PCT(100), LV_PCT(100));
    lv_obj_clear_flag(page, LV_OBJ_FLAG_SCROLL_ON_FOCUS);

    // Only the pointers are copied: the new map takes over the old name strings, so later just the
    // old array is freed, not the names.
    lv_memcpy(map, tv->map, sizeof(char *) * old_entries);
    // A second vertical tab shows the layout: old_entries is 1 and new_entries 3, so "\n" goes to
    // 1, the name to 2 and "" to 3.
    if(!hor && tv->tab_cnt) map[old_entries] = const_cast<char *>("\n");
    map[new_entries - 1] = copy;
    map[new_entries] = const_cast<char *>("");
    // Read before the bar gets its new map, while its control bits still belong to the old
    // buttons.
    for(uint16_t i = 0; i < tv->tab_cnt; i++) ctrl[i] = as<lv_btnmatrix_t>(bar)->ctrl_bits[i];
    ctrl[tv->tab_cnt] = 0;

    char ** old_map = tv->map;
    tv->map = map;
    lv_btnmatrix_set_map(bar, const_cast<const char **>(map));
    // Freed only now that the bar points to the new map; it reads the array by pointer, not from a
    // copy.
    lv_mem_free(old_map);
    tv->tab_cnt++;
    // Comes after the new map, because the bar must already have the added button for ctrl to hold
    // one entry per button.
    lv_btnmatrix_set_ctrl_map(bar, ctrl);
    lv_mem_free(ctrl);
    lv_btnmatrix_set_btn_ctrl_all(bar, LV_BTNMATRIX_CTRL_CHECKABLE | LV_BTNMATRIX_CTRL_CLICK_TRIG |
                                           LV_BTNMATRIX_CTRL_NO_REPEAT);
    // The first tab becomes active by itself; later ones leave the active tab alone.
    if(tv->tab_cnt == 1) lv_tabview_set_act(obj, 0, LV_ANIM_OFF);
    lv_btnmatrix_set_btn_ctrl(bar, tv->tab_cur, LV_BTNMATRIX_CTRL_CHECKED);
    return page;
}

// An unknown tab or a failed copy leaves the old name in place. A null name becomes an empty one.
void lv_tabview_rename_tab(lv_obj_t * obj, uint32_t tab_id, const char * new_name)
{
    lv_tabview_t * tv = as<lv_tabview_t>(obj);
    if(tab_id >= tv->tab_cnt || tv->map == nullptr) return;
    char * copy = lv_widgets::copy_text(new_name ? new_name : "");
    if(copy == nullptr) return;
    // Skips the row breaks of a vertical bar: tab 2 is entry 4 there, but entry 2 in a horizontal
    // one.
    const uint32_t entry = bar_is_horizontal(tv) ? tab_id : tab_id * 2;
    lv_mem_free(tv->map[entry]);
    tv->map[entry] = copy;
    lv_btnmatrix_set_map(bar_of(obj), const_cast<const char **>(tv->map));
}

lv_obj_t * lv_tabview_get_content(lv_obj_t * tv)
{
    return content_of(tv);
}

lv_obj_t * lv_tabview_get_tab_btns(lv_obj_t * tv)
{
    return bar_of(tv);
}

// Makes a tab active without sending LV_EVENT_VALUE_CHANGED, so a call from code stays silent and
// the tap and swipe handlers report for themselves.
void lv_tabview_set_act(lv_obj_t * obj, uint32_t id, lv_anim_enable_t anim_en)
{
    lv_tabview_t * tv = as<lv_tabview_t>(obj);
    if(tv->tab_cnt == 0) return;
    // An index past the end means the last tab: 7 with three tabs becomes 2.
    if(id >= tv->tab_cnt) id = tv->tab_cnt - 1u;
    // page_offset needs the content's real size, which may still be pending after creation or a
    // style change.
    lv_obj_update_layout(obj);
    /* The active tab changes first, so the content's scroll end sees no new choice. */
    tv->tab_cur = (uint16_t)id;
    // The bar allows one checked button, so checking this one clears the button of the tab shown
    // before.
    lv_btnmatrix_set_btn_ctrl(bar_of(obj), (uint16_t)id, LV_BTNMATRIX_CTRL_CHECKED);
    scroll_to_tab(obj, id, anim_en);
}

uint16_t lv_tabview_get_tab_act(lv_obj_t * tv)
{
    return as<lv_tabview_t>(tv)->tab_cur;
}

} // extern "C"

#endif /* LV_USE_TABVIEW */
