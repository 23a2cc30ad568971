#include "orvane_test/gfx_harness.h"
#include "value_events.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gfx_test::Harness;

int32_t arc_value(lv_obj_t * o)
{
    return lv_arc_get_value(o);
}

/* A 200 x 200 arc at (100, 100): its centre is (200, 200) and the middle of its 12 px ring
 * 94 px out. */
lv_obj_t * make_arc(Harness & h)
{
    lv_obj_t * a = lv_arc_create(h.scr());
    lv_obj_set_size(a, 200, 200);
    lv_obj_set_pos(a, 100, 100);
    h.refresh();
    return a;
}

/* The point on the ring at a screen angle (degrees clockwise from 3 o'clock). */
lv_point_t on_ring(double deg, double r = 94)
{
    const double a = deg * M_PI / 180.0;
    return {(lv_coord_t)std::lround(200 + r * std::cos(a)), (lv_coord_t)std::lround(200 + r * std::sin(a))};
}

/* Drags along the ring from one angle to another in small steps. */
void drag_along(Harness & h, double from, double to, int steps = 24)
{
    h.press(on_ring(from).x, on_ring(from).y);
    for(int i = 1; i <= steps; i++) {
        const lv_point_t p = on_ring(from + (to - from) * i / steps);
        h.press(p.x, p.y);
    }
    h.release();
}

TEST(Arc, DefaultsOfANewArc)
{
    Harness h(400, 400);
    lv_obj_t * a = lv_arc_create(h.scr());
    lv_obj_update_layout(a);
    EXPECT_EQ(lv_obj_get_width(a), 130);
    EXPECT_EQ(lv_obj_get_height(a), 130);
    EXPECT_EQ(lv_arc_get_bg_angle_start(a), 135);
    EXPECT_EQ(lv_arc_get_bg_angle_end(a), 45);
    EXPECT_EQ(lv_arc_get_min_value(a), 0);
    EXPECT_EQ(lv_arc_get_max_value(a), 100);
    EXPECT_EQ(lv_obj_get_style_arc_width(a, LV_PART_MAIN), 12);
    EXPECT_TRUE(lv_obj_has_flag(a, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_FALSE(lv_obj_has_flag(a, LV_OBJ_FLAG_SCROLLABLE));
}

TEST(Arc, DraggingAlongTheRingFollowsTheAngleAndStopsAtTheEnds)
{
    Harness h(400, 400);
    lv_obj_t * a = make_arc(h);
    lv_arc_set_value(a, 0);
    ValueEvents ev(a, arc_value);

    /* The background runs 270 degrees from 135 (lower left) through the top to 45. */
    drag_along(h, 135, 270);
    EXPECT_EQ(lv_arc_get_value(a), 50);
    ASSERT_FALSE(ev.values.empty());
    EXPECT_EQ(ev.values.back(), 50);
    EXPECT_EQ(lv_arc_get_angle_start(a), 135);
    EXPECT_EQ(lv_arc_get_angle_end(a), 270);

    /* On past the end into the gap at the bottom: it stays at the maximum, no jump to 0. */
    drag_along(h, 270, 405 + 40);
    EXPECT_EQ(lv_arc_get_value(a), 100);
    EXPECT_EQ(ev.values.back(), 100);
    for(size_t i = 1; i < ev.values.size(); i++) EXPECT_GE(ev.values[i], ev.values[i - 1]);

    /* A press in the middle of the circle starts nothing. */
    const size_t n = ev.values.size();
    h.drag({200, 200}, {205, 205}, 3);
    EXPECT_EQ(lv_arc_get_value(a), 100);
    EXPECT_EQ(ev.values.size(), n);
}

TEST(Arc, SetPointArcOfAHalfTurnTurnedOver)
{
    /* Range 15 to 30 on the upper half: left end 15, top 22 or 23, right end 30. */
    Harness h(400, 400);
    lv_obj_t * a = make_arc(h);
    lv_arc_set_range(a, 15, 30);
    lv_arc_set_bg_angles(a, 0, 180);
    lv_arc_set_rotation(a, 180);
    EXPECT_EQ(lv_arc_get_value(a), 15); /* a range alone sets the value to its minimum */
    ValueEvents ev(a, arc_value);
    drag_along(h, 180, 270);
    EXPECT_NEAR(lv_arc_get_value(a), 22, 1);
    drag_along(h, 270, 365);
    EXPECT_EQ(lv_arc_get_value(a), 30);
    EXPECT_EQ(ev.values.back(), 30);
    /* From the right end down through the lower half it keeps 30 rather than wrapping to 15. */
    drag_along(h, 0, 170);
    EXPECT_EQ(lv_arc_get_value(a), 30);
}

TEST(Arc, NoChangeWhileDisabledOrNotClickable)
{
    for(const DeafToTouch & c : deaf_to_touch) {
        Harness h(400, 400);
        lv_obj_t * a = make_arc(h);
        lv_arc_set_value(a, 10);
        ValueEvents ev(a, arc_value);
        c.set(a);
        drag_along(h, 160, 300);
        EXPECT_EQ(lv_arc_get_value(a), 10) << c.name;
        EXPECT_TRUE(ev.values.empty()) << c.name;
    }
}

TEST(Arc, IndicatorAnglesFollowTheModeAndValue)
{
    struct Case {
        lv_arc_mode_t mode;
        int16_t value;
        uint16_t start, end;
    } cases[] = {
        {LV_ARC_MODE_NORMAL, 0, 135, 135},       {LV_ARC_MODE_NORMAL, 100, 135, 45},
        {LV_ARC_MODE_SYMMETRICAL, 50, 270, 270}, {LV_ARC_MODE_SYMMETRICAL, 25, 202, 270},
        {LV_ARC_MODE_SYMMETRICAL, 75, 270, 337}, {LV_ARC_MODE_REVERSE, 40, 297, 45},
    };
    for(const Case & c : cases) {
        Harness h(400, 400);
        lv_obj_t * a = make_arc(h);
        lv_arc_set_mode(a, c.mode);
        lv_arc_set_value(a, c.value);
        EXPECT_EQ(lv_arc_get_angle_start(a) % 360, c.start) << (int)c.mode << " " << c.value;
        EXPECT_EQ(lv_arc_get_angle_end(a) % 360, c.end) << (int)c.mode << " " << c.value;
    }
}

TEST(Arc, RingGaugeWithoutKnobShowsItsShareFromTheTop)
{
    Harness h(400, 400);
    lv_obj_t * a = make_arc(h);
    lv_arc_set_rotation(a, 270);
    lv_arc_set_bg_angles(a, 0, 360);
    lv_arc_set_value(a, 50);
    lv_obj_set_style_arc_color(a, lv_color_hex(0x2F419A), LV_PART_INDICATOR);
    lv_obj_remove_style(a, nullptr, LV_PART_KNOB);
    lv_obj_clear_flag(a, LV_OBJ_FLAG_CLICKABLE);
    h.refresh();
    for(double deg : {280.0, 0.0, 80.0}) EXPECT_EQ(h.pixel(on_ring(deg).x, on_ring(deg).y), 0x2F419Au) << deg;
    for(double deg : {100.0, 180.0, 260.0}) EXPECT_EQ(h.pixel(on_ring(deg).x, on_ring(deg).y), 0xE0E0E0u) << deg;
    /* A full value closes the ring. */
    lv_arc_set_value(a, 100);
    h.refresh();
    EXPECT_EQ(h.pixel(on_ring(180).x, on_ring(180).y), 0x2F419Au);
}

TEST(Arc, KnobSitsOnTheRingAtTheValue)
{
    Harness h(400, 400);
    lv_obj_t * a = make_arc(h);
    lv_arc_set_value(a, 50); /* the top */
    h.refresh();
    /* The knob (12 px ring width plus 5 px padding each way) reaches above the ring. */
    EXPECT_EQ(h.pixel(200, 100 - 3), 0x2196F3u);
    EXPECT_EQ(h.pixel(200, 100 - 8), 0xF5F5F5u);
    const lv_point_t side = on_ring(200);
    EXPECT_EQ(h.pixel(side.x, side.y), 0x2196F3u);
    const lv_point_t rest = on_ring(330);
    EXPECT_EQ(h.pixel(rest.x, rest.y), 0xE0E0E0u);
}

} // namespace
