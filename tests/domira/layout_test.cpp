/* The whole showcase, built as the program builds it, on the panel sizes it is sold for: every
 * page fits what the menu shows of it, nothing in it can be scrolled, no text is cut. */
#include "orvane_test/gfx_harness.h"
#include "pages.h"
#include "showcase.h"
#include "shell_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct panel {
    lv_coord_t w, h;
};

std::string describe(lv_obj_t * obj)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    std::string what =
        lv_obj_check_type(obj, &lv_label_class) ? std::string("label \"") + lv_label_get_text(obj) + "\"" : "object";
    return what + " at " + std::to_string(a.x1) + "," + std::to_string(a.y1) + " to " + std::to_string(a.x2) + "," +
           std::to_string(a.y2);
}

bool inside(const lv_area_t & inner, const lv_area_t & outer)
{
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

void expect_nothing_scrolls(lv_obj_t * obj)
{
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLLABLE)) {
        EXPECT_LE(lv_obj_get_scroll_left(obj), 0) << describe(obj);
        EXPECT_LE(lv_obj_get_scroll_right(obj), 0) << describe(obj);
        EXPECT_LE(lv_obj_get_scroll_top(obj), 0) << describe(obj);
        EXPECT_LE(lv_obj_get_scroll_bottom(obj), 0) << describe(obj);
    }
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) expect_nothing_scrolls(lv_obj_get_child(obj, i));
}

/* Every object lies in `area`, and a label's whole text in the label and the label in its parent.
 * With `out_of_view_allowed`, what lies wholly outside the area is not shown and passes (the
 * narrow sidebar's entry texts, beyond its edge). */
void expect_whole(lv_obj_t * obj, const lv_area_t & area, bool out_of_view_allowed = false)
{
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return;
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    lv_area_t common;
    if(out_of_view_allowed && !_lv_area_intersect(&common, &a, &area)) return;
    EXPECT_TRUE(inside(a, area)) << describe(obj);
    if(lv_obj_check_type(obj, &lv_label_class)) {
        lv_point_t text;
        lv_txt_get_size(&text, lv_label_get_text(obj), lv_obj_get_style_text_font(obj, LV_PART_MAIN),
                        lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN),
                        lv_obj_get_style_text_line_space(obj, LV_PART_MAIN), LV_COORD_MAX, LV_TEXT_FLAG_NONE);
        EXPECT_LE(text.x, lv_obj_get_content_width(obj)) << describe(obj);
        EXPECT_LE(text.y, lv_obj_get_content_height(obj)) << describe(obj);
        lv_area_t parent;
        lv_obj_get_coords(lv_obj_get_parent(obj), &parent);
        EXPECT_TRUE(inside(a, parent)) << describe(obj) << " is cut by its parent";
    }
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++)
        expect_whole(lv_obj_get_child(obj, i), area, out_of_view_allowed);
}

/* As the program builds it, on the harness's display. */
void build_showcase(const panel & p)
{
    create_showcase(p.w, p.h);
}

class ShowcaseLayout : public ::testing::TestWithParam<panel> {};

TEST_P(ShowcaseLayout, PagesAndSidebarFitAndHoldStill)
{
    const panel p = GetParam();
    gfx_test::Harness h(p.w, p.h);
    build_showcase(p);
    lv_menu_t * menu = reinterpret_cast<lv_menu_t *>(shell.menu);

    lv_obj_t * entries[] = {shell.dashboard_entry, shell.gallery_entry, shell.home_automation_entry,
                            shell.weather_history_entry};
    lv_obj_t * pages[] = {shell.dashboard_page, shell.gallery_page, shell.home_automation_page,
                          shell.weather_history_page};
    for(int wide = 0; wide < 2; wide++) {
        for(int i = 0; i < 4; i++) {
            SCOPED_TRACE("page " + std::to_string(i) + (wide ? ", sidebar wide" : ""));
            lv_event_send(entries[i], LV_EVENT_CLICKED, nullptr);
            lv_obj_update_layout(shell.menu);
            lv_obj_t * container = lv_obj_get_child(pages[i], 1);
            lv_area_t shown;
            lv_obj_get_content_coords(menu->main, &shown);
            if(!wide) {
                lv_area_t c;
                lv_obj_get_coords(container, &c);
                EXPECT_EQ(lv_area_get_width(&c), lv_area_get_width(&shown));
                EXPECT_EQ(lv_area_get_height(&c), lv_area_get_height(&shown));
                expect_whole(container, shown);
            }
            expect_nothing_scrolls(menu->main);
        }
        lv_area_t side;
        lv_obj_get_coords(menu->sidebar, &side);
        expect_whole(menu->sidebar, side, true);
        expect_nothing_scrolls(menu->sidebar);
        lv_event_send(shell.menu, LV_EVENT_CLICKED, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ShowcaseLayout,
                         ::testing::Values(panel{800, 480}, panel{1024, 600}, panel{1280, 720}, panel{1920, 1080}),
                         [](const auto & info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

/* What the showcase keeps goes with its objects: built again in the same process, at another
 * size, it starts as the first one did, its styles whole, and nothing is left behind (the
 * sanitizers see a style freed under its objects or leaked). */
TEST(ShowcaseLifecycle, BuiltAgainStartsAsTheFirstDid)
{
    auto air_conditioner = [](int child) {
        lv_obj_t * container = lv_obj_get_child(shell.home_automation_page, 1);
        return lv_obj_get_child(lv_obj_get_child(container, 7), child);
    };
    {
        gfx_test::Harness h(800, 480);
        build_showcase({800, 480});
        lv_event_send(shell.menu, LV_EVENT_CLICKED, nullptr);
        ASSERT_EQ(shell.sidebar_collapsed, 0);
        /* The unit on, as a tap leaves its switch. */
        lv_obj_add_state(air_conditioner(1), LV_STATE_CHECKED);
        lv_event_send(air_conditioner(1), LV_EVENT_CLICKED, nullptr);
        ASSERT_FALSE(lv_obj_has_state(air_conditioner(5), LV_STATE_DISABLED));
    }
    EXPECT_EQ(shell.menu, nullptr);
    EXPECT_EQ(gallery.gallery_photo, nullptr);
    EXPECT_EQ(weather_history.weather_chart, nullptr);

    gfx_test::Harness h(1920, 1080);
    build_showcase({1920, 1080});
    h.refresh();
    lv_menu_t * menu = reinterpret_cast<lv_menu_t *>(shell.menu);
    EXPECT_EQ(shell.sidebar_collapsed, 1);
    EXPECT_EQ(lv_obj_get_width(menu->sidebar), 57);
    lv_event_send(shell.menu, LV_EVENT_CLICKED, nullptr);
    lv_obj_update_layout(shell.menu);
    EXPECT_EQ(lv_obj_get_width(menu->sidebar), 320) << "the first click widens the sidebar";

    lv_obj_t * arc = air_conditioner(5);
    EXPECT_TRUE(lv_obj_has_state(arc, LV_STATE_DISABLED));
    EXPECT_EQ(lv_obj_get_style_arc_color(arc, LV_PART_MAIN).full, lv_color_hex(0xA9A9A9).full);
    EXPECT_EQ(lv_obj_get_style_text_color(lv_obj_get_child(air_conditioner(6), 0), LV_PART_MAIN).full,
              lv_color_hex(0xDDDDDD).full);
    lv_obj_t * version_box = lv_obj_get_child(shell.sidebar_page, -1);
    EXPECT_EQ(lv_obj_get_style_text_color(lv_obj_get_child(version_box, 0), LV_PART_MAIN).full,
              lv_color_hex(0xF9F8FF).full);
    lv_obj_t * thumb_button = lv_obj_get_child(lv_obj_get_parent(gallery.gallery_photo), 2);
    EXPECT_EQ(lv_obj_get_style_radius(thumb_button, LV_PART_MAIN), 0);
}

} // namespace
