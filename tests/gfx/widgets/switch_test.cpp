/*
 * Checks switch widgets by tapping them and reading back the state, the value events and the drawn
 * pixels. knob_left finds the knob in the drawn picture, so it needs a refresh first and, after a
 * tap, enough run time for the slide to end. The checked function is the value reader handed to
 * ValueEvents, which records one entry per change.
 */
#include "orvane_test/gfx_harness.h"
#include "value_events.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;

int32_t checked(lv_obj_t * o)
{
    return lv_obj_has_state(o, LV_STATE_CHECKED) ? 1 : 0;
}

/* The knob's left edge on the switch's middle row: the first (nearly) white pixel from the left. */
lv_coord_t knob_left(Harness & h, lv_obj_t * sw)
{
    lv_area_t a;
    lv_obj_get_coords(sw, &a);
    const lv_coord_t y = (lv_coord_t)((a.y1 + a.y2) / 2);
    for(lv_coord_t x = a.x1; x <= a.x2; x++) {
        // All three channels must be at least 0xF0 and blue above it. The grey track 0xE0E0E0
        // fails, and so does the blue 0x2196F3, because of its red. The result counts from the
        // switch's left edge; -1 means no knob was found.
        if((h.pixel(x, y) & 0xF0F0F0) == 0xF0F0F0 && (h.pixel(x, y) & 0xFF) > 0xF0) return (lv_coord_t)(x - a.x1);
    }
    return -1;
}

TEST(Switch, TapTogglesCheckedSendsOneValueChangeAndSlidesTheKnob)
{
    Harness h(320, 200);
    lv_obj_t * sw = lv_switch_create(h.scr());
    lv_obj_set_pos(sw, 40, 40);
    h.refresh();
    EXPECT_EQ(lv_obj_get_width(sw), 52);
    EXPECT_EQ(lv_obj_get_height(sw), 30);
    EXPECT_EQ(h.pixel(40 + 45, 55), 0xE0E0E0u); /* grey track */
    EXPECT_EQ(knob_left(h, sw), 3);
    ValueEvents ev(sw, checked);
    /* A click handler already sees the new state, as programs that track it expect. */
    int32_t seen_in_click = -1;
    lv_obj_add_event_cb(
        sw,
        [](lv_event_t * e) { *static_cast<int32_t *>(lv_event_get_user_data(e)) = checked(lv_event_get_target(e)); },
        LV_EVENT_CLICKED, &seen_in_click);

    h.press(60, 55);
    h.release();
    EXPECT_TRUE(lv_obj_has_state(sw, LV_STATE_CHECKED));
    EXPECT_EQ(ev.values, std::vector<int32_t>{1});
    EXPECT_EQ(seen_in_click, 1);
    h.run(40);
    h.refresh();
    // Only 40 ms into the slide the knob must be strictly between its two ends, 3 and 25.
    const lv_coord_t mid = knob_left(h, sw);
    EXPECT_GT(mid, 3) << "the knob jumped or did not move";
    EXPECT_LT(mid, 25);
    h.run(300);
    h.refresh();
    // The knob travels by width minus height, 52 - 30 = 22, from its 3 px inset to 25.
    EXPECT_EQ(knob_left(h, sw), 52 - 30 + 3);
    EXPECT_EQ(h.pixel(40 + 8, 55), 0x2196F3u); /* checked indicator */

    h.press(60, 55);
    h.release();
    EXPECT_EQ(ev.values, (std::vector<int32_t>{1, 0}));
    h.run(300);
    h.refresh();
    EXPECT_EQ(knob_left(h, sw), 3);
}

TEST(Switch, DisabledIgnoresTapsAndAStateSetByTheProgramSendsNothing)
{
    Harness h(320, 200);
    lv_obj_t * sw = lv_switch_create(h.scr());
    lv_obj_set_pos(sw, 40, 40);
    h.refresh();
    // Recording starts before the switch is disabled, so the empty list at the end covers both the
    // ignored tap and the state set by the program.
    ValueEvents ev(sw, checked);
    lv_obj_add_state(sw, LV_STATE_DISABLED);
    h.press(60, 55);
    h.release();
    EXPECT_FALSE(lv_obj_has_state(sw, LV_STATE_CHECKED));
    lv_obj_clear_state(sw, LV_STATE_DISABLED);

    /* Set by the program: checked at once, knob at the end, no event. */
    lv_obj_add_state(sw, LV_STATE_CHECKED);
    h.refresh();
    EXPECT_EQ(knob_left(h, sw), 25);
    EXPECT_TRUE(ev.values.empty());
}

TEST(Switch, CheckedIndicatorColourCanBeSetPerState)
{
    Harness h(320, 200);
    lv_obj_t * sw = lv_switch_create(h.scr());
    lv_obj_set_pos(sw, 40, 40);
    // Part and state belong to different enum types; the cast to the selector type lets them be
    // combined as integers.
    lv_obj_set_style_bg_color(sw, lv_color_hex(0x80F342), (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_CHECKED);
    h.refresh();
    // The colour is bound to the checked state only, so the unchecked switch still shows the grey
    // track.
    EXPECT_EQ(h.pixel(40 + 45, 55), 0xE0E0E0u);
    h.press(60, 55);
    h.release();
    h.run(400);
    h.refresh();
    EXPECT_EQ(h.pixel(40 + 8, 55), 0x80F342u);
}

} // namespace
