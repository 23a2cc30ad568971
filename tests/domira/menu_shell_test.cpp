/* The menu shell on a memory display of the program's size. */
#include "orvane_test/gfx_harness.h"
#include "menu_shell.h"
#include "shell_state.h"

#include <gtest/gtest.h>

namespace {

lv_coord_t sidebar_width()
{
    lv_obj_update_layout(shell.menu);
    return lv_obj_get_width(reinterpret_cast<lv_menu_t *>(shell.menu)->sidebar);
}

/* The shell is built once per program, so one test walks through it. */
TEST(MenuShell, BuildsTheSidebarAndTogglesItsWidth)
{
    gfx_test::Harness h(1920, 1080);
    set_content_size(1920, 1080);
    EXPECT_EQ(shell.content_width, 1863);
    EXPECT_EQ(shell.content_height, 1080);
    create_menu_shell();
    h.refresh();

    lv_obj_t * entries[] = {shell.dashboard_entry, shell.gallery_entry, shell.home_automation_entry,
                            shell.weather_history_entry};
    lv_obj_t * pages[] = {shell.dashboard_page, shell.gallery_page, shell.home_automation_page,
                          shell.weather_history_page};
    for(int i = 0; i < 4; i++) {
        ASSERT_NE(entries[i], nullptr);
        ASSERT_NE(pages[i], nullptr);
    }
    EXPECT_EQ(lv_menu_get_cur_main_page(shell.menu), shell.dashboard_page) << "the dashboard is shown first";
    EXPECT_EQ(lv_menu_get_cur_sidebar_page(shell.menu), shell.sidebar_page);
    EXPECT_EQ(sidebar_width(), 57);
    EXPECT_EQ(shell.sidebar_collapsed, 1);

    /* Every click that reaches the menu swaps the width; the pages keep theirs. */
    for(int click = 1; click <= 5; click++) {
        lv_event_send(shell.menu, LV_EVENT_CLICKED, nullptr);
        EXPECT_EQ(sidebar_width(), click % 2 ? 320 : 57) << "click " << click;
        EXPECT_EQ(shell.sidebar_collapsed, click % 2 ? 0 : 1) << "click " << click;
    }

    /* An entry shows its page. */
    for(int i : {2, 1, 3, 0}) {
        lv_event_send(entries[i], LV_EVENT_CLICKED, nullptr);
        EXPECT_EQ(lv_menu_get_cur_main_page(shell.menu), pages[i]) << "entry " << i;
    }

    /* The version box fills the sidebar page below the entries, 50 pixels short of the display's
     * bottom, and is as wide as the sidebar shows it, narrow or wide; the version sits in its
     * bottom right corner. */
    lv_obj_t * box = lv_obj_get_child(shell.sidebar_page, lv_obj_get_child_cnt(shell.sidebar_page) - 1);
    lv_obj_t * version = lv_obj_get_child(box, 0);
    EXPECT_STREQ(lv_label_get_text(version), "Ver.1.00");
    for(int click = 0; click < 2; click++) {
        lv_obj_update_layout(shell.menu);
        EXPECT_EQ(lv_obj_get_width(box), lv_obj_get_content_width(shell.sidebar_page)) << "click " << click;
        EXPECT_EQ(lv_obj_get_height(box), 1080 - lv_obj_get_y(box) - 50);
        lv_area_t b, v;
        lv_obj_get_coords(box, &b);
        lv_obj_get_coords(version, &v);
        EXPECT_EQ(v.x2, b.x2);
        EXPECT_EQ(v.y2, b.y2);
        lv_event_send(shell.menu, LV_EVENT_CLICKED, nullptr);
    }

    /* What the menu shows of a page: its main area inside the menu's 2-pixel frame. */
    EXPECT_EQ(shell.page_width, 1920 - 57 - 4);
    EXPECT_EQ(shell.page_height, 1080 - 4);
}

} // namespace
