#include "orvane_test/gfx_harness.h"
#include "value_events.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;

// The bare screen's colour, used to tell whether something was drawn at a pixel at all.
constexpr uint32_t kScreen = 0xF5F5F5;

// The cast drops whatever lies above the red byte: 0xFF7B0000 gives 0x7B.
uint8_t red(uint32_t p)
{
    return (uint8_t)(p >> 16);
}

/* A slider 260 px wide at (100, 100) on a 480 x 240 display, laid out. */
lv_obj_t * make_slider(Harness & h)
{
    // No size is set: the pointer positions in the tests rely on the default of 260 x 13, which
    // the first test checks.
    lv_obj_t * s = lv_slider_create(h.scr());
    lv_obj_set_pos(s, 100, 100);
    h.refresh();
    return s;
}

TEST(Slider, DefaultLookSizeAndRange)
{
    Harness h(480, 240);
    lv_obj_t * s = make_slider(h);
    EXPECT_EQ(lv_obj_get_width(s), 260);
    EXPECT_EQ(lv_obj_get_height(s), 13);
    EXPECT_EQ(lv_slider_get_min_value(s), 0);
    EXPECT_EQ(lv_slider_get_max_value(s), 100);
    EXPECT_EQ(lv_slider_get_value(s), 0);
    EXPECT_FALSE(lv_obj_has_flag(s, LV_OBJ_FLAG_SCROLLABLE));
    EXPECT_FALSE(lv_obj_has_flag(s, LV_OBJ_FLAG_SCROLL_CHAIN_HOR));

    lv_slider_set_value(s, 30, LV_ANIM_OFF);
    h.refresh();
    // The track covers rows 100 to 112, so 106 is its middle row.
    const lv_coord_t mid = 106;
    EXPECT_EQ(h.pixel(150, mid), 0x2196F3u); /* indicator */
    EXPECT_EQ(h.pixel(300, mid), 0xCAE2F4u); /* pale track */
    /* The knob: 23 px round, centred on the indicator's end at x = 178. */
    EXPECT_EQ(h.pixel(178, 100 - 5 + 1), 0x2196F3u);
    // The knob stands 5 px out above and below the track, rows 95 to 117, so row 96 is inside it
    // and row 93 is screen again. Its centre is 100 + 260 * 30 / 100 = 178.
    EXPECT_EQ(h.pixel(178, 100 - 7), kScreen);
    EXPECT_EQ(h.pixel(178 + 12, 100 - 3), kScreen);
}

TEST(Slider, DraggingTheKnobSetsTheValueAndReportsEachChange)
{
    Harness h(480, 240);
    lv_obj_t * s = make_slider(h);
    ValueEvents ev(s, lv_slider_get_value);

    /* From the knob at 0 to three quarters of the track. */
    h.drag({100, 106}, {100 + 195, 106}, 10);
    // 195 of 260 px is 75 per cent of the track.
    EXPECT_EQ(lv_slider_get_value(s), 75);
    ASSERT_FALSE(ev.values.empty());
    EXPECT_EQ(ev.values.back(), 75);
    // A move that leaves the value as it was must not report it again, so neighbouring entries
    // have to differ.
    for(size_t i = 1; i < ev.values.size(); i++) EXPECT_NE(ev.values[i], ev.values[i - 1]) << "repeated event";

    /* Past either end clamps; a tap alone sets the value under the finger. */
    h.drag({295, 106}, {470, 100}, 5);
    EXPECT_EQ(lv_slider_get_value(s), 100);
    // The drag starts at x = 300 although the knob stands at the right end, x = 360: a press
    // elsewhere on the track takes hold as well.
    h.drag({300, 106}, {2, 106}, 5);
    EXPECT_EQ(lv_slider_get_value(s), 0);
    // Half of 260 px gives 50. The press is 4 px below the middle row, which makes no difference
    // on a horizontal slider.
    h.press(100 + 130, 110);
    h.release();
    EXPECT_EQ(lv_slider_get_value(s), 50);
    EXPECT_EQ(ev.values.back(), 50);
    EXPECT_FALSE(lv_slider_is_dragged(s));
}

TEST(Slider, NothingMovesWhileDisabledOrNotClickable)
{
    for(const DeafToTouch & c : deaf_to_touch) {
        Harness h(480, 240);
        lv_obj_t * s = make_slider(h);
        lv_slider_set_value(s, 20, LV_ANIM_OFF);
        ValueEvents ev(s, lv_slider_get_value);
        c.set(s);
        h.drag({152, 106}, {300, 106}, 8);
        EXPECT_EQ(lv_slider_get_value(s), 20) << c.name;
        EXPECT_TRUE(ev.values.empty()) << c.name;
    }
}

TEST(Slider, DragInsideAScrollingPanelMovesTheKnobNotThePanel)
{
    Harness h(480, 320);
    lv_obj_t * panel = lv_obj_create(h.scr());
    lv_obj_set_size(panel, 400, 200);
    lv_obj_t * tall = lv_obj_create(panel);
    lv_obj_set_size(tall, 600, 600); /* the panel scrolls both ways */
    lv_obj_t * s = lv_slider_create(panel);
    lv_obj_set_pos(s, 20, 40);
    /* A program may make the slider scrollable itself; it still keeps the drag. */
    lv_obj_add_flag(s, LV_OBJ_FLAG_SCROLLABLE);
    h.refresh();
    // The panel shifts its children by its own border and padding, so the slider's screen position
    // is read back after layout instead of being worked out.
    lv_area_t a;
    lv_obj_get_coords(s, &a);
    const lv_coord_t y = (lv_coord_t)((a.y1 + a.y2) / 2);
    h.drag({a.x1, y}, {(lv_coord_t)(a.x1 + 130), y}, 10);
    EXPECT_EQ(lv_slider_get_value(s), 50);
    EXPECT_EQ(lv_obj_get_scroll_x(panel), 0);
    EXPECT_EQ(lv_obj_get_scroll_y(panel), 0);
}

TEST(Slider, RangeOfADomainKeepsTheValueInsideAndMapsTheTrack)
{
    Harness h(480, 240);
    lv_obj_t * s = make_slider(h);
    lv_slider_set_range(s, 256, 2560);
    // The value was 0, below the new minimum, and is lifted to 256. Lowering the maximum further
    // down pulls 2560 to 100 in the same way.
    EXPECT_EQ(lv_slider_get_value(s), 256);
    h.drag({100, 106}, {100 + 130, 106}, 6);
    EXPECT_EQ(lv_slider_get_value(s), 256 + (2560 - 256) / 2);
    lv_slider_set_value(s, 99999, LV_ANIM_OFF);
    EXPECT_EQ(lv_slider_get_value(s), 2560);
    lv_slider_set_range(s, 0, 100);
    EXPECT_EQ(lv_slider_get_value(s), 100);
}

TEST(Slider, RangeModeMovesTheNearerKnob)
{
    Harness h(480, 240);
    lv_obj_t * s = make_slider(h);
    lv_slider_set_mode(s, LV_SLIDER_MODE_RANGE);
    lv_slider_set_value(s, 80, LV_ANIM_OFF);
    lv_slider_set_left_value(s, 20, LV_ANIM_OFF);
    h.refresh();
    // On this track 20, 30 and 80 lie at x = 152, 178 and 308, so both drags in this test start
    // exactly on a knob.
    h.drag({152, 106}, {178, 106}, 4); /* from the left knob at 20 to 30 */
    EXPECT_EQ(lv_slider_get_left_value(s), 30);
    EXPECT_EQ(lv_slider_get_value(s), 80);
    h.drag({308, 106}, {100, 106}, 6); /* the right knob cannot pass the left one */
    EXPECT_EQ(lv_slider_get_value(s), 30);
    EXPECT_EQ(lv_slider_get_left_value(s), 30);
}

TEST(Slider, UprightSliderCountsFromTheBottomAndKeysStepIt)
{
    Harness h(480, 320);
    lv_obj_t * s = lv_slider_create(h.scr());
    // Higher than wide is what makes the slider upright; no mode is set for it.
    lv_obj_set_size(s, 13, 200);
    lv_obj_set_pos(s, 100, 60);
    h.refresh();
    ValueEvents ev(s, lv_slider_get_value);
    // The slider's lowest row is 60 + 199 = 259, and 150 of its 200 px upwards is 75 per cent.
    h.drag({106, 259}, {106, 259 - 150}, 8);
    EXPECT_EQ(lv_slider_get_value(s), 75);
    h.refresh();
    EXPECT_EQ(h.pixel(106, 250), 0x2196F3u); /* the indicator grows upwards */
    EXPECT_EQ(h.pixel(106, 80), 0xCAE2F4u);

    // The keys act one after another on the same slider, starting from 75, so their order matters.
    // Enter changes nothing and must send nothing.
    const struct {
        uint32_t key;
        int32_t value;
    } keys[] = {{LV_KEY_UP, 76}, {LV_KEY_RIGHT, 77}, {LV_KEY_DOWN, 76}, {LV_KEY_LEFT, 75}, {LV_KEY_ENTER, 75}};
    for(const auto & k : keys) {
        // The event takes a pointer to non-const data, and k is const, so the key is copied first.
        uint32_t key = k.key;
        const size_t before = ev.values.size();
        lv_event_send(s, LV_EVENT_KEY, &key);
        EXPECT_EQ(lv_slider_get_value(s), k.value) << k.key;
        EXPECT_EQ(ev.values.size(), before + (k.key == LV_KEY_ENTER ? 0 : 1)) << k.key;
    }
}

TEST(Bar, ValuesClampAndAnimateTowardsTheTarget)
{
    Harness h(480, 240);
    lv_obj_t * b = lv_bar_create(h.scr());
    lv_obj_set_pos(b, 100, 100);
    lv_obj_set_style_anim_time(b, 200, 0);
    h.refresh();
    lv_bar_set_value(b, -5, LV_ANIM_OFF);
    EXPECT_EQ(lv_bar_get_value(b), 0);
    lv_bar_set_value(b, 100, LV_ANIM_ON);
    EXPECT_EQ(lv_bar_get_value(b), 100); /* the target, at once */
    h.refresh();
    // No time has passed since the value was set, so the drawn bar is still empty while the getter
    // already gives the target.
    EXPECT_EQ(h.pixel(300, 106), 0xCAE2F4u) << "jumped without animating";
    // Half of the animation time. The pixels checked lie at about 19 and 92 per cent of the track,
    // which leaves room for the exact course of the animation.
    h.run(100);
    h.refresh();
    EXPECT_EQ(h.pixel(150, 106), 0x2196F3u);
    EXPECT_EQ(h.pixel(340, 106), 0xCAE2F4u);
    h.run(200);
    h.refresh();
    EXPECT_EQ(h.pixel(340, 106), 0x2196F3u);
    /* Deleting a bar while it animates stops the animation with it. */
    lv_bar_set_value(b, 0, LV_ANIM_ON);
    lv_obj_del(b);
    // Runs past the end of the 200 the animation would have taken, so a step still aimed at the
    // deleted bar would come up here.
    h.run(300);
}

/* The indicator of a small value stays inside the track's rounded end: nothing outside the
 * track changes, and the indicator still shows. */
TEST(Bar, ShortIndicatorStaysInsideTheRoundedTrack)
{
    for(int32_t value : {1, 2, 4}) {
        Harness h(480, 240);
        lv_obj_t * b = lv_bar_create(h.scr());
        lv_obj_set_pos(b, 100, 100);
        h.refresh();
        // A copy of the frame with the bar at 0, taken before the value is set, to compare with
        // what is drawn next.
        const std::vector<uint32_t> empty = h.frame();
        lv_bar_set_value(b, value, LV_ANIM_OFF);
        h.refresh();
        int changed = 0, outside = 0;
        for(lv_coord_t y = 95; y < 120; y++) {
            for(lv_coord_t x = 95; x < 130; x++) {
                // The stored frame may carry a top byte that is masked off here before the two are
                // compared; 480 is the display width.
                if(h.pixel(x, y) == (empty[(size_t)y * 480 + x] & 0xFFFFFF)) continue;
                changed++;
                /* Outside the track's own anti-aliased edge nothing may change. */
                if(empty[(size_t)y * 480 + x] % 0x1000000 == kScreen) outside++;
            }
        }
        EXPECT_GT(changed, 3) << value;
        EXPECT_EQ(outside, 0) << value;
        // Two pixels past the indicator's end the track is still pale: for value 4 that is x = 100
        // + 10 + 2 = 112.
        EXPECT_EQ(h.pixel(100 + 260 * value / 100 + 2, 106), 0xCAE2F4u) << value;
    }
}

TEST(Bar, GradientSpansTheWholeTrack)
{
    Harness h(480, 240);
    lv_obj_t * b = lv_bar_create(h.scr());
    lv_obj_set_pos(b, 100, 100);
    lv_obj_set_style_bg_color(b, lv_color_hex(0x000000), LV_PART_INDICATOR);
    lv_obj_set_style_bg_grad_color(b, lv_color_hex(0xFF0000), LV_PART_INDICATOR);
    lv_obj_set_style_bg_grad_dir(b, LV_GRAD_DIR_HOR, LV_PART_INDICATOR);
    lv_bar_set_value(b, 50, LV_ANIM_OFF);
    h.refresh();
    /* Half way along the track the gradient is half way too, whatever the value. */
    EXPECT_NEAR(red(h.pixel(100 + 65, 106)), 0x40, 6);
    // 125 / 260 * 255 is about 0x7B. Stretched over the 130 px indicator alone, the gradient would
    // be almost full red here.
    EXPECT_NEAR(red(h.pixel(100 + 125, 106)), 0x7B, 6);
    EXPECT_EQ(h.pixel(100 + 200, 106), 0xCAE2F4u);
}

} // namespace
