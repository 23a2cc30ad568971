/*
 * Checks how an LVGL chart turns values into pixels: lines, bars, markers and division lines, as
 * well as zooming, scrolling and the storage of values. Most tests build ChartFixture, which
 * places a chart with a range of -1000 to 1000 at (50, 50), then set values, refresh the harness
 * and search pixel columns for the series' red. red_rows() supplies the rows found and row_of()
 * the row expected. Arrays handed to the chart are static because it reads them in place, and
 * after a direct write the tests call lv_chart_refresh() before they refresh the harness.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gfx_test::Harness;

// Red has to lead green and blue by more than 60, so the white background and the grey lines do
// not count, nor does a faintly blended edge.
bool reddish(uint32_t px)
{
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r > g + 60 && r > b + 60;
}

/* How much of the series colour (#F44336) a pixel shows, 0 to 1: white and the grey division
 * lines have red equal to green. */
double redness(uint32_t px)
{
    // The divisor is the full difference of the series colour, 244 - 67 = 177. A half blend with
    // white is about (249, 161), and 88 / 177 gives 0.5. Clamping turns pixels with more green
    // than red into 0.
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF;
    return std::clamp((r - g) / double(0xF4 - 0x43), 0.0, 1.0);
}

/* The rows of column x that show the series. */
std::vector<int> red_rows(const Harness & h, int x, int y1, int y2)
{
    // Rows are collected from the top down, so front() is the upper edge and back() the lower one.
    // The result is empty when the column has no red, so callers assert on that before using
    // either.
    std::vector<int> rows;
    for(int y = y1; y <= y2; y++) {
        if(reddish(h.pixel(x, y))) rows.push_back(y);
    }
    return rows;
}

struct ChartFixture {
    Harness h;
    lv_obj_t * chart;
    lv_chart_series_t * ser;
    lv_area_t content{};

    // `ext` must hold at least `points` values and outlive the chart. Left null, the series keeps
    // its own array, in which every point starts as missing. A `buf_px` other than 0 sets the size
    // of the draw buffer in pixels.
    explicit ChartFixture(uint16_t points, lv_coord_t * ext = nullptr, uint32_t buf_px = 0) : h(400, 300, buf_px)
    {
        chart = lv_chart_create(h.scr());
        lv_obj_set_size(chart, 300, 200);
        lv_obj_set_pos(chart, 50, 50);
        lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, -1000, 1000);
        // Markers are switched off, as their red would otherwise be counted with the line.
        lv_obj_set_style_size(chart, 0, LV_PART_INDICATOR);
        ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
        lv_chart_set_point_count(chart, points);
        if(ext) lv_chart_set_ext_y_array(chart, ser, ext);
        // Sizes are applied by the layout, so the content area can only be read after it.
        lv_obj_update_layout(chart);
        lv_obj_get_content_coords(chart, &content);
    }
    /* Screen row of a value on the unzoomed plot (max at the content's top edge). */
    int row_of(int v) const
    {
        // With a content height of 160, the value 500 gives 160 - 1500 × 160 / 2000 = 40 rows
        // below the top. The minimum, -1000, gives content.y1 + 160, which is one row below
        // content.y2.
        const int ch = lv_area_get_height(&content);
        return content.y1 + ch - (v + 1000) * ch / 2000;
    }
};

TEST(Chart, DefaultsOfANewChart)
{
    Harness h(400, 300);
    lv_obj_t * chart = lv_chart_create(h.scr());
    EXPECT_EQ(lv_chart_get_type(chart), LV_CHART_TYPE_LINE);
    EXPECT_EQ(lv_chart_get_point_count(chart), 10);
    EXPECT_EQ(lv_chart_get_zoom_x(chart), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(lv_chart_get_zoom_y(chart), LV_IMG_ZOOM_NONE);
    lv_chart_series_t * a = lv_chart_add_series(chart, lv_color_black(), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_series_t * b = lv_chart_add_series(chart, lv_color_white(), LV_CHART_AXIS_SECONDARY_Y);
    EXPECT_EQ(a->y_axis_sec, 0);
    EXPECT_EQ(b->y_axis_sec, 1);
    /* Newest first, as programs walking the series expect. */
    EXPECT_EQ(lv_chart_get_series_next(chart, nullptr), b);
    EXPECT_EQ(lv_chart_get_series_next(chart, b), a);
    EXPECT_EQ(lv_chart_get_series_next(chart, a), nullptr);
    for(int i = 0; i < 10; i++) EXPECT_EQ(lv_chart_get_y_array(chart, a)[i], LV_CHART_POINT_NONE);
}

TEST(Chart, ExternalArrayIsReadInPlaceAndTheLineFollowsIt)
{
    static lv_coord_t values[101];
    for(lv_coord_t & v : values) v = 500;
    ChartFixture f(101, values);
    // The same pointer comes back, so the chart works on the program's array itself.
    EXPECT_EQ(lv_chart_get_y_array(f.chart, f.ser), values);
    f.h.refresh();
    const int mid_x = (f.content.x1 + f.content.x2) / 2;
    std::vector<int> rows = red_rows(f.h, mid_x, f.content.y1, f.content.y2);
    ASSERT_FALSE(rows.empty());
    // front() is the upper edge of a line several pixels wide, hence the tolerance around its
    // centre.
    EXPECT_NEAR(rows.front(), f.row_of(500), 2);

    /* The program changes its own array and asks for a redraw: no copy was taken. */
    for(lv_coord_t & v : values) v = -500;
    lv_chart_refresh(f.chart);
    f.h.refresh();
    rows = red_rows(f.h, mid_x, f.content.y1, f.content.y2);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front(), f.row_of(-500), 2);
    // A few rows around the old position are enough, since all values were equal and the line was
    // flat.
    EXPECT_TRUE(red_rows(f.h, mid_x, f.row_of(500) - 3, f.row_of(500) + 3).empty()) << "the old line is gone";
}

TEST(Chart, ValuesMapOntoTheContentBoxAndMissingPointsBreakTheLine)
{
    ChartFixture f(5);
    const lv_coord_t vals[] = {1000, 0, LV_CHART_POINT_NONE, 0, -1000};
    for(uint16_t i = 0; i < 5; i++) lv_chart_set_value_by_id(f.chart, f.ser, i, vals[i]);
    f.h.refresh();
    const int cw = lv_area_get_width(&f.content);
    // Five points have four intervals between them, so point 4 lands at the full content width.
    auto x_of = [&](int i) { return f.content.x1 + cw * i / 4; };

    lv_point_t p;
    lv_chart_get_point_pos_by_id(f.chart, f.ser, 1, &p);
    // Point positions are relative to the chart, which stands at (50, 50).
    EXPECT_EQ(p.x + 50, x_of(1));
    EXPECT_EQ(p.y + 50, f.row_of(0));

    /* The first point sits on the content's top edge, the last on its bottom edge. */
    EXPECT_FALSE(red_rows(f.h, x_of(0) + 1, f.content.y1 - 2, f.content.y1 + 3).empty());
    EXPECT_FALSE(red_rows(f.h, x_of(4) - 1, f.content.y2 - 3, f.content.y2 + 2).empty());
    /* Between points 1 and 3 lies the missing one: nothing is drawn there. */
    for(int x = x_of(1) + 4; x < x_of(3) - 4; x++) {
        EXPECT_TRUE(red_rows(f.h, x, f.content.y1, f.content.y2).empty()) << "column " << x;
    }
}

/* A steep zig-zag, a gap of missing points, then a gentle slope, over more points than pixels. */
const lv_coord_t * crowded_values()
{
    static lv_coord_t values[1001];
    for(int i = 0; i < 1001; i++) {
        // The first 400 points climb from -800 to 720 in steps of 80, twenty at a time, and then
        // drop back. From 400 on the values rise from 300 to 600 at the end.
        values[i] = static_cast<lv_coord_t>(i < 400 ? (i % 20) * 80 - 800 : 300 + (i - 400) / 2);
        // Points 450 to 549 are missing, which leaves some of the gentle slope on both sides of
        // the gap. Every call writes the same values, so the pointer can be fetched repeatedly.
        if(i >= 450 && i < 550) values[i] = LV_CHART_POINT_NONE;
    }
    return values;
}

TEST(Chart, MorePointsThanPixelsAreHardEdgedColumnsOverEachColumnsPoints)
{
    ChartFixture f(1001, const_cast<lv_coord_t *>(crowded_values()));
    f.h.refresh();
    const int cw = lv_area_get_width(&f.content);
    // The test only makes sense while several points share a column.
    ASSERT_LT(cw, 1001);
    auto x_of = [&](int i) { return f.content.x1 + cw * i / 1000; };
    int partial = 0;
    for(int x = f.content.x1; x <= f.content.x2; x++) {
        for(int y = f.content.y1 - 3; y <= f.content.y2 + 3; y++) {
            const double r = redness(f.h.pixel(x, y));
            // Shares between 0.1 and 0.9 are a mix of line and background, as anti-aliasing would
            // leave on an edge.
            if(r > 0.1 && r < 0.9) partial++;
        }
        const std::vector<int> rows = red_rows(f.h, x, f.content.y1 - 3, f.content.y2 + 3);
        /* The line's width may spill a pixel to either side of the gap. */
        if(x > x_of(449) && x < x_of(550)) {
            // Points 449 and 550 are the last before the gap and the first after it. The column
            // next to each may hold red or not; those further in must be empty.
            const bool inside = x > x_of(449) + 1 && x < x_of(550) - 1;
            EXPECT_TRUE(!inside || rows.empty()) << "column " << x << " lies in the gap";
            continue;
        }
        ASSERT_FALSE(rows.empty()) << "column " << x;
        // A run without holes has as many rows as its ends span: rows 10 to 14 are 14 - 10 + 1 =
        // 5.
        EXPECT_EQ(rows.back() - rows.front() + 1, (int)rows.size()) << "column " << x << " is one run";
    }
    EXPECT_EQ(partial, 0) << "no edge is blended";
    /* A run reaches every point of its column; its lowest point may be its last row or just below. */
    for(int i = 0; i < 1001; i++) {
        const lv_coord_t v = crowded_values()[i];
        if(v == LV_CHART_POINT_NONE) continue;
        // Three extra rows above and below the content take in the line's width at extreme values.
        const std::vector<int> rows = red_rows(f.h, x_of(i), f.content.y1 - 3, f.content.y2 + 3);
        ASSERT_FALSE(rows.empty()) << "point " << i;
        EXPECT_LE(rows.front(), f.row_of(v)) << "point " << i;
        EXPECT_GE(rows.back(), f.row_of(v) - 1) << "point " << i;
    }
}

TEST(Chart, CrowdedColumnsDrawnInStripsMatchOneWholeDrawing)
{
    std::vector<uint32_t> whole;
    {
        ChartFixture f(1001, const_cast<lv_coord_t *>(crowded_values()));
        f.h.refresh();
        whole = f.h.frame();
    }
    /* Areas a few rows high, as a small draw buffer gives, and a redraw of a narrow band. */
    ChartFixture f(1001, const_cast<lv_coord_t *>(crowded_values()), 400 * 7);
    f.h.refresh();
    // Four columns over the full height. The redraw is clipped in the middle of the line and must
    // give the very pixels that were there.
    const lv_area_t band = {150, 0, 153, 299};
    lv_obj_invalidate_area(f.h.scr(), &band);
    f.h.refresh();
    // Compared as a bool, so that a failure does not print two frames of 120,000 pixels.
    EXPECT_TRUE(f.h.frame() == whole);
}

TEST(Chart, ZoomedChartScrollsByDragAndZoomingOutBringsItBack)
{
    static lv_coord_t values[11];
    for(int i = 0; i < 11; i++) values[i] = static_cast<lv_coord_t>(i % 2 ? 800 : -800);
    ChartFixture f(11, values);
    lv_obj_set_scroll_snap_x(f.chart, LV_SCROLL_SNAP_CENTER);
    EXPECT_EQ(lv_obj_get_scroll_right(f.chart), 0) << "unzoomed: nothing to scroll";

    lv_chart_set_zoom_x(f.chart, 512);
    lv_chart_set_zoom_y(f.chart, 512);
    EXPECT_EQ(lv_chart_get_zoom_x(f.chart), 512);
    const int cw = lv_area_get_width(&f.content);
    const int chh = lv_area_get_height(&f.content);
    // Zoom 256 is the natural size, so 512 makes the plot 2 × cw wide. One cw of it is visible and
    // the other is left to scroll.
    EXPECT_EQ(lv_obj_get_scroll_right(f.chart), cw) << "twice as wide";
    EXPECT_EQ(lv_obj_get_scroll_bottom(f.chart), chh);

    lv_point_t before;
    lv_chart_get_point_pos_by_id(f.chart, f.ser, 2, &before);
    f.h.drag({300, 150}, {150, 150}, 10);
    // Lets the movement after the release run out, so that the scroll position no longer changes
    // while it is read.
    f.h.run(1000);
    const lv_coord_t sx = lv_obj_get_scroll_x(f.chart);
    EXPECT_GT(sx, 100);
    lv_point_t after;
    lv_chart_get_point_pos_by_id(f.chart, f.ser, 2, &after);
    // Reported positions include the scroll, so a point moves left by exactly the distance
    // scrolled.
    EXPECT_EQ(after.x, before.x - sx);

    /* The drawn line moved with the scroll: point 2 (a trough) is where the chart says. */
    f.h.refresh();
    const int px = 50 + after.x;
    if(px > f.content.x1 && px < f.content.x2) {
        EXPECT_FALSE(red_rows(f.h, px, 50 + after.y - 3, 50 + after.y + 3).empty());
    }

    lv_chart_set_zoom_x(f.chart, LV_IMG_ZOOM_NONE);
    lv_chart_set_zoom_y(f.chart, LV_IMG_ZOOM_NONE);
    // At natural size there is no scroll range, so the offset has to be taken back when zooming
    // out.
    EXPECT_EQ(lv_obj_get_scroll_x(f.chart), 0) << "not left scrolled past the plot";
    EXPECT_EQ(lv_obj_get_scroll_y(f.chart), 0);
}

TEST(Chart, TenfoldZoomOfAWideChartScrollsToItsLastPoint)
{
    /* 1761 px wide at zoom 2560: the plot is wider than the largest style coordinate. */
    Harness h(1920, 600);
    static lv_coord_t values[1001];
    for(int i = 0; i < 1001; i++) values[i] = static_cast<lv_coord_t>(i % 2 ? 700 : -700);
    // The chart is never positioned and stays at the screen's origin, so its point positions can
    // be used directly as pixel coordinates below.
    lv_obj_t * chart = lv_chart_create(h.scr());
    lv_obj_set_size(chart, 1761, 490);
    lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, -1000, 1000);
    lv_chart_series_t * ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_set_point_count(chart, 1001);
    lv_chart_set_ext_y_array(chart, ser, values);
    lv_chart_set_zoom_x(chart, 2560);
    lv_obj_update_layout(chart);
    const int32_t cw = lv_obj_get_content_width(chart);
    // 2560 / 256 is a tenfold zoom: ten content widths, less the one that is visible.
    EXPECT_EQ(lv_obj_get_scroll_right(chart), cw * 10 - cw);
    // Asks for one content width more than there is, and the scroll has to stop at the end. As cw
    // is below 1761, the product stays under 17,610 and fits a 16-bit coordinate.
    lv_obj_scroll_to_x(chart, static_cast<lv_coord_t>(cw * 10), LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_x(chart), cw * 10 - cw);
    lv_point_t last;
    lv_chart_get_point_pos_by_id(chart, ser, 1000, &last);
    EXPECT_GT(last.x, 0);
    EXPECT_LT(last.x, 1761) << "the last point is in view";
    h.refresh();
    // The line arrives from the left and ends at the last point, so the pixel just before it is
    // tested.
    EXPECT_TRUE(reddish(h.pixel(last.x - 1, last.y))) << "and drawn";
}

TEST(Chart, MarkersFollowTheIndicatorSize)
{
    const struct {
        // A size of 12 reaches about 6 px from the point and so covers the probes 4 px above and
        // below. The line is too thin to get there, and 20 px to the side only the line is left.
        lv_coord_t size;
        bool markers;
    } cases[] = {{0, false}, {12, true}};
    for(const auto & c : cases) {
        ChartFixture f(3);
        lv_obj_set_style_size(f.chart, c.size, LV_PART_INDICATOR);
        lv_chart_set_all_value(f.chart, f.ser, 0);
        f.h.refresh();
        /* Just above and below the flat line at the middle point: only a marker is there. */
        const int x = (f.content.x1 + f.content.x2) / 2;
        const int y = f.row_of(0);
        EXPECT_EQ(reddish(f.h.pixel(x, y - 4)), c.markers) << "size " << c.size;
        EXPECT_EQ(reddish(f.h.pixel(x, y + 4)), c.markers) << "size " << c.size;
        EXPECT_TRUE(reddish(f.h.pixel(x + 20, y))) << "the line itself";
    }
}

TEST(Chart, DivisionLinesSplitTheContentEvenly)
{
    ChartFixture f(3);
    lv_chart_set_div_line_count(f.chart, 3, 5);
    f.h.refresh();
    const uint32_t line = lv_color_to32(lv_obj_get_style_line_color(f.chart, LV_PART_MAIN)) & 0xFFFFFF;
    const uint32_t bg = lv_color_to32(lv_obj_get_style_bg_color(f.chart, LV_PART_MAIN)) & 0xFFFFFF;
    // If both colours were the same, the comparisons below would prove nothing.
    ASSERT_NE(line, bg);
    const int cw = lv_area_get_width(&f.content) - 1, chh = lv_area_get_height(&f.content) - 1;
    // An eighth of the way in lies halfway between the first two vertical lines and clear of the
    // horizontal ones, so each probe meets only the set of lines under test.
    const int probe_x = f.content.x1 + cw / 8, probe_y = f.content.y1 + chh / 8;
    for(int i = 0; i < 3; i++) {
        // Three lines leave two intervals, so the last one falls at the full height, one row below
        // content.y2. The vertical lines follow the same rule with four intervals.
        const int y = f.content.y1 + (chh + 1) * i / 2;
        EXPECT_EQ(f.h.pixel(probe_x, y), line) << "horizontal line " << i;
        EXPECT_EQ(f.h.pixel(probe_x, y + 3), bg);
    }
    for(int i = 0; i < 5; i++) {
        const int x = f.content.x1 + (cw + 1) * i / 4;
        EXPECT_EQ(f.h.pixel(x, probe_y), line) << "vertical line " << i;
        EXPECT_EQ(f.h.pixel(x + 3, probe_y), bg);
    }
    /* Horizontal lines reach across the padding to the border. */
    EXPECT_EQ(f.h.pixel(f.content.x1 - 4, f.content.y1), line);

    /* Dashed from the style: the middle line alternates between line and background. */
    lv_obj_set_style_line_dash_width(f.chart, 5, 0);
    lv_obj_set_style_line_dash_gap(f.chart, 5, 0);
    f.h.refresh();
    int changes = 0;
    const int mid_y = f.content.y1 + (chh + 1) / 2;
    for(int x = f.content.x1 + 10; x < f.content.x1 + 70; x++) {
        // Counts the changes between dash and gap. Dashes and gaps of 5 px over 60 px give about
        // 12, and asking for 10 leaves room for where the pattern starts.
        if((f.h.pixel(x, mid_y) == bg) != (f.h.pixel(x + 1, mid_y) == bg)) changes++;
    }
    EXPECT_GE(changes, 10) << "dashes";

    lv_chart_set_div_line_count(f.chart, 0, 0);
    f.h.refresh();
    EXPECT_EQ(f.h.pixel(probe_x, f.content.y1 + chh / 2), bg);
}

TEST(Chart, BarsRiseFromTheBottomToTheirValues)
{
    ChartFixture f(4);
    lv_chart_set_type(f.chart, LV_CHART_TYPE_BAR);
    const lv_coord_t vals[] = {-1000, 0, 500, LV_CHART_POINT_NONE};
    for(uint16_t i = 0; i < 4; i++) lv_chart_set_value_by_id(f.chart, f.ser, i, vals[i]);
    f.h.refresh();
    /* Four equal columns with gaps: find each bar's top in the middle of its column. */
    const int cw = lv_area_get_width(&f.content);
    for(int i = 0; i < 4; i++) {
        // The middle of column i out of four: 1/8, 3/8, 5/8 and 7/8 of the width.
        const int x = f.content.x1 + cw * (2 * i + 1) / 8;
        const std::vector<int> rows = red_rows(f.h, x, f.content.y1, f.content.y2 + 1);
        // A bar at the range's minimum has no height and a missing point has no bar. Up to two
        // rows of red are tolerated at the base.
        if(vals[i] == LV_CHART_POINT_NONE || vals[i] == -1000) {
            EXPECT_LE(rows.size(), 2u) << "bar " << i;
            continue;
        }
        ASSERT_FALSE(rows.empty()) << "bar " << i;
        EXPECT_NEAR(rows.front(), f.row_of(vals[i]), 1) << "bar " << i;
        // Bars stand on the row of the minimum, one below content.y2, which is why the search
        // above includes that row.
        EXPECT_NEAR(rows.back(), f.content.y2 + 1, 1) << "bar " << i;
    }
}

TEST(Chart, PointCountKeepsOwnValuesInOrder)
{
    ChartFixture f(4);
    // The fifth value wraps round and overwrites slot 0, so the array holds {50, 20, 30, 40} and
    // the oldest value is in slot 1.
    for(lv_coord_t v : {10, 20, 30, 40, 50}) lv_chart_set_next_value(f.chart, f.ser, v);
    /* Shifted once round the ring: 50 replaced 10 and the oldest is 20. */
    EXPECT_EQ(lv_chart_get_x_start_point(f.chart, f.ser), 1);
    // Growing has to unroll the ring first. If the new slots were simply appended, 50 would come
    // before 20 and the gap would follow 40.
    lv_chart_set_point_count(f.chart, 6);
    const lv_coord_t * y = lv_chart_get_y_array(f.chart, f.ser);
    const lv_coord_t expected[] = {20, 30, 40, 50, LV_CHART_POINT_NONE, LV_CHART_POINT_NONE};
    for(int i = 0; i < 6; i++) EXPECT_EQ(y[i], expected[i]) << i;
    EXPECT_EQ(lv_chart_get_x_start_point(f.chart, f.ser), 0);
}

} // namespace
