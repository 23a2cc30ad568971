/*
 * Renders an LVGL chart into a 400 × 300 frame and checks, through pixels and the chart's getters,
 * its axis ticks and labels, its cursors, its scatter series and its handling of bad arguments.
 * Each test builds AxesFixture, or CursorFixture on top of it, changes the chart, and calls
 * refresh() before it reads pixels, because the frame shows a change only once it is drawn.
 * Expected positions are worked out from the chart's laid-out box and content area. Draw-part
 * events supply what pixels cannot tell, such as a label's text or how often a part is announced.
 */
#include "orvane_test/gfx_harness.h"
#include "orvane_test/lv_mem_test_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using gfx_test::Harness;

// The mask drops the alpha byte, so the result compares equal to the values read with
// Harness::pixel().
uint32_t rgb(lv_color_t c)
{
    return lv_color_to32(c) & 0xFFFFFF;
}

// Red must lead both other channels by more than 60, which white, grey and black never do as their
// channels are equal. The palette red #F44336 passes with 244 against 67 and 54.
bool reddish(uint32_t px)
{
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r > g + 60 && r > b + 60;
}

// Only blue against red is compared. Greys fail because the two are equal, and so does the palette
// red, with 54 against 244.
bool bluish(uint32_t px)
{
    const int r = (px >> 16) & 0xFF, b = px & 0xFF;
    return b > r + 80;
}

/* A 200 × 150 chart at (100, 60) with no division lines, on the theme's screen colour. */
struct AxesFixture {
    Harness h{400, 300};
    lv_obj_t * chart;
    lv_area_t content{};
    uint32_t screen = 0;

    // The layout has to be updated before the coordinates are read, since size and position are
    // only applied then. `content` is a snapshot: a test that moved or resized the chart would
    // have to read it again.
    AxesFixture()
    {
        chart = lv_chart_create(h.scr());
        lv_obj_set_size(chart, 200, 150);
        lv_obj_set_pos(chart, 100, 60);
        lv_chart_set_div_line_count(chart, 0, 0);
        lv_obj_update_layout(chart);
        lv_obj_get_content_coords(chart, &content);
        screen = rgb(lv_obj_get_style_bg_color(h.scr(), LV_PART_MAIN));
    }
    // The whole object with its border and padding, read live. Ticks start just outside this box,
    // while their positions along an axis follow `content`.
    const lv_area_t & box() const { return chart->coords; }
    /* Pixels of the rectangle that differ from the screen. */
    int ink(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        // Both bounds are inclusive, so one column is counted by passing the same x twice, as
        // ink_columns() does.
        for(int y = y1; y <= y2; y++) {
            for(int x = x1; x <= x2; x++) n += h.pixel(x, y) != screen;
        }
        return n;
    }
    /* The leftmost and rightmost columns with ink in the rectangle, or {-1, -1}. */
    std::pair<int, int> ink_columns(int x1, int y1, int x2, int y2) const
    {
        // Columns without ink between two inked ones do not end the span: ink in 170, 171 and 175
        // gives {170, 175}. Callers check that `first` is not negative before they use the pair.
        int lo = -1, hi = -1;
        for(int x = x1; x <= x2; x++) {
            if(ink(x, y1, x, y2) == 0) continue;
            if(lo < 0) lo = x;
            hi = x;
        }
        return {lo, hi};
    }
};

struct TickLabel {
    uint32_t id;
    int32_t value;
    std::string text; /* empty for a tick without a label */
};

// Event callback that appends one entry per announced tick to the vector given as user data. The
// vector has to stay alive for as long as the chart can be drawn.
void record_tick_labels(lv_event_t * e)
{
    auto * dsc = static_cast<lv_obj_draw_part_dsc_t *>(lv_event_get_param(e));
    // The same event code announces every kind of chart part, so class and type are checked before
    // the tick's fields are read.
    if(!lv_obj_draw_part_check_type(dsc, &lv_chart_class, LV_CHART_DRAW_PART_TICK_LABEL)) return;
    auto * seen = static_cast<std::vector<TickLabel> *>(lv_event_get_user_data(e));
    EXPECT_EQ(dsc->part, LV_PART_TICKS);
    if(dsc->text != nullptr) {
        EXPECT_EQ(dsc->text_length, static_cast<uint32_t>(LV_CHART_LABEL_MAX_TEXT_LENGTH));
    }
    // A std::string must not be built from a null pointer, so a missing text is stored as an empty
    // one. The copy keeps the text readable after the draw event.
    seen->push_back({dsc->id, dsc->value, dsc->text ? dsc->text : ""});
}

TEST(ChartAxes, TicksStepAlongEachAxisOutsideTheChartWithTheRangeAtTheMajorOnes)
{
    /* Three major ticks with one minor step between two of them, 10 and 5 px long. */
    const struct {
        // Labels are listed in drawing order: from the top down along y, so the maximum comes
        // first, and from left to right along x.
        lv_chart_axis_t axis;
        lv_chart_type_t type;
        lv_coord_t min, max;
        std::vector<std::string> labels;
    } cases[] = {
        {LV_CHART_AXIS_PRIMARY_Y, LV_CHART_TYPE_LINE, 0, 100, {"100", "50", "0"}},
        {LV_CHART_AXIS_SECONDARY_Y, LV_CHART_TYPE_LINE, -20, 20, {"20", "0", "-20"}},
        /* Along x a line chart numbers its major ticks; a scatter chart shows its x range. */
        {LV_CHART_AXIS_PRIMARY_X, LV_CHART_TYPE_LINE, 0, 500, {"0", "1", "2"}},
        {LV_CHART_AXIS_PRIMARY_X, LV_CHART_TYPE_SCATTER, 0, 500, {"0", "250", "500"}},
        {LV_CHART_AXIS_SECONDARY_X, LV_CHART_TYPE_SCATTER, 100, 300, {"100", "200", "300"}},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " type " << c.type);
        AxesFixture f;
        std::vector<TickLabel> seen;
        lv_obj_add_event_cb(f.chart, record_tick_labels, LV_EVENT_DRAW_PART_BEGIN, &seen);
        lv_chart_set_type(f.chart, c.type);
        lv_chart_set_range(f.chart, c.axis, c.min, c.max);
        lv_chart_set_axis_tick(f.chart, c.axis, 10, 5, 3, 2, true, 50);
        f.h.refresh();

        // Two intervals of two steps each give 2 × 2 + 1 = 5 ticks. The assertion also requires
        // that one refresh announces each tick once.
        ASSERT_EQ(seen.size(), 5u);
        std::vector<std::string> labels;
        for(size_t i = 0; i < seen.size(); i++) {
            EXPECT_EQ(seen[i].id, static_cast<uint32_t>(c.axis));
            EXPECT_EQ(seen[i].text.empty(), i % 2 == 1) << "only major ticks are labelled";
            if(!seen[i].text.empty()) labels.push_back(seen[i].text);
        }
        EXPECT_EQ(labels, c.labels);

        const uint32_t tick = rgb(lv_obj_get_style_line_color(f.chart, LV_PART_TICKS));
        const bool y_axis = c.axis == LV_CHART_AXIS_PRIMARY_Y || c.axis == LV_CHART_AXIS_SECONDARY_Y;
        // The direction that leads away from the chart: left for the primary y axis and up for the
        // secondary x axis (-1), right and down for the other two (+1).
        const int out = c.axis == LV_CHART_AXIS_PRIMARY_Y || c.axis == LV_CHART_AXIS_SECONDARY_X ? -1 : 1;
        // The first pixel outside the box on the axis' side. With the chart at x = 100 the primary
        // y axis gets 99.
        const int base =
            y_axis ? (out < 0 ? f.box().x1 - 1 : f.box().x2 + 1) : (out < 0 ? f.box().y1 - 1 : f.box().y2 + 1);
        const int first = y_axis ? f.content.y1 : f.content.x1;
        // One less than the size, so that the last tick falls on the last content pixel. A content
        // 121 px high gives a span of 120 and ticks at 0, 30, 60, 90 and 120.
        const int span = (y_axis ? lv_area_get_height(&f.content) : lv_area_get_width(&f.content)) - 1;
        // The distance between tick and label is the padding of the ticks part on the side facing
        // away from the chart.
        const lv_coord_t gap = y_axis ? (out < 0 ? lv_obj_get_style_pad_left(f.chart, LV_PART_TICKS)
                                                 : lv_obj_get_style_pad_right(f.chart, LV_PART_TICKS))
                                      : (out < 0 ? lv_obj_get_style_pad_top(f.chart, LV_PART_TICKS)
                                                 : lv_obj_get_style_pad_bottom(f.chart, LV_PART_TICKS));
        // Turns a position along the axis and a distance outwards from the box into screen
        // coordinates, so that one set of checks serves all four sides.
        auto px = [&](int along, int across) {
            return y_axis ? f.h.pixel(base + out * across, along) : f.h.pixel(along, base + out * across);
        };
        for(int i = 0; i < 5; i++) {
            const int at = first + span * i / 4;
            const bool major = i % 2 == 0;
            EXPECT_EQ(px(at, 0), tick) << "tick " << i << " starts at the edge";
            // Distance 4 is the last pixel of a 5 px tick, so minor ticks have to reach it too.
            EXPECT_EQ(px(at, 4), tick) << "tick " << i;
            // A major tick covers distances 0 to 9 and a minor one 0 to 4, so distance 8 tells
            // them apart.
            EXPECT_EQ(px(at, 8) == tick, major) << "tick " << i << ": only a major one is 10 px long";
            EXPECT_NE(px(at + 3, 4), tick) << "tick " << i << " is one pixel wide";
            /* The label lies beyond the tick's end, past the gap, centred on the tick. */
            const int from = 11 + gap, to = from + 30;
            int label_ink = 0;
            for(int across = 11; across <= to; across++) {
                // Only five columns around the tick are searched, so ink here shows that the label
                // is centred. A single column could fall between two characters of "50" and find
                // nothing.
                for(int d = -2; d <= 2; d++) label_ink += px(at + d, across) != f.screen;
            }
            EXPECT_EQ(label_ink > 0, major) << "tick " << i;
            // The strip is 17 px wide, to catch a label that comes too close at either side of the
            // tick. With a gap of 0 nothing is checked.
            for(int across = 11; across < from; across++) {
                for(int d = -8; d <= 8; d++) EXPECT_EQ(px(at + d, across), f.screen) << "the gap, tick " << i;
            }
        }
    }
}

TEST(ChartAxes, ALabelHandlerRewritesOrRemovesTheText)
{
    AxesFixture f;
    // One step per interval leaves no minor ticks: 2 × 1 + 1 = 3 ticks, each with a label, and "1"
    // in the middle.
    lv_chart_set_axis_tick(f.chart, LV_CHART_AXIS_PRIMARY_X, 10, 5, 3, 1, true, 50);
    // The ticks fill the rows from y2 + 1 to y2 + 10. Starting at y2 + 12 keeps them out of the
    // label measurements, and the window ends at y2 + 37, inside the 50 px draw size.
    const int label_y1 = f.box().y2 + 12, label_y2 = label_y1 + 25;
    // The same formula that places the ticks, for the second of three.
    const int mid = f.content.x1 + (lv_area_get_width(&f.content) - 1) / 2;
    f.h.refresh();
    const auto plain = f.ink_columns(mid - 40, label_y1, mid + 40, label_y2);
    ASSERT_GE(plain.first, 0);

    /* As programs name their months: the tick's value picks the name. */
    lv_obj_add_event_cb(
        f.chart,
        [](lv_event_t * e) {
            auto * dsc = static_cast<lv_obj_draw_part_dsc_t *>(lv_event_get_param(e));
            if(!lv_obj_draw_part_check_type(dsc, &lv_chart_class, LV_CHART_DRAW_PART_TICK_LABEL)) return;
            if(dsc->id != LV_CHART_AXIS_PRIMARY_X || dsc->text == nullptr) return;
            static const char * const names[] = {"January", "February", "March"};
            // A null text drops the label but keeps the tick. It also keeps index 2 out of the
            // formatting branch, which writes into the chart's own buffer and is bounded by
            // text_length.
            if(dsc->value == 2) dsc->text = nullptr;
            else lv_snprintf(dsc->text, dsc->text_length, "%s", names[dsc->value]);
        },
        LV_EVENT_DRAW_PART_BEGIN, nullptr);
    // Adding a handler does not mark the chart for redrawing. Without this the next refresh would
    // leave the old labels in the frame.
    lv_obj_invalidate(f.chart);
    f.h.refresh();
    const auto named = f.ink_columns(mid - 42, label_y1, mid + 42, label_y2);
    ASSERT_GE(named.first, 0);
    EXPECT_GT(named.second - named.first, (plain.second - plain.first) + 30) << "\"February\" is wider than \"1\"";
    // The 3 px of tolerance allow for glyphs whose ink is not centred within their advance width.
    EXPECT_NEAR((named.first + named.second) / 2, mid, 3) << "and still centred on its tick";
    const int last = f.content.x2;
    EXPECT_EQ(f.ink(last - 20, label_y1, last + 20, label_y2), 0) << "a label taken away is not drawn";
    // The last tick stands in the content's last column, so a single column over the 10 px tick
    // length is enough.
    EXPECT_GT(f.ink(last, f.box().y2 + 1, last, f.box().y2 + 10), 0) << "its tick is";
}

TEST(ChartAxes, TheDrawSizeMakesTheAreaOutsideRedrawnWithTheChart)
{
    AxesFixture f;
    // Ticks take up the columns from x1 - 10 to x1 - 1. The label window ends at x1 - 12, so it
    // measures text alone.
    const int label_x1 = f.box().x1 - 50, label_x2 = f.box().x1 - 12;
    const int top_y1 = f.content.y1 - 8, top_y2 = f.content.y1 + 8;

    /* Without room outside the object the ticks are cut off with it. */
    lv_chart_set_axis_tick(f.chart, LV_CHART_AXIS_PRIMARY_Y, 10, 5, 3, 2, true, 0);
    f.h.refresh();
    // The window includes the tick columns, so neither ticks nor labels may show with a draw size
    // of 0.
    EXPECT_EQ(f.ink(label_x1, f.box().y1, f.box().x1 - 1, f.box().y2), 0);

    lv_chart_set_range(f.chart, LV_CHART_AXIS_PRIMARY_Y, 0, 1000);
    // The same axis is set again with 60 px of room, which the four digits of "1000" need beside
    // the tick and its gap.
    lv_chart_set_axis_tick(f.chart, LV_CHART_AXIS_PRIMARY_Y, 10, 5, 3, 2, true, 60);
    f.h.refresh();
    const auto wide = f.ink_columns(label_x1, top_y1, label_x2, top_y2);
    ASSERT_GE(wide.first, 0) << "\"1000\" beside the top tick";

    /* A new range only invalidates the chart, yet the label outside it is redrawn. */
    lv_chart_set_range(f.chart, LV_CHART_AXIS_PRIMARY_Y, 0, 5);
    const std::vector<lv_area_t> flushed = f.h.refresh();
    const auto narrow = f.ink_columns(label_x1, top_y1, label_x2, top_y2);
    ASSERT_GE(narrow.first, 0) << "\"5\"";
    // If only the chart's own box were redrawn, the ink of "1000" would stay and both left ends
    // would be equal.
    EXPECT_GT(narrow.first, wide.first + 15) << "the old, wider label is gone";
    EXPECT_EQ(narrow.second, wide.second) << "labels end at the same distance from their ticks";
    bool reaches_out = false;
    // One single flushed area has to span 60 px beyond both sides. The draw size widens the chart
    // on the right as well, although only the left axis has ticks.
    for(const lv_area_t & a : flushed) reaches_out |= a.x1 <= f.box().x1 - 60 && a.x2 >= f.box().x2 + 60;
    EXPECT_TRUE(reaches_out);
}

/* A line chart of five points 0..100 with a blue cursor reaching left and down from its point. */
struct CursorFixture : AxesFixture {
    lv_chart_series_t * ser;
    lv_chart_cursor_t * cursor;
    // Counts the cursor's draw-part events. The callback keeps a pointer to this member, so the
    // fixture has to stay where it was built.
    int begins = 0;

    CursorFixture()
    {
        lv_chart_set_point_count(chart, 5);
        ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
        const lv_coord_t vals[] = {20, 40, 60, 80, 50};
        for(uint16_t i = 0; i < 5; i++) lv_chart_set_value_by_id(chart, ser, i, vals[i]);
        cursor = lv_chart_add_cursor(chart, lv_palette_main(LV_PALETTE_BLUE), LV_DIR_LEFT | LV_DIR_BOTTOM);
        // A lambda without captures converts to the plain function pointer LVGL takes, which is
        // why the counter travels as user data.
        lv_obj_add_event_cb(
            chart,
            [](lv_event_t * e) {
                auto * dsc = static_cast<lv_obj_draw_part_dsc_t *>(lv_event_get_param(e));
                if(!lv_obj_draw_part_check_type(dsc, &lv_chart_class, LV_CHART_DRAW_PART_CURSOR)) return;
                EXPECT_EQ(dsc->part, LV_PART_CURSOR);
                ++*static_cast<int *>(lv_event_get_user_data(e));
            },
            LV_EVENT_DRAW_PART_BEGIN, &begins);
    }
    /* Checks the cursor is drawn at (x, y), relative to the chart, and not beyond its arms. */
    void expect_cursor_at(int x, int y) const
    {
        // Cursor and point positions are relative to the chart's top left corner, pixels to the
        // screen.
        const int cx = box().x1 + x, cy = box().y1 + y;
        EXPECT_TRUE(bluish(h.pixel(cx, cy))) << "its dot";
        EXPECT_TRUE(bluish(h.pixel(box().x1 + 2, cy))) << "the arm to the left edge";
        EXPECT_TRUE(bluish(h.pixel(cx, box().y2 - 2))) << "the arm to the bottom edge";
        // Ten pixels away is clear of the dot, so blue there could only come from an arm in a
        // direction that was not asked for.
        EXPECT_FALSE(bluish(h.pixel(cx, cy - 10))) << "nothing above";
        EXPECT_FALSE(bluish(h.pixel(cx + 10, cy))) << "nothing to the right";
    }
    int blue_pixels() const
    {
        int n = 0;
        for(int y = box().y1; y <= box().y2; y++) {
            for(int x = box().x1; x <= box().x2; x++) n += bluish(h.pixel(x, y));
        }
        return n;
    }
};

TEST(ChartCursor, StandsOnItsPointAndFollowsIt)
{
    CursorFixture f;
    ASSERT_NE(f.cursor, nullptr);
    f.h.refresh();
    EXPECT_EQ(f.blue_pixels(), 0) << "a new cursor is nowhere";
    // Both coordinates hold the "none" value until the cursor gets a point or a position.
    const lv_point_t none = lv_chart_get_cursor_point(f.chart, f.cursor);
    EXPECT_EQ(none.x, LV_CHART_POINT_NONE);
    EXPECT_EQ(none.y, LV_CHART_POINT_NONE);

    for(uint16_t id : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "point " << id);
        // With a null series the chart takes the newest one. The fixture has a single series, so
        // the result must match f.ser.
        lv_chart_set_cursor_point(f.chart, f.cursor, nullptr, id); /* the newest series */
        // Reset before the refresh, so that the count below covers this redraw alone.
        f.begins = 0;
        f.h.refresh();
        lv_point_t p;
        lv_chart_get_point_pos_by_id(f.chart, f.ser, id, &p);
        const lv_point_t at = lv_chart_get_cursor_point(f.chart, f.cursor);
        EXPECT_EQ(at.x, p.x);
        EXPECT_EQ(at.y, p.y);
        f.expect_cursor_at(p.x, p.y);
        EXPECT_EQ(f.begins, 2) << "one announcement for each arm";
    }
    /* The cursor left point 1: its old spot shows the series or the background only. */
    lv_point_t old;
    lv_chart_get_point_pos_by_id(f.chart, f.ser, 1, &old);
    // Point 1 (value 40) is in neither the row nor the column of point 3 (value 80), so the arms
    // of the moved cursor do not cross this spot.
    EXPECT_FALSE(bluish(f.h.pixel(f.box().x1 + old.x, f.box().y1 + old.y)));

    /* A point the chart does not have leaves the cursor where it was. */
    lv_chart_set_cursor_point(f.chart, f.cursor, f.ser, 5);
    lv_point_t p3;
    lv_chart_get_point_pos_by_id(f.chart, f.ser, 3, &p3);
    EXPECT_EQ(lv_chart_get_cursor_point(f.chart, f.cursor).x, p3.x);

    // A free position replaces the point the cursor stood on.
    lv_point_t pos{40, 30};
    lv_chart_set_cursor_pos(f.chart, f.cursor, &pos);
    f.h.refresh();
    EXPECT_EQ(lv_chart_get_cursor_point(f.chart, f.cursor).x, 40);
    f.expect_cursor_at(40, 30);
}

TEST(ChartCursor, DropsItsPointWithTheSeries)
{
    CursorFixture f;
    lv_chart_set_cursor_point(f.chart, f.cursor, f.ser, 2);
    f.h.refresh();
    ASSERT_GT(f.blue_pixels(), 0);
    // f.ser must not be used from here on. The cursor still referred to it and has to let go of
    // it, both in its reported position and in the drawing.
    lv_chart_remove_series(f.chart, f.ser);
    f.h.refresh();
    EXPECT_EQ(f.blue_pixels(), 0);
    EXPECT_EQ(lv_chart_get_cursor_point(f.chart, f.cursor).x, LV_CHART_POINT_NONE);
    /* With no series left a cursor has no point to stand on. */
    lv_chart_set_cursor_point(f.chart, f.cursor, nullptr, 1);
    f.h.refresh();
    EXPECT_EQ(f.blue_pixels(), 0);
}

TEST(ChartScatter, PointsSitAtTheirXAndYAndAGapBreaksTheLine)
{
    AxesFixture f;
    lv_chart_set_type(f.chart, LV_CHART_TYPE_SCATTER);
    lv_chart_set_point_count(f.chart, 5);
    lv_chart_set_range(f.chart, LV_CHART_AXIS_PRIMARY_X, 0, 100);
    lv_chart_set_range(f.chart, LV_CHART_AXIS_PRIMARY_Y, 0, 100);
    lv_chart_series_t * ser = lv_chart_add_series(f.chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    ASSERT_NE(lv_chart_get_x_array(f.chart, ser), nullptr);
    const lv_point_t pts[] = {{10, 20}, {90, 60}, {LV_CHART_POINT_NONE, LV_CHART_POINT_NONE}, {50, 90}, {20, 80}};
    // Five values fill the five slots exactly once from the start, so slot i holds pts[i] and the
    // index also serves as the point id.
    for(const lv_point_t & pt : pts) lv_chart_set_next_value2(f.chart, ser, pt.x, pt.y);
    f.h.refresh();

    const int cw = lv_area_get_width(&f.content), ch = lv_area_get_height(&f.content);
    // The y axis is turned over, as screen rows grow downwards: a value of 20 lies 80 % of the
    // content height below its top.
    auto screen_of = [&](lv_point_t v) {
        return lv_point_t{static_cast<lv_coord_t>(f.content.x1 + cw * v.x / 100),
                          static_cast<lv_coord_t>(f.content.y1 + ch - ch * v.y / 100)};
    };
    // Index 2 is left out: it holds the "none" value, which has no place on the screen.
    for(int i : {0, 1, 3, 4}) {
        const lv_point_t s = screen_of(pts[i]);
        /* Beside the point, off its lines: only its marker is there. */
        EXPECT_TRUE(reddish(f.h.pixel(s.x, s.y))) << "point " << i;
        lv_point_t pos;
        lv_chart_get_point_pos_by_id(f.chart, ser, static_cast<uint16_t>(i), &pos);
        // One pixel of tolerance covers different rounding in the chart and in screen_of().
        EXPECT_NEAR(f.box().x1 + pos.x, s.x, 1) << "point " << i;
        EXPECT_NEAR(f.box().y1 + pos.y, s.y, 1) << "point " << i;
    }
    auto middle = [&](int a, int b) {
        const lv_point_t p = screen_of(pts[a]), q = screen_of(pts[b]);
        return f.h.pixel((p.x + q.x) / 2, (p.y + q.y) / 2);
    };
    EXPECT_TRUE(reddish(middle(0, 1))) << "a line joins neighbours";
    EXPECT_TRUE(reddish(middle(3, 4)));
    // This spot stands for (70, 75). The line between points 0 and 1 is at y = 50 there, and the
    // one between 3 and 4 ends at x = 50, so red could only come from a line across the gap.
    EXPECT_FALSE(reddish(middle(1, 3))) << "but not across the missing point";

    /* A series on the secondary x axis, its values in the program's own arrays. */
    lv_chart_set_range(f.chart, LV_CHART_AXIS_SECONDARY_X, 0, 1000);
    // Axis flags are combined with |, which yields an integer in C++, hence the cast.
    lv_chart_series_t * sec =
        lv_chart_add_series(f.chart, lv_palette_main(LV_PALETTE_BLUE),
                            static_cast<lv_chart_axis_t>(LV_CHART_AXIS_PRIMARY_Y | LV_CHART_AXIS_SECONDARY_X));
    // The chart reads these arrays in place, so they are static and outlive it, with one entry for
    // each of its five points.
    static lv_coord_t xs[5], ys[5];
    // All slots start as missing, so that slot 0 alone is drawn.
    for(int i = 0; i < 5; i++) {
        xs[i] = ys[i] = LV_CHART_POINT_NONE;
    }
    xs[0] = 500;
    ys[0] = 50;
    lv_chart_set_ext_x_array(f.chart, sec, xs);
    lv_chart_set_ext_y_array(f.chart, sec, ys);
    f.h.refresh();
    EXPECT_TRUE(bluish(f.h.pixel(f.content.x1 + cw / 2, f.content.y1 + ch / 2))) << "500 of 1000 is the middle";
    xs[0] = 250;
    // The chart cannot see a write to the program's array. It has to be told, or the next refresh
    // would keep the old picture.
    lv_chart_refresh(f.chart);
    f.h.refresh();
    EXPECT_TRUE(bluish(f.h.pixel(f.content.x1 + cw / 4, f.content.y1 + ch / 2))) << "read in place";
    EXPECT_FALSE(bluish(f.h.pixel(f.content.x1 + cw / 2, f.content.y1 + ch / 2)));
}

TEST(ChartExtras, BadInputIsIgnored)
{
    AxesFixture f;
    f.h.refresh();
    const std::vector<uint32_t> before = f.h.frame();
    // None of these names one single axis: 3 and 5 combine two flags, 8 and -1 lie outside the
    // enumeration.
    for(int axis : {3, 5, 8, -1}) {
        lv_chart_set_axis_tick(f.chart, static_cast<lv_chart_axis_t>(axis), 10, 5, 3, 2, true, 50);
    }
    /* Negative counts and one major tick draw nothing. */
    lv_chart_set_axis_tick(f.chart, LV_CHART_AXIS_PRIMARY_Y, 10, 5, -3, -2, true, 50);
    lv_chart_set_axis_tick(f.chart, LV_CHART_AXIS_PRIMARY_X, 10, 5, 1, 4, true, 50);
    // Forces a real redraw. Otherwise the frame could match `before` merely because nothing was
    // drawn.
    lv_obj_invalidate(f.chart);
    f.h.refresh();
    EXPECT_EQ(f.h.frame(), before);

    lv_chart_series_t * ser = lv_chart_add_series(f.chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    // Every series function has to accept a null series and change nothing. The loop over the y
    // array below also shows that no value ended up in the one real series.
    lv_chart_set_value_by_id(f.chart, nullptr, 0, 5);
    lv_chart_set_next_value(f.chart, nullptr, 5);
    lv_chart_set_next_value2(f.chart, nullptr, 5, 5);
    lv_chart_set_value_by_id2(f.chart, nullptr, 0, 5, 5);
    lv_chart_set_all_value(f.chart, nullptr, 5);
    lv_chart_set_ext_y_array(f.chart, nullptr, nullptr);
    lv_chart_hide_series(f.chart, nullptr, true);
    lv_chart_set_x_start_point(f.chart, nullptr, 1);
    EXPECT_EQ(lv_chart_get_y_array(f.chart, nullptr), nullptr);
    // The output point must keep its old contents when there is no series to look up.
    lv_point_t p{1, 2};
    lv_chart_get_point_pos_by_id(f.chart, nullptr, 0, &p);
    EXPECT_EQ(p.x, 1);
    lv_chart_set_value_by_id(f.chart, ser, 10, 5); /* the chart has ten points: 0..9 */
    /* A line chart takes no x values. */
    lv_chart_set_value_by_id2(f.chart, ser, 0, 7, 7);
    lv_chart_set_next_value2(f.chart, ser, 7, 7);
    for(int i = 0; i < 10; i++) EXPECT_EQ(lv_chart_get_y_array(f.chart, ser)[i], LV_CHART_POINT_NONE) << i;
    // The refused set_next_value2() must not advance the ring either.
    EXPECT_EQ(lv_chart_get_x_start_point(f.chart, ser), 0);

    lv_chart_set_cursor_point(f.chart, nullptr, ser, 1);
    lv_chart_set_cursor_pos(f.chart, nullptr, &p);
    lv_chart_cursor_t * cursor = lv_chart_add_cursor(f.chart, lv_color_black(), LV_DIR_ALL);
    lv_chart_set_cursor_pos(f.chart, cursor, nullptr);
    // With ten points, id 10 is just past the end, so the cursor stays unplaced.
    lv_chart_set_cursor_point(f.chart, cursor, ser, 10);
    EXPECT_EQ(lv_chart_get_cursor_point(f.chart, cursor).x, LV_CHART_POINT_NONE);

    /* Refused memory: no cursor, and a scatter series without its x array is not drawn. */
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_chart_add_cursor(f.chart, lv_color_black(), LV_DIR_ALL), nullptr);
    lv_mem_test_fail_after(0);
    lv_chart_set_type(f.chart, LV_CHART_TYPE_SCATTER);
    lv_mem_test_fail_after(-1);
    EXPECT_EQ(lv_chart_get_x_array(f.chart, ser), nullptr);
    // Without an x array there is nowhere to store the pair, so neither this call nor the drawing
    // may touch the missing array.
    lv_chart_set_next_value2(f.chart, ser, 7, 7);
    f.h.refresh();
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_chart_add_series(f.chart, lv_color_black(), LV_CHART_AXIS_PRIMARY_Y), nullptr);
    lv_mem_test_fail_after(2); /* the list node and the y array, then not the x array */
    EXPECT_EQ(lv_chart_add_series(f.chart, lv_color_black(), LV_CHART_AXIS_PRIMARY_Y), nullptr);
    lv_mem_test_fail_after(-1);
    EXPECT_EQ(lv_chart_get_series_next(f.chart, ser), nullptr);
}

} // namespace
