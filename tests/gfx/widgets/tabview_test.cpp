/*
 * Exercises tab views through bar taps, swipes and program calls, and checks the active tab, the
 * page in view and who reported the change. TwoTabs builds the widget, logs value-change events
 * that reach the tab view, including those bubbling up from its bar, and refreshes so that
 * positions are valid. Its shown method judges by geometry while lv_tabview_get_tab_act reports
 * the logical state, and the two differ while an animation runs. Tests therefore let time run
 * before they compare pages.
 */
#include "container_widgets.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;
using widgets_test::EventLog;
using widgets_test::key_centre;
using widgets_test::tap;

// Holds a tab view with two tabs, made on a harness that must outlive it. Adding a tab does not
// select it, so tests start on the first one.
struct TwoTabs {
    lv_obj_t * tv;
    lv_obj_t * pages[2];
    lv_obj_t * bar;
    lv_obj_t * content;
    EventLog changes;

    explicit TwoTabs(Harness & h, lv_dir_t side = LV_DIR_TOP, lv_coord_t size = 50)
    {
        tv = lv_tabview_create(h.scr(), side, size);
        pages[0] = lv_tabview_add_tab(tv, "Configuration");
        pages[1] = lv_tabview_add_tab(tv, "Measurement");
        for(lv_obj_t * p : pages) lv_label_set_text(lv_label_create(p), "page");
        bar = lv_tabview_get_tab_btns(tv);
        content = lv_tabview_get_content(tv);
        // Attached after the tabs were added, so events sent during set-up are not in the log.
        changes.attach(tv, LV_EVENT_VALUE_CHANGED);
        h.refresh();
    }
    /* The page that fills the content now. */
    int shown() const
    {
        // A page is in view when its top left corner meets that of the content. Halfway through a
        // scroll neither does, and the result is -1.
        for(int i = 0; i < 2; i++) {
            if(pages[i]->coords.x1 == content->coords.x1 && pages[i]->coords.y1 == content->coords.y1) return i;
        }
        return -1;
    }
};

TEST(TabView, TappingATabShowsItsPageAndTellsTheTabViewThenItsBar)
{
    Harness h(800, 480);
    TwoTabs t(h);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 0);
    EXPECT_EQ(t.shown(), 0);
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(t.bar, 0, LV_BTNMATRIX_CTRL_CHECKED));

    // Tab buttons are keys of one button matrix, so the tap aims at the centre of key 1 and not at
    // an object of its own.
    tap(h, key_centre(t.bar, 1));
    h.run(500);
    /* The tab view's own event, then the bar's, bubbled up. */
    ASSERT_EQ(t.changes.count(), 2u);
    EXPECT_EQ(t.changes.entries[0].target, t.tv);
    EXPECT_EQ(t.changes.entries[1].target, t.bar);
    EXPECT_EQ(t.changes.entries[1].selected, 1);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
    EXPECT_EQ(t.shown(), 1);
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_CHECKED));
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(t.bar, 0, LV_BTNMATRIX_CTRL_CHECKED));

    /* The program switching tabs, with or without animation, is no user choice. */
    lv_tabview_set_act(t.tv, 0, LV_ANIM_OFF);
    EXPECT_EQ(t.shown(), 0);
    // The active tab changes at once while the pages still slide; only the later run brings the
    // page into place.
    lv_tabview_set_act(t.tv, 1, LV_ANIM_ON);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
    EXPECT_NE(t.shown(), 1) << "the animation has only started";
    h.run(1000);
    EXPECT_EQ(t.shown(), 1);
    EXPECT_EQ(t.changes.count(), 2u);

    /* The tab already shown, tapped again: only the bar tells of it. */
    tap(h, key_centre(t.bar, 1));
    h.run(500);
    ASSERT_EQ(t.changes.count(), 3u);
    // The active tab did not change, so the tab view has nothing to report, but the bar still
    // announces the pressed button.
    EXPECT_EQ(t.changes.entries[2].target, t.bar);
}

TEST(TabView, ADisabledTabCannotBeChosenUntilEnabledAgain)
{
    Harness h(800, 480);
    TwoTabs t(h);
    lv_btnmatrix_set_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_DISABLED);
    h.refresh();

    tap(h, key_centre(t.bar, 1));
    h.run(500);
    EXPECT_EQ(t.changes.count(), 0u);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 0);
    EXPECT_EQ(t.shown(), 0);
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(t.bar, 0, LV_BTNMATRIX_CTRL_CHECKED));
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_CHECKED));

    lv_btnmatrix_clear_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_DISABLED);
    tap(h, key_centre(t.bar, 1));
    h.run(500);
    // A full change gives two entries, one from the tab view and one from the bar. Exactly 2 also
    // shows that the earlier tap on the disabled tab left nothing behind.
    EXPECT_EQ(t.changes.count(), 2u);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
}

TEST(TabView, SwipingTheContentChangesTabsOnlyWhileTheContentScrolls)
{
    Harness h(800, 480);
    TwoTabs t(h);
    // A leftward stroke of 500 px on an 800 px wide content, more than half a page, which is
    // enough to settle on the next tab.
    const lv_point_t from = {600, 300}, to = {100, 300};

    // Without this flag the content cannot be dragged, so the same stroke has no effect.
    lv_obj_clear_flag(t.content, LV_OBJ_FLAG_SCROLLABLE);
    h.drag(from, to, 10);
    h.run(1000);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 0);
    EXPECT_EQ(t.shown(), 0);
    EXPECT_EQ(t.changes.count(), 0u);
    /* Tabs then change only through the bar, which still works. */
    tap(h, key_centre(t.bar, 1));
    h.run(500);
    EXPECT_EQ(t.shown(), 1);
    lv_tabview_set_act(t.tv, 0, LV_ANIM_ON);
    h.run(1000);
    EXPECT_EQ(t.shown(), 0);
    // The tap above has filled the log; emptied here, the counts below cover only the swipes.
    t.changes.entries.clear();

    /* A swipe onto a disabled tab springs back. */
    lv_obj_add_flag(t.content, LV_OBJ_FLAG_SCROLLABLE);
    lv_btnmatrix_set_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_DISABLED);
    h.drag(from, to, 10);
    h.run(1000);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 0);
    EXPECT_EQ(t.shown(), 0);
    EXPECT_EQ(t.changes.count(), 0u);

    lv_btnmatrix_clear_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_DISABLED);
    h.drag(from, to, 10);
    h.run(1000);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
    EXPECT_EQ(t.shown(), 1);
    // One entry and not two: a swipe never presses the bar, so only the tab view reports the
    // change.
    EXPECT_EQ(t.changes.count(), 1u);
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(t.bar, 1, LV_BTNMATRIX_CTRL_CHECKED));
}

TEST(TabView, TheBarSitsOnItsSideWithItsSizeAndTheContentFillsTheRest)
{
    const struct {
        lv_dir_t side;
        lv_area_t bar; /* expected on a 400 x 300 display with a 40 px bar */
    } cases[] = {
        {LV_DIR_TOP, {0, 0, 399, 39}},
        {LV_DIR_BOTTOM, {0, 260, 399, 299}},
        {LV_DIR_LEFT, {0, 0, 39, 299}},
        {LV_DIR_RIGHT, {360, 0, 399, 299}},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.side);
        Harness h(400, 300);
        TwoTabs t(h, c.side, 40);
        // Coordinates are inclusive, so 0 to 39 is a bar of 40 px.
        EXPECT_TRUE(_lv_area_is_equal(&t.bar->coords, &c.bar))
            << t.bar->coords.x1 << "," << t.bar->coords.y1 << " " << t.bar->coords.x2 << "," << t.bar->coords.y2;
        // For a bar at the top this is 400 * 40 + 400 * 260 = 16000 + 104000 = 120000, so bar and
        // content together account for the whole display.
        EXPECT_EQ(lv_area_get_size(&t.bar->coords) + lv_area_get_size(&t.content->coords), 400u * 300u);
        EXPECT_EQ(lv_area_get_width(&t.pages[0]->coords), lv_area_get_width(&t.content->coords));
        /* The second tab button is where a finger reaches it. */
        tap(h, key_centre(t.bar, 1));
        h.run(500);
        EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
        EXPECT_EQ(t.shown(), 1);
        lv_obj_del(t.tv);
    }
}

TEST(TabView, TabNamesAreCopied)
{
    Harness h(400, 300);
    lv_obj_t * tv = lv_tabview_create(h.scr(), LV_DIR_TOP, 40);
    char name[16] = "First";
    lv_tabview_add_tab(tv, name);
    // Changing the caller's buffer after the call would turn the tab's text into "Xirst" if only
    // the pointer were kept.
    name[0] = 'X';
    lv_tabview_add_tab(tv, "Second");
    EXPECT_STREQ(lv_btnmatrix_get_btn_text(lv_tabview_get_tab_btns(tv), 0), "First");
    lv_tabview_rename_tab(tv, 1, "Renamed");
    EXPECT_STREQ(lv_btnmatrix_get_btn_text(lv_tabview_get_tab_btns(tv), 1), "Renamed");
    h.refresh();
}

} // namespace

namespace {

TEST(TabView, AHorizontalDragOnASliderOfAPageMovesTheSliderNotThePages)
{
    Harness h(800, 480);
    TwoTabs t(h);
    // The slider is on the second page, so a drag to the right would pull the first page into view
    // if the pages took it.
    lv_obj_t * slider = lv_slider_create(t.pages[1]);
    lv_obj_set_pos(slider, 10, 200);
    // At 30 the knob sits where the drag starts, at 3/10 of the width.
    lv_slider_set_value(slider, 30, LV_ANIM_OFF);
    // Switched without animation, so the slider is already in place when its coordinates are read.
    lv_tabview_set_act(t.tv, 1, LV_ANIM_OFF);
    h.refresh();
    lv_obj_update_layout(slider);
    const lv_coord_t y = (lv_coord_t)((slider->coords.y1 + slider->coords.y2) / 2);
    const lv_coord_t w = lv_obj_get_width(slider);
    /* The finger moves as fast as timers run, so animations a press starts play out during the drag. */
    const lv_coord_t x0 = (lv_coord_t)(slider->coords.x1 + w * 3 / 10),
                     x1 = (lv_coord_t)(slider->coords.x1 + w * 3 / 4);
    for(int i = 0; i <= 10; i++) {
        // Eleven presses in equal steps: i = 0 is x0 and i = 10 is x1, with the finger held down
        // in between.
        h.press((lv_coord_t)(x0 + (x1 - x0) * i / 10), y);
        h.run(30);
    }
    h.release();
    // Gives a page scroll that was wrongly started time to settle, so the tab checks below would
    // notice it.
    h.run(1000);
    // The drag ends at 3/4 of the width, which is 75 on the default range of 0 to 100; 2 units are
    // allowed for pixel rounding.
    EXPECT_NEAR(lv_slider_get_value(slider), 75, 2);
    EXPECT_EQ(lv_tabview_get_tab_act(t.tv), 1);
    EXPECT_EQ(t.shown(), 1);
    EXPECT_EQ(t.changes.count(), 0u);
}

} // namespace
