/*
 * Drives an LVGL message box through simulated taps and checks what it builds, reports and leaves
 * behind. The tests create a box, register choice_cb on it, tap a button and read the result from
 * a Choice on the test's own stack. The handler closes the box from within the event, so the tests
 * can then look for leftovers on the top layer. Coordinates are valid only after a refresh, which
 * is why each box is laid out before it is tapped.
 */
#include "container_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx_test::Harness;
using widgets_test::centre_of;
using widgets_test::key_centre;
using widgets_test::tap;

// The nullptr ends the list. Indices count from zero, so "Reboot" is 2, and the loop over four
// buttons relies on that order.
const char * exit_btns[] = {"Quit", "Power Off", "Reboot", "Cancel", nullptr};

// The two lists grow together, one entry each per event. The texts are copied into strings, so
// they can still be read after the box is deleted.
struct Choice {
    std::vector<uint16_t> indices;
    std::vector<std::string> texts;
    bool close = true;
};

void choice_cb(lv_event_t * e)
{
    auto * c = static_cast<Choice *>(lv_event_get_user_data(e));
    // The event starts at the button matrix inside the box; the current target is the object the
    // handler was registered on, the box itself.
    lv_obj_t * mbox = lv_event_get_current_target(e);
    c->indices.push_back(lv_msgbox_get_active_btn(mbox));
    c->texts.push_back(lv_msgbox_get_active_btn_text(mbox));
    // This comes last, because closing deletes the box that both reads above still need.
    if(c->close) lv_msgbox_close(mbox);
}

void count_cb(lv_event_t * e)
{
    ++*static_cast<int *>(lv_event_get_user_data(e));
}

TEST(MsgBox, WithoutAParentItIsModalAndItsButtonsReachAHandlerOnTheBox)
{
    Harness h(800, 480);
    lv_obj_t * behind = lv_btn_create(h.scr());
    lv_obj_set_size(behind, 200, 80);
    int behind_clicks = 0;
    lv_obj_add_event_cb(behind, count_cb, LV_EVENT_CLICKED, &behind_clicks);

    lv_obj_t * mbox = lv_msgbox_create(nullptr, nullptr, "#FF8989 Press the button below:#", exit_btns, false);
    Choice choice;
    lv_obj_add_event_cb(mbox, choice_cb, LV_EVENT_VALUE_CHANGED, &choice);
    h.refresh();

    /* On a backdrop over the whole top layer, centred, default width. */
    lv_obj_t * backdrop = lv_obj_get_parent(mbox);
    EXPECT_EQ(lv_obj_get_parent(backdrop), lv_layer_top());
    EXPECT_EQ(lv_obj_get_width(backdrop), 800);
    EXPECT_EQ(lv_obj_get_height(backdrop), 480);
    EXPECT_EQ(lv_obj_get_width(mbox), LV_DPI_DEF * 2);
    // Coordinates are inclusive and the division drops the half: a box from 270 to 529 gives 799 /
    // 2 = 399, hence the tolerance of 1.
    EXPECT_NEAR((mbox->coords.x1 + mbox->coords.x2) / 2, 400, 1);
    EXPECT_NEAR((mbox->coords.y1 + mbox->coords.y2) / 2, 240, 1);
    EXPECT_STREQ(lv_label_get_text(lv_msgbox_get_text(mbox)), "#FF8989 Press the button below:#");
    EXPECT_EQ(lv_msgbox_get_title(mbox), nullptr);
    EXPECT_EQ(lv_msgbox_get_close_btn(mbox), nullptr);
    EXPECT_EQ(lv_msgbox_get_active_btn(mbox), LV_BTNMATRIX_BTN_NONE);
    /* The backdrop greys the screen behind. */
    EXPECT_NE(h.pixel(700, 400), 0xF5F5F5u);

    tap(h, centre_of(behind));
    EXPECT_EQ(behind_clicks, 0) << "the backdrop takes touches behind the box";
    EXPECT_TRUE(choice.indices.empty());

    lv_obj_t * btns = lv_msgbox_get_btns(mbox);
    tap(h, key_centre(btns, 2));
    ASSERT_EQ(choice.indices.size(), 1u);
    EXPECT_EQ(choice.indices[0], 2);
    EXPECT_EQ(choice.texts[0], "Reboot");
    /* Closed from its own handler: box and backdrop are gone, the screen takes touches again. */
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u);
    h.refresh();
    // This is the point that was greyed before, clear of the centred box, now in the screen's own
    // colour.
    EXPECT_EQ(h.pixel(700, 400), 0xF5F5F5u);
    tap(h, centre_of(behind));
    EXPECT_EQ(behind_clicks, 1);
}

TEST(MsgBox, EachButtonReportsItsIndexOnRelease)
{
    Harness h(800, 480);
    for(uint16_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        lv_obj_t * mbox = lv_msgbox_create(nullptr, nullptr, "text", exit_btns, false);
        // A fresh Choice for each round, so a size of 1 can only come from this button.
        Choice choice;
        lv_obj_add_event_cb(mbox, choice_cb, LV_EVENT_VALUE_CHANGED, &choice);
        /* Wide enough for four labels, as a program sizes it. */
        lv_obj_set_width(mbox, 600);
        lv_obj_set_width(lv_msgbox_get_btns(mbox), 560);
        h.refresh();
        const lv_point_t p = key_centre(lv_msgbox_get_btns(mbox), i);
        h.press(p.x, p.y);
        EXPECT_TRUE(choice.indices.empty()) << "nothing is chosen before the finger lifts";
        h.release();
        ASSERT_EQ(choice.indices.size(), 1u);
        EXPECT_EQ(choice.indices[0], i);
        EXPECT_EQ(choice.texts[0], exit_btns[i]);
    }
}

TEST(MsgBox, TheCloseButtonClosesAndAParentMakesItPlain)
{
    Harness h(800, 480);
    lv_obj_t * mbox = lv_msgbox_create(h.scr(), "Title", "Body", nullptr, true);
    h.refresh();
    EXPECT_EQ(lv_obj_get_parent(mbox), h.scr());
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u);
    EXPECT_STREQ(lv_label_get_text(lv_msgbox_get_title(mbox)), "Title");
    EXPECT_EQ(lv_msgbox_get_btns(mbox), nullptr);
    EXPECT_EQ(lv_obj_get_parent(lv_msgbox_get_text(mbox)), lv_msgbox_get_content(mbox));
    lv_obj_t * close = lv_msgbox_get_close_btn(mbox);
    ASSERT_NE(close, nullptr);
    /* The title shares the first row with the close button. */
    EXPECT_LT(lv_msgbox_get_title(mbox)->coords.x2, close->coords.x1);

    const uint32_t before = lv_obj_get_child_cnt(h.scr());
    tap(h, centre_of(close));
    EXPECT_EQ(lv_obj_get_child_cnt(h.scr()), before - 1);
    h.refresh();

    /* Closing later, after the box is gone already, must do nothing. */
    lv_obj_t * other = lv_msgbox_create(nullptr, nullptr, "x", exit_btns, false);
    lv_msgbox_close_async(other);
    // The first call only queues the deletion, this one deletes at once. The run that follows
    // gives a deletion still queued the time to touch a freed box.
    lv_msgbox_close(other);
    h.run(50);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u);
}

} // namespace
