/*
 * Draws meters and checks them by sampling pixels at polar positions around the centre, and by
 * listening to the draw events of the ticks. ScaleFixture builds a half-circle scale and works out
 * the centre and radius that its at method needs; the needle and arc tests use a default scale and
 * do the same sums locally. A position means something only after the layout has been computed,
 * and a pixel only after a refresh.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gfx_test::Harness;

// The meter's background colour. An exact match at a sampled point means that nothing was drawn
// there.
constexpr uint32_t kPanel = 0x686868;

/* The air-conditioner scale as the home panel builds it. */
struct ScaleFixture {
    Harness h{600, 600};
    lv_obj_t * meter;
    lv_meter_scale_t * scale;
    lv_area_t content{};
    // Centre and radius of the content area in display pixels, filled in by the constructor once
    // the layout is known.
    double cx = 0, cy = 0, r = 0;

    ScaleFixture()
    {
        meter = lv_meter_create(h.scr());
        lv_obj_set_size(meter, 460, 460);
        lv_obj_center(meter);
        lv_obj_set_style_bg_color(meter, lv_color_hex(kPanel), 0);
        lv_obj_set_style_border_width(meter, 0, 0);
        lv_obj_remove_style(meter, nullptr, LV_PART_INDICATOR);
        scale = lv_meter_add_scale(meter);
        // 151 ticks leave 150 gaps over 180 degrees, so neighbours are 1.2 degrees and 0.1 units
        // apart.
        lv_meter_set_scale_ticks(meter, scale, 151, 1, 1, lv_palette_main(LV_PALETTE_GREY));
        // Every 50th tick is a major one: numbers 0, 50, 100 and 150, which stand for 15, 20, 25
        // and 30 and lie 60 degrees apart.
        lv_meter_set_scale_major_ticks(meter, scale, 50, 5, 15, lv_color_black(), 10);
        // After the value range come the angle covered and the rotation: the scale starts at 180
        // degrees, on the left, and runs over the top to 360.
        lv_meter_set_scale_range(meter, scale, 15, 30, 180, 180);
        lv_obj_update_layout(meter);
        lv_obj_get_content_coords(meter, &content);
        // Edges are inclusive, so 1 is added to get the true middle: an area from 10 to 19 is 10
        // px wide and has its centre at 15.0.
        cx = (content.x1 + content.x2 + 1) / 2.0;
        cy = (content.y1 + content.y2 + 1) / 2.0;
        r = lv_area_get_width(&content) / 2.0;
    }
    // Angles start at the right and grow clockwise, because y grows downwards; 270 is straight up.
    // floor picks the pixel that contains the point.
    uint32_t at(double deg, double radius) const
    {
        const double a = deg * M_PI / 180.0;
        return h.pixel(static_cast<lv_coord_t>(std::floor(cx + radius * std::cos(a))),
                       static_cast<lv_coord_t>(std::floor(cy + radius * std::sin(a))));
    }
};

TEST(Meter, HalfCircleScaleWithLabelledMajorTicksAndNoNeedle)
{
    ScaleFixture f;
    struct Seen {
        std::vector<std::string> labels;
        int ticks = 0;
    } seen;
    // A C callback cannot capture, so the results travel through the user data. The meter sends
    // this event for other parts too, hence the type check. Only major ticks carry text.
    lv_obj_add_event_cb(
        f.meter,
        [](lv_event_t * e) {
            auto * dsc = static_cast<lv_obj_draw_part_dsc_t *>(lv_event_get_param(e));
            if(!lv_obj_draw_part_check_type(dsc, &lv_meter_class, LV_METER_DRAW_PART_TICK)) return;
            auto * out = static_cast<Seen *>(lv_event_get_user_data(e));
            out->ticks++;
            if(dsc->text) out->labels.push_back(dsc->text);
        },
        LV_EVENT_DRAW_PART_BEGIN, &seen);
    f.h.refresh();
    // The total is exact only because one refresh draws the meter once; drawing it in several
    // passes would count ticks again.
    EXPECT_EQ(seen.ticks, 151);
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"15", "20", "25", "30"}));

    /* Major ticks: black, 15 px long from the edge inwards, at 180, 240, 300 and 360 degrees. */
    for(double deg : {180.0, 240.0, 300.0, 360.0}) {
        // Radii r - 7 and r - 13 both lie within the 15 px of a major tick, near its middle and
        // its inner end.
        EXPECT_EQ(f.at(deg, f.r - 7), 0u) << deg;
        EXPECT_EQ(f.at(deg, f.r - 13), 0u) << deg;
        EXPECT_EQ(f.at(deg, f.r + 2), kPanel) << "ticks end at the content edge, at " << deg;
        EXPECT_EQ(f.at(deg + 1.5, f.r - 7), kPanel) << "a minor tick is one pixel long, at " << deg;
    }
    /* The lower half stays empty, and with the indicator part's styles gone there is no hub. */
    for(double deg = 10; deg < 170; deg += 10) EXPECT_EQ(f.at(deg, f.r - 1), kPanel) << deg;
    EXPECT_EQ(f.h.pixel(static_cast<lv_coord_t>(f.cx), static_cast<lv_coord_t>(f.cy)), kPanel);
}

TEST(Meter, LabelsSitInsideTheTicksByTheGap)
{
    ScaleFixture f;
    f.h.refresh();
    /* "15" is centred on the 180-degree ray, gap 10 inside the 15 px major tick. */
    const double label_r = f.r - 15 - 10;
    // The box below is 21 px wide and about one line high around the expected centre. Its outer
    // side is at r - 15, where the major tick ends, so the text is what fills it.
    const lv_coord_t lh = lv_font_get_line_height(&lv_font_montserrat_14);
    int dark = 0;
    for(int y = static_cast<int>(f.cy) - lh / 2; y <= static_cast<int>(f.cy) + lh / 2; y++) {
        for(int x = static_cast<int>(f.cx - label_r) - 10; x <= static_cast<int>(f.cx - label_r) + 10; x++) {
            if(f.h.pixel(x, y) != kPanel) dark++;
        }
    }
    EXPECT_GT(dark, 20);
}

TEST(Meter, NeedleFollowsItsValueAndHubShowsWithTheThemeStyles)
{
    Harness h(300, 300);
    lv_obj_t * meter = lv_meter_create(h.scr());
    lv_obj_set_size(meter, 240, 240);
    lv_obj_center(meter);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    // The needle is 4 px wide and stops 10 px short of the scale's radius, so samples at 0.6 of
    // the radius fall well within its length.
    lv_meter_indicator_t * needle = lv_meter_add_needle_line(meter, scale, 4, lv_palette_main(LV_PALETTE_RED), -10);
    lv_meter_set_indicator_value(meter, needle, 0);
    lv_obj_update_layout(meter);
    lv_area_t c;
    lv_obj_get_content_coords(meter, &c);
    const double cx = (c.x1 + c.x2 + 1) / 2.0, cy = (c.y1 + c.y2 + 1) / 2.0, r = lv_area_get_width(&c) / 2.0;
    auto at = [&](double deg, double radius) {
        const double a = deg * M_PI / 180.0;
        return h.pixel(static_cast<lv_coord_t>(std::floor(cx + radius * std::cos(a))),
                       static_cast<lv_coord_t>(std::floor(cy + radius * std::sin(a))));
    };
    // The mask drops the alpha byte, since the harness pixels are compared as plain 0xRRGGBB.
    const uint32_t red = lv_color_to32(lv_palette_main(LV_PALETTE_RED)) & 0xFFFFFF;
    /* Default scale: 0..100 over 270 degrees from 135. */
    const struct {
        int32_t value;
        // Angle = 135 + 270 * value / 100, so 50 points straight up at 270 and 100 gives 405, the
        // same direction as 45.
        double deg;
    } cases[] = {{0, 135.0}, {50, 270.0}, {100, 405.0}};
    for(const auto & k : cases) {
        lv_meter_set_indicator_value(meter, needle, k.value);
        h.refresh();
        EXPECT_EQ(at(k.deg, r * 0.6), red) << k.value;
        EXPECT_NE(at(k.deg + 40, r * 0.6), red) << k.value;
    }
    const uint32_t hub = lv_color_to32(lv_obj_get_style_bg_color(meter, LV_PART_INDICATOR)) & 0xFFFFFF;
    // The needle starts at the centre too, so this also requires the hub to be painted over it.
    // The next check makes sure the two colours differ; otherwise this one could pass on needle
    // pixels.
    EXPECT_EQ(h.pixel(static_cast<lv_coord_t>(cx), static_cast<lv_coord_t>(cy)), hub);
    EXPECT_NE(hub, red);
}

TEST(Meter, ArcIndicatorCoversItsValueRange)
{
    Harness h(300, 300);
    lv_obj_t * meter = lv_meter_create(h.scr());
    lv_obj_set_size(meter, 240, 240);
    lv_obj_center(meter);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    // No ticks, so none can cover the arc at the sampled points.
    lv_meter_set_scale_ticks(meter, scale, 0, 0, 0, lv_color_black());
    lv_meter_indicator_t * arc = lv_meter_add_arc(meter, scale, 6, lv_palette_main(LV_PALETTE_BLUE), 0);
    lv_meter_set_indicator_start_value(meter, arc, 20);
    lv_meter_set_indicator_end_value(meter, arc, 60);
    h.refresh();
    lv_area_t c;
    lv_obj_get_content_coords(meter, &c);
    const double cx = (c.x1 + c.x2 + 1) / 2.0, cy = (c.y1 + c.y2 + 1) / 2.0, r = lv_area_get_width(&c) / 2.0;
    const uint32_t blue = lv_color_to32(lv_palette_main(LV_PALETTE_BLUE)) & 0xFFFFFF;
    auto at = [&](double value) {
        // 270 degrees over 100 units is 2.7 degrees per unit, so the arc from 20 to 60 covers 189
        // to 297 degrees. With a 6 px band ending at the edge, r - 3 is its middle.
        const double a = (135.0 + value * 2.7) * M_PI / 180.0;
        return h.pixel(static_cast<lv_coord_t>(std::floor(cx + (r - 3) * std::cos(a))),
                       static_cast<lv_coord_t>(std::floor(cy + (r - 3) * std::sin(a))));
    };
    // The samples keep 5 units inside the ends and 10 units outside, so soft edges do not matter.
    for(double v : {25.0, 40.0, 55.0}) EXPECT_EQ(at(v), blue) << v;
    for(double v : {10.0, 70.0, 90.0}) EXPECT_NE(at(v), blue) << v;
}

} // namespace
