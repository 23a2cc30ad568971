// The home-automation and weather pages built on plain objects, driven by a scripted pointer.
#include "gfx_harness.h"
#include "pages.h"
#include "shell_state.h"

#include <gtest/gtest.h>

namespace {

class WidgetPagesTest : public ::testing::Test {
protected:
    gfx_test::Harness h{1920, 1080};

    void SetUp() override { set_content_size(1920, 1080); }

    lv_obj_t * plain_page()
    {
        lv_obj_t * page = lv_obj_create(h.scr());
        lv_obj_set_size(page, content_width, content_height);
        lv_obj_set_pos(page, 57, 0);
        lv_obj_set_style_pad_all(page, 0, 0);
        lv_obj_set_style_border_width(page, 0, 0);
        lv_obj_clear_flag(page, LV_OBJ_FLAG_SCROLLABLE);
        return page;
    }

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
};

TEST_F(WidgetPagesTest, WeatherSliderZoomsTheChartBothWays)
{
    weather_history_page = plain_page();
    create_weather_history_page();
    h.refresh();
    ASSERT_NE(weather_chart, nullptr);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_chart), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(lv_chart_get_point_count(weather_chart), 1001);
    lv_obj_t * container = lv_obj_get_parent(weather_chart);
    lv_obj_t * slider = lv_obj_get_child(container, lv_obj_get_child_cnt(container) - 1);
    EXPECT_EQ(lv_slider_get_min_value(slider), 256);
    EXPECT_EQ(lv_slider_get_max_value(slider), 2560);
    lv_area_t a;
    lv_obj_get_coords(slider, &a);
    const lv_coord_t y = lv_coord_t((a.y1 + a.y2) / 2);
    h.drag({lv_coord_t(a.x1 + 2), y}, {lv_coord_t(a.x2 + 40), y}, 12);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_chart), 2560);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_chart), 2560);
    lv_slider_set_value(slider, 512, LV_ANIM_OFF);
    lv_event_send(slider, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_chart), 512);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_chart), 512);
    h.drag({lv_coord_t((a.x1 + a.x2) / 2), y}, {lv_coord_t(a.x1 - 40), y}, 12);
    EXPECT_EQ(lv_chart_get_zoom_x(weather_chart), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(lv_chart_get_zoom_y(weather_chart), LV_IMG_ZOOM_NONE);
}

}  // namespace
