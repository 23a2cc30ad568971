/* The home-automation and weather pages built on plain objects, driven by a scripted pointer. */
#include "domira_assets.h"
#include "pages.h"
#include "plain_page_test.h"
#include "shell_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three part methods are steps of one test, not tests of their own. They work on the page that
// HomeAutomationControls has put in shell, and each goes on from the state the page is in by then.
class WidgetPagesTest : public PlainPageTest {
protected:
    /* Not scrollable, so the drags here reach the widgets and never move the page. */
    lv_obj_t * plain_page()
    {
        lv_obj_t * page = PlainPageTest::plain_page();
        lv_obj_clear_flag(page, LV_OBJ_FLAG_SCROLLABLE);
        return page;
    }

    // The layout is brought up to date first, as LVGL computes positions lazily and an object just
    // made or changed could still report old coordinates.
    lv_point_t centre(lv_obj_t * obj)
    {
        lv_obj_update_layout(h.scr());
        lv_area_t a;
        lv_obj_get_coords(obj, &a);
        return {lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2)};
    }

    void tap(lv_obj_t * obj)
    {
        const lv_point_t c = centre(obj);
        h.press(c.x, c.y);
        h.release();
    }

    void device_switches();
    void gauges();
    void air_conditioner();
};

/* Children of the page container, in the order the builder makes them. */
lv_obj_t * container_of(lv_obj_t * page)
{
    // A plain page holds nothing but the container, so it is child 0. On a real menu page it is
    // child 1, as the layout test reads it.
    return lv_obj_get_child(page, 0);
}
lv_obj_t * tile(lv_obj_t * page, int n)
{
    // The tile number is the child index itself; child 0 is not a tile, so counting starts at 1.
    return lv_obj_get_child(container_of(page), n);
} /* 1 to 6 */
lv_obj_t * panel(lv_obj_t * page)
{
    return lv_obj_get_child(container_of(page), 7);
}

// Copied into a string so that EXPECT_EQ compares the characters and not two pointers.
std::string text_of(lv_obj_t * label)
{
    return lv_label_get_text(label);
}

/* The builders run once per program, as their styles are made once; so one test drives the
 * whole home page: device tiles, gauges, then the air conditioner. */
TEST_F(WidgetPagesTest, HomeAutomationControls)
{
    // The page has to be in shell before the builder runs, as the builder puts its container
    // there.
    shell.home_automation_page = plain_page();
    create_home_automation_page();
    h.refresh();
    {
        SCOPED_TRACE("device switches swap only their own icons");
        device_switches();
    }
    {
        SCOPED_TRACE("gauges cannot be moved");
        gauges();
    }
    {
        SCOPED_TRACE("air conditioner");
        air_conditioner();
    }
}

void WidgetPagesTest::device_switches()
{
    struct device {
        int tile;
        const lv_img_dsc_t * off;
        const lv_img_dsc_t * on;
    };
    const device devices[] = {{3, &img_bulb_off, &img_bulb_on},
                              {4, &img_wifi_off, &img_wifi_on},
                              {5, &img_bulb_off, &img_bulb_on},
                              {6, &img_tv_off, &img_tv_on}};
    // Within a device tile, child 1 is the icon and child 2 the switch. Both are looked up again
    // at each call.
    auto icon = [&](int t) { return lv_obj_get_child(tile(shell.home_automation_page, t), 1); };
    auto sw = [&](int t) { return lv_obj_get_child(tile(shell.home_automation_page, t), 2); };
    for(const device & d : devices) {
        // Image sources are compared by address: an icon is right only if it points at this very
        // descriptor.
        EXPECT_EQ(lv_img_get_src(icon(d.tile)), d.off) << "tile " << d.tile;
        EXPECT_FALSE(lv_obj_has_state(sw(d.tile), LV_STATE_CHECKED));
    }
    /* Light 1 three times: on, off, on; the others stay off. */
    for(int i = 0; i < 3; i++) {
        tap(sw(3));
        EXPECT_EQ(lv_img_get_src(icon(3)), i % 2 == 0 ? &img_bulb_on : &img_bulb_off) << "tap " << i + 1;
        EXPECT_EQ(lv_obj_has_state(sw(3), LV_STATE_CHECKED), i % 2 == 0);
    }
    // Tiles 3 and 5 use the same two bulb pictures, so a handler that changed the wrong light
    // would show up only in a check of each tile.
    for(const device & d : devices) {
        if(d.tile != 3) {
            EXPECT_EQ(lv_img_get_src(icon(d.tile)), d.off) << "tile " << d.tile;
        }
    }
    for(const device & d : devices) {
        // Light 1 was left on by its third tap; one more would turn it off, while the loop expects
        // every tap to turn a device on.
        if(d.tile == 3) continue;
        tap(sw(d.tile));
        EXPECT_EQ(lv_img_get_src(icon(d.tile)), d.on) << "tile " << d.tile;
        EXPECT_TRUE(lv_obj_has_state(sw(d.tile), LV_STATE_CHECKED));
    }
}

void WidgetPagesTest::gauges()
{
    for(int t : {1, 2}) {
        lv_obj_t * gauge = lv_obj_get_child(tile(shell.home_automation_page, t), 1);
        const int16_t before = lv_arc_get_value(gauge);
        EXPECT_EQ(before, t == 1 ? 50 : 70);
        const lv_point_t c = centre(gauge);
        // The pointer goes down 40 pixels left of and above the centre and moves level to 40
        // pixels right of it, a sweep that would change the value of an arc that takes input.
        h.drag({lv_coord_t(c.x - 40), lv_coord_t(c.y - 40)}, {lv_coord_t(c.x + 40), lv_coord_t(c.y - 40)}, 8);
        EXPECT_EQ(lv_arc_get_value(gauge), before);
    }
}

// Runs in four phases that build on each other: drags while the unit is off change nothing, the
// same drags while it is on reach the upper ends, values set by code go through the handlers, and
// off and on cycles keep the set point.
void WidgetPagesTest::air_conditioner()
{
    lv_obj_t * p = panel(shell.home_automation_page);
    lv_obj_t * ac_switch = lv_obj_get_child(p, 1);
    lv_obj_t * arc = lv_obj_get_child(p, 5);
    lv_obj_t * label = lv_obj_get_child(lv_obj_get_child(p, 6), 0);
    lv_obj_t * slider1 = lv_obj_get_child(p, 7);
    lv_obj_t * value1 = lv_obj_get_child(lv_obj_get_child(p, 8), 0);
    lv_obj_t * slider2 = lv_obj_get_child(p, 9);
    lv_obj_t * value2 = lv_obj_get_child(lv_obj_get_child(p, 10), 0);

    // Starts 2 pixels inside the left edge and ends 30 pixels beyond the right one; the slider
    // stops at its maximum, so the result does not depend on exact pixel positions.
    auto drag_slider_to_end = [&](lv_obj_t * slider) {
        lv_area_t a;
        lv_obj_get_coords(slider, &a);
        const lv_coord_t y = lv_coord_t((a.y1 + a.y2) / 2);
        h.drag({lv_coord_t(a.x1 + 2), y}, {lv_coord_t(a.x2 + 30), y}, 10);
    };
    /* The upper end of the half ring, right of its centre. */
    auto drag_arc_to_end = [&] {
        lv_area_t a;
        lv_obj_get_coords(arc, &a);
        const lv_coord_t cy = lv_coord_t((a.y1 + a.y2) / 2);
        // Both points lie 8 pixels in from the arc's side edges and 4 pixels above its centre
        // line, so the sweep goes from the low end to the high end.
        h.drag({lv_coord_t(a.x1 + 8), lv_coord_t(cy - 4)}, {lv_coord_t(a.x2 - 8), lv_coord_t(cy - 4)}, 16);
    };

    // The unit starts switched off, so the three drags must leave the arc at 15 and both sliders
    // at 0, with the labels unchanged too.
    EXPECT_TRUE(lv_obj_has_state(arc, LV_STATE_DISABLED));
    drag_arc_to_end();
    drag_slider_to_end(slider1);
    drag_slider_to_end(slider2);
    EXPECT_EQ(lv_arc_get_value(arc), 15);
    EXPECT_EQ(lv_slider_get_value(slider1), 0);
    EXPECT_EQ(lv_slider_get_value(slider2), 0);
    EXPECT_EQ(text_of(label), "15.0°");
    EXPECT_EQ(text_of(value1), "0%");
    EXPECT_EQ(text_of(value2), "0");

    tap(ac_switch);
    EXPECT_FALSE(lv_obj_has_state(arc, LV_STATE_DISABLED));
    // The field full is the raw value in the display's colour depth. Both sides have gone through
    // the same conversion, so they can be compared directly.
    EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_INDICATOR).full, lv_color_hex(0xFFC500).full);
    EXPECT_EQ(lv_obj_get_style_bg_color(arc, LV_PART_KNOB).full, lv_color_hex(0xFFFFFF).full);
    EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_MAIN).full, lv_color_hex(0xFFFFFF).full);
    EXPECT_EQ(lv_obj_get_style_bg_grad_color(slider1, LV_PART_INDICATOR).full, lv_color_hex(0x5AC4B1).full);
    EXPECT_EQ(lv_obj_get_style_bg_grad_dir(slider2, LV_PART_INDICATOR), LV_GRAD_DIR_HOR);
    EXPECT_EQ(lv_obj_get_style_bg_color(slider2, LV_PART_INDICATOR).full, lv_color_hex(0x068A42).full);
    drag_arc_to_end();
    drag_slider_to_end(slider1);
    drag_slider_to_end(slider2);
    EXPECT_EQ(lv_arc_get_value(arc), 30);
    EXPECT_EQ(text_of(label), "30.0°");
    EXPECT_EQ(text_of(value1), "100%");
    EXPECT_EQ(text_of(value2), "100");

    /* Values a drag can land on, shown as the handlers format them. */
    lv_arc_set_value(arc, 22);
    // Setting a value from code does not send this event in LVGL, so it is sent by hand to make
    // the handler rewrite the label.
    lv_event_send(arc, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_slider_set_value(slider1, 45, LV_ANIM_OFF);
    lv_event_send(slider1, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_slider_set_value(slider2, 45, LV_ANIM_OFF);
    lv_event_send(slider2, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(text_of(label), "22.0°");
    EXPECT_EQ(text_of(value1), "45%");
    EXPECT_EQ(text_of(value2), "45");

    /* Off greys everything but keeps the set point; on again shows it in amber. */
    const uint32_t styles_when_on = lv_obj_get_style_arc_color(arc, LV_PART_MAIN).full;
    // Taken while the unit is on. Each cycle below also ends with it on, so the two counts compare
    // like with like, and a handler that added styles without removing the old ones would raise
    // the later one.
    const uint32_t style_count = arc->style_cnt;
    for(int cycle = 0; cycle < 3; cycle++) {
        // The first tap of a cycle switches off and the second on again, so the unit is on
        // whenever a new cycle starts.
        tap(ac_switch);
        EXPECT_TRUE(lv_obj_has_state(arc, LV_STATE_DISABLED));
        EXPECT_TRUE(lv_obj_has_state(slider1, LV_STATE_DISABLED));
        EXPECT_EQ(lv_obj_get_style_bg_color(arc, LV_PART_KNOB).full, lv_color_hex(0x555555).full);
        EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_INDICATOR).full, lv_color_hex(0xA9A9A9).full);
        EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_MAIN).full, lv_color_hex(0xA9A9A9).full);
        EXPECT_EQ(lv_obj_get_style_bg_color(slider1, LV_PART_INDICATOR).full, lv_color_hex(0xA9A9A9).full);
        EXPECT_EQ(lv_obj_get_style_bg_grad_dir(slider1, LV_PART_INDICATOR), LV_GRAD_DIR_NONE);
        EXPECT_EQ(lv_arc_get_value(arc), 22);
        EXPECT_EQ(text_of(label), "22.0°");
        tap(ac_switch);
        EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_INDICATOR).full, lv_color_hex(0xFFC500).full);
        // The saved value is a single colour, that of the arc's main part, read before the first
        // cycle.
        EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_MAIN).full, styles_when_on);
        EXPECT_EQ(lv_arc_get_value(arc), 22);
        /* Switching does not pile up copies of the on and off styles. */
        EXPECT_EQ(arc->style_cnt, style_count) << "cycle " << cycle;
    }
}

TEST_F(WidgetPagesTest, WeatherSliderZoomsTheChartBothWays)
{
    shell.weather_history_page = plain_page();
    create_weather_history_page();
    h.refresh();
    ASSERT_NE(weather_history.weather_chart, nullptr);
    // LVGL counts zoom in 256ths: 256 is full size, so the slider's range of 256 to 2560 means one
    // to ten times.
    EXPECT_EQ(lv_chart_get_zoom_x(weather_history.weather_chart), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(lv_chart_get_point_count(weather_history.weather_chart), 1001);
    lv_obj_t * container = lv_obj_get_parent(weather_history.weather_chart);
    // The slider is found as the container's last child, so anything added after it by the builder
    // would break this lookup.
    lv_obj_t * slider = lv_obj_get_child(container, lv_obj_get_child_cnt(container) - 1);
    EXPECT_EQ(lv_slider_get_min_value(slider), 256);
    EXPECT_EQ(lv_slider_get_max_value(slider), 2560);
    lv_area_t a;
    lv_obj_get_coords(slider, &a);
    const lv_coord_t y = lv_coord_t((a.y1 + a.y2) / 2);
    // Ending 40 pixels beyond the right edge pins the slider to its maximum. Both axes must follow
    // it to 2560.
    h.drag({lv_coord_t(a.x1 + 2), y}, {lv_coord_t(a.x2 + 40), y}, 12);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_history.weather_chart), 2560);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_history.weather_chart), 2560);
    lv_slider_set_value(slider, 512, LV_ANIM_OFF);
    // 512 is twice full size. As with the other widgets, the handler runs only because the event
    // is sent here.
    lv_event_send(slider, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_history.weather_chart), 512);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_history.weather_chart), 512);
    // The slider was just set to 512, so this drag has to bring it down to 256 again; it ends 40
    // pixels beyond the left edge to reach the minimum for certain.
    h.drag({lv_coord_t((a.x1 + a.x2) / 2), y}, {lv_coord_t(a.x1 - 40), y}, 12);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_history.weather_chart), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_history.weather_chart), LV_IMG_ZOOM_NONE);
}

} // namespace
