/*
 * Builds an LVGL tab view with two pages of widgets and writes what happens on it to standard
 * output as short text lines. gallery_screen() works out the scale, then has both pages create
 * their widgets, attach callbacks and run a layout before they print the screen positions of their
 * targets. The order matters: coordinates are not valid before a layout, and `ready` follows the
 * last target so that a reader who waits for it has them all. From then on the output comes from
 * the callbacks, which get their widgets from the event and its user data.
 */
#include "gallery_screen.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>

namespace {

/* Positions are laid out for 800 x 480 and scale with the display; sizes stay as they are. */
struct Grid {
    double sx, sy;
    void place(lv_obj_t * obj, int x, int y) const
    {
        // Rounds to the nearest pixel: at 1920 x 1080 the factors are 2.4 and 2.25, so (215, 150)
        // lands on (516, 338).
        lv_obj_set_pos(obj, (lv_coord_t)std::lround(x * sx), (lv_coord_t)std::lround(y * sy));
    }
};

void say(const char * fmt, ...) __attribute__((format(printf, 1, 2)));
void say(const char * fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vprintf(fmt, ap);
    va_end(ap);
    std::fputc('\n', stdout);
    // Standard output is block buffered on a pipe or file; without the flush a waiting reader
    // would not see the line yet.
    std::fflush(stdout);
}

// Prints the widget's centre in screen pixels; dx and dy shift it for a widget that is not yet
// where it will be seen.
void print_target(const char * name, const lv_obj_t * obj, lv_coord_t dx = 0, lv_coord_t dy = 0)
{
    say("target %s %d %d", name, (int)((obj->coords.x1 + obj->coords.x2) / 2 + dx),
        (int)((obj->coords.y1 + obj->coords.y2) / 2 + dy));
}

// The buttons of a matrix are not objects of their own. Their areas are relative to the matrix, so
// its top left corner is added. `id` counts buttons from 0 and skips the "\n" entries of the map.
void print_key(const char * name, const lv_obj_t * btnm, uint16_t id)
{
    const lv_area_t & a = reinterpret_cast<const lv_btnmatrix_t *>(btnm)->button_areas[id];
    say("target %s %d %d", name, (int)(btnm->coords.x1 + (a.x1 + a.x2) / 2),
        (int)(btnm->coords.y1 + (a.y1 + a.y2) / 2));
}

/* A tap on a tab reaches the tab view twice: its own event, then its bar's, bubbled up. */
void tab_cb(lv_event_t * e)
{
    lv_obj_t * tv = lv_event_get_current_target(e);
    if(lv_event_get_target(e) != tv) return;
    say("tab %u", (unsigned)lv_tabview_get_tab_act(tv));
}

/* The keypad types into the text area it was given. */
void key_cb(lv_event_t * e)
{
    lv_obj_t * m = lv_event_get_target(e);
    lv_obj_t * ta = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    const uint16_t id = lv_btnmatrix_get_selected_btn(m);
    const char * txt = lv_btnmatrix_get_btn_text(m, id);
    say("key %u %s", (unsigned)id, txt);
    lv_textarea_add_text(ta, txt);
    say("text %s", lv_textarea_get_text(ta));
}

void menu_cb(lv_event_t * e)
{
    lv_obj_t * menu = lv_event_get_current_target(e);
    lv_obj_t * page = lv_menu_get_cur_main_page(menu);
    // The user data is the sub page given at registration, so comparing pointers is enough to tell
    // the pages apart.
    say("menu %s", page == static_cast<lv_obj_t *>(lv_event_get_user_data(e)) ? "sub page" : "main page");
}

void list_cb(lv_event_t * e)
{
    lv_obj_t * b = lv_event_get_target(e);
    // The index counts all children of the list. The "Tools" heading is 0, so "Memory", the third
    // button, prints as 3.
    say("list %u %s", (unsigned)lv_obj_get_index(b), lv_list_get_btn_text(lv_obj_get_parent(b), b));
}

void msgbox_cb(lv_event_t * e)
{
    lv_obj_t * mbox = lv_event_get_current_target(e);
    say("msgbox %u %s", (unsigned)lv_msgbox_get_active_btn(mbox), lv_msgbox_get_active_btn_text(mbox));
    // Closing deletes the box, so its button number and text have to be read before this.
    lv_msgbox_close(mbox);
}

void dropdown_cb(lv_event_t * e)
{
    char buf[32];
    lv_dropdown_get_selected_str(lv_event_get_target(e), buf, sizeof buf);
    say("dropdown %u %s", (unsigned)lv_dropdown_get_selected(lv_event_get_target(e)), buf);
}

void switch_cb(lv_event_t * e)
{
    say("switch %s", lv_obj_has_state(lv_event_get_target(e), LV_STATE_CHECKED) ? "on" : "off");
}

void slider_cb(lv_event_t * e)
{
    say("slider %d", (int)lv_slider_get_value(lv_event_get_target(e)));
}

void arc_cb(lv_event_t * e)
{
    say("arc %d", (int)lv_arc_get_value(lv_event_get_target(e)));
}

void containers_page(lv_obj_t * page, const Grid & g)
{
    lv_obj_t * list = lv_list_create(page);
    g.place(list, 0, 0);
    lv_list_add_text(list, "Tools");
    for(const char * t : {"Storage", "Network", "Memory", "Display"}) {
        lv_obj_t * b = lv_list_add_btn(list, LV_SYMBOL_RIGHT, t);
        lv_obj_add_event_cb(b, list_cb, LV_EVENT_CLICKED, nullptr);
    }

    // Static because the matrix keeps the pointer and does not copy the map. "\n" starts a new row
    // and the empty string ends the map.
    static const char * keys[] = {"1", "2", "3", "\n", "4", "5", "6", "\n", "7", "8", "9", ""};
    lv_obj_t * kp = lv_btnmatrix_create(page);
    g.place(kp, 215, 0);
    lv_btnmatrix_set_map(kp, keys);
    /* Keys type without taking the focus from the text area. */
    lv_obj_clear_flag(kp, LV_OBJ_FLAG_CLICK_FOCUSABLE);

    static const char * choices[] = {"OK", "Cancel", ""};
    lv_obj_t * mbox = lv_msgbox_create(page, "Message", "A message box on the page.", choices, true);
    g.place(mbox, 215, 150);
    lv_obj_add_event_cb(mbox, msgbox_cb, LV_EVENT_VALUE_CHANGED, nullptr);

    lv_obj_t * dd = lv_dropdown_create(page);
    g.place(dd, 495, 0);
    lv_dropdown_set_options(dd, "Option one\nOption two\nOption three");
    lv_obj_add_event_cb(dd, dropdown_cb, LV_EVENT_VALUE_CHANGED, nullptr);

    lv_obj_t * ta = lv_textarea_create(page);
    lv_textarea_set_one_line(ta, true);
    lv_textarea_set_placeholder_text(ta, "Typed by the keypad");
    g.place(ta, 495, 60);
    // Registered only here because the callback needs the text area, which is created after the
    // keypad.
    lv_obj_add_event_cb(kp, key_cb, LV_EVENT_VALUE_CHANGED, ta);

    lv_obj_t * menu = lv_menu_create(page);
    lv_obj_set_size(menu, 265, 220);
    g.place(menu, 495, 130);
    lv_obj_t * sub = lv_menu_page_create(menu, nullptr);
    lv_label_set_text(lv_label_create(lv_menu_cont_create(sub)), "Brightness 80 %");
    lv_obj_t * root = lv_menu_page_create(menu, nullptr);
    lv_obj_t * section = lv_menu_section_create(root);
    lv_obj_t * display = lv_menu_cont_create(section);
    lv_label_set_text(lv_label_create(display), "Display");
    lv_menu_set_load_page_event(menu, display, sub);
    lv_label_set_text(lv_label_create(lv_menu_cont_create(section)), "Sound");
    lv_menu_set_page(menu, root);
    // Attached after the root page is set, so setting it up prints no "menu" line.
    lv_obj_add_event_cb(menu, menu_cb, LV_EVENT_VALUE_CHANGED, sub);

    // LVGL defers layout; without this the coordinates and button areas read below would be stale.
    lv_obj_update_layout(page);
    // "5" is entry 5 of the map but button 4, as the row break before "4" has no id.
    print_key("key5", kp, 4);
    print_target("list3", lv_obj_get_child(list, 3));
    print_key("msgbox_ok", lv_msgbox_get_btns(mbox), 0);
    print_target("msgbox", mbox);
    print_target("dropdown", dd);
    print_target("textarea", ta);
    print_target("menu_display", display);
}

void values_page(lv_obj_t * page, const Grid & g)
{
    // Static because the chart draws from this array itself; its ten entries must match the point
    // count set below.
    static lv_coord_t points[] = {10, 40, 25, 70, 55, 90, 60, 30, 45, 80};
    lv_obj_t * chart = lv_chart_create(page);
    lv_obj_set_size(chart, 300, 180);
    g.place(chart, 0, 0);
    lv_chart_series_t * ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_set_point_count(chart, 10);
    lv_chart_set_ext_y_array(chart, ser, points);

    lv_obj_t * meter = lv_meter_create(page);
    lv_obj_set_size(meter, 200, 200);
    g.place(meter, 320, 0);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    lv_meter_set_scale_ticks(meter, scale, 41, 2, 10, lv_palette_main(LV_PALETTE_GREY));
    // Every 8th of the 41 ticks is a major one: 40 steps / 8 gives 6 labels, 0 to 100 by 20.
    lv_meter_set_scale_major_ticks(meter, scale, 8, 4, 15, lv_color_black(), 10);
    lv_meter_indicator_t * needle = lv_meter_add_needle_line(meter, scale, 4, lv_palette_main(LV_PALETTE_GREY), -10);
    lv_meter_set_indicator_value(meter, needle, 60);

    lv_obj_t * arc = lv_arc_create(page);
    g.place(arc, 560, 0);
    lv_arc_set_value(arc, 40);
    lv_obj_add_event_cb(arc, arc_cb, LV_EVENT_VALUE_CHANGED, nullptr);

    lv_obj_t * slider = lv_slider_create(page);
    g.place(slider, 10, 240);
    // Without animation the value is final at once; the slider_knob target below relies on it
    // being 30.
    lv_slider_set_value(slider, 30, LV_ANIM_OFF);
    lv_obj_add_event_cb(slider, slider_cb, LV_EVENT_VALUE_CHANGED, nullptr);

    lv_obj_t * bar = lv_bar_create(page);
    g.place(bar, 10, 300);
    lv_bar_set_value(bar, 50, LV_ANIM_OFF);

    lv_obj_t * sw = lv_switch_create(page);
    g.place(sw, 280, 230);
    lv_obj_add_event_cb(sw, switch_cb, LV_EVENT_VALUE_CHANGED, nullptr);

    lv_obj_update_layout(page);
    /* This page sits right of the first until it is shown: give its targets as seen then. */
    const lv_coord_t dx = (lv_coord_t)(lv_obj_get_parent(page)->coords.x1 - page->coords.x1);
    print_target("switch", sw, dx);
    /* The slider's knob at 30, and where the value is three quarters. */
    const int sy = (slider->coords.y1 + slider->coords.y2) / 2;
    // On the default range of 0 to 100 the value is a share of the width: 200 pixels wide, 30 is
    // 60 pixels in and 75 is 150.
    say("target slider_knob %d %d", (int)(slider->coords.x1 + dx + lv_obj_get_width(slider) * 3 / 10), sy);
    say("target slider_75 %d %d", (int)(slider->coords.x1 + dx + lv_obj_get_width(slider) * 3 / 4), sy);
}

} // namespace

void gallery_screen(lv_obj_t * scr)
{
    // Floating point divisors keep the fraction; whole numbers would turn 1920 / 800 into 2.
    const Grid g{lv_obj_get_width(scr) / 800.0, lv_obj_get_height(scr) / 480.0};
    lv_obj_t * tv = lv_tabview_create(scr, LV_DIR_TOP, 50);
    lv_obj_t * containers = lv_tabview_add_tab(tv, "Containers");
    lv_obj_t * values = lv_tabview_add_tab(tv, "Values");
    lv_obj_add_event_cb(tv, tab_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    containers_page(containers, g);
    values_page(values, g);
    // Tab ids follow the order in which the tabs were added: Containers 0, Values 1.
    print_key("tab_values", lv_tabview_get_tab_btns(tv), 1);
    print_key("tab_containers", lv_tabview_get_tab_btns(tv), 0);
    say("ready");
}
