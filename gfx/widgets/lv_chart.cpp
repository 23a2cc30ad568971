/*
 * Draws a chart widget as lines, bars or scattered points and keeps the series, cursors, axis
 * ranges and ticks it draws from. The extern "C" setters change the chart's state and then
 * invalidate the object; the drawing itself happens later, when chart_event receives
 * LV_EVENT_DRAW_MAIN. Each drawing step computes a fresh Plot from the object's coordinates,
 * padding, scroll and zoom, and maps values to pixels through it. A series' values sit in a ring:
 * start_point marks the next slot to write, and start_of decides whether drawing begins there too.
 * Arrays belong to the chart unless the series' external-buffer flag is set.
 */
#include "lv_chart.h"

#if LV_USE_CHART
#include "lv_widgets_internal.h"
#include "draw/lv_draw_clip_scope.h"
#include "core/lv_indev.h"
#include "core/lv_obj_scroll.h"
#include "font/lv_txt.h"
#include "misc/lv_math.h"
#include "misc/lv_mem.h"
#include "misc/lv_printf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define MY_CLASS &lv_chart_class

using lv_widgets::as;

namespace {

// The length given to a new chart, and so to the arrays of series added before
// lv_chart_set_point_count is called.
constexpr uint16_t default_point_cnt = 10;

/* The drawn value area: the content box stretched by the zoom, moved by the scroll. */
struct Plot {
    // x0 and y0 can lie outside the object once the chart is scrolled; clipping while drawing
    // keeps the overhang off the screen.
    lv_coord_t x0, y0; /* screen position of the first point's x and of the maximum's y */
    int32_t w, h;
};

lv_coord_t border_of(const lv_obj_t * obj)
{
    return lv_obj_get_style_border_width(obj, LV_PART_MAIN);
}

// Computed anew for each use, because layout, scroll and zoom can all change between calls.
// Callers outside drawing must update the layout first, as lv_chart_get_point_pos_by_id does.
Plot plot_of(lv_obj_t * obj)
{
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    const lv_coord_t bw = border_of(obj);
    Plot p;
    // Scrolling right by 50 moves x0 50 pixels to the left, so every position derived from the
    // plot follows the scroll without further correction.
    p.x0 = obj->coords.x1 + lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw - lv_obj_get_scroll_left(obj);
    p.y0 = obj->coords.y1 + lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw - lv_obj_get_scroll_top(obj);
    // Zoom is a fixed-point factor with 256 as 1x: a content width of 200 at zoom 512 gives 200 *
    // 512 >> 8 = 400 pixels. The plot then overflows the content box and can be scrolled.
    p.w = (lv_obj_get_content_width(obj) * chart->zoom_x) >> 8;
    p.h = (lv_obj_get_content_height(obj) * chart->zoom_y) >> 8;
    return p;
}

// Positions are worked out in 32 bits, since a zoomed plot or a value far out of range can pass
// what a coordinate may hold. They are limited here before they are narrowed to lv_coord_t.
lv_coord_t clamp_coord(int32_t v)
{
    return std::clamp<int32_t>(v, -LV_COORD_MAX, LV_COORD_MAX);
}

// Spreads cnt points evenly so that the first sits at x0 and the last at x0 + w. With w = 200 and
// 11 points, point 3 is at 200 * 3 / 10 = 60 pixels from x0. A single point sits at x0, which also
// avoids dividing by zero. Here i is the position on screen, not the array index.
int32_t point_x(const Plot & p, uint32_t i, uint16_t cnt)
{
    return cnt > 1 ? p.x0 + static_cast<int32_t>((static_cast<int64_t>(p.w) * i) / (cnt - 1)) : p.x0;
}

// Screen y grows downwards, so the offset is taken up from the bottom of the plot. With y0 = 10, h
// = 200 and a range of 0..100, the value 25 lands at 10 + 200 - 50 = 160. Values outside the range
// are not held at its ends and land outside the plot.
int32_t point_y(const Plot & p, const lv_chart_t * chart, const lv_chart_series_t * ser, lv_coord_t v)
{
    const int32_t lo = chart->ymin[ser->y_axis_sec];
    const int32_t hi = chart->ymax[ser->y_axis_sec];
    // A range of zero width would divide by zero; it is treated as one unit wide.
    const int32_t span = hi - lo == 0 ? 1 : hi - lo;
    // The product is formed in 64 bits because a value's distance from lo times a zoomed height
    // may not fit in 32.
    return p.y0 + p.h - static_cast<int32_t>((static_cast<int64_t>(v) - lo) * p.h / span);
}

// Same mapping as point_x, with the fraction kept for the line drawing; change the two together,
// or the cursors, which use point_x, will drift off the line.
float point_xf(const Plot & p, uint32_t i, uint16_t cnt)
{
    return cnt > 1 ? static_cast<float>(p.x0) +
                         static_cast<float>(p.w) * static_cast<float>(i) / static_cast<float>(cnt - 1)
                   : static_cast<float>(p.x0);
}

// The fractional counterpart of point_y, with the same treatment of an empty range.
float point_yf(const Plot & p, const lv_chart_t * chart, const lv_chart_series_t * ser, lv_coord_t v)
{
    const float lo = chart->ymin[ser->y_axis_sec];
    const float hi = chart->ymax[ser->y_axis_sec];
    const float span = hi - lo == 0 ? 1.0f : hi - lo;
    return static_cast<float>(p.y0 + p.h) - (static_cast<float>(v) - lo) * static_cast<float>(p.h) / span;
}

/* A series' own array of cnt points, none of them set yet. */
lv_coord_t * new_points(uint16_t cnt)
{
    auto * arr = static_cast<lv_coord_t *>(lv_mem_alloc(sizeof(lv_coord_t) * cnt));
    // Marking each slot as unset matters because fresh memory holds arbitrary values, which would
    // otherwise be drawn as points.
    if(arr != nullptr) std::fill(arr, arr + cnt, LV_CHART_POINT_NONE);
    return arr;
}

/* Keeps the values in order, oldest first, when an own array changes length. */
void resize_points(lv_chart_series_t * ser, lv_coord_t ** arr, uint16_t old_cnt, uint16_t cnt)
{
    // The new array is filled before the old one is freed, since the values are copied across in
    // between.
    auto * fresh = static_cast<lv_coord_t *>(lv_mem_alloc(sizeof(lv_coord_t) * cnt));
    if(fresh == nullptr) return;
    for(uint16_t i = 0; i < cnt; i++) {
        // Unrolls the ring so that the oldest value comes to index 0. With old_cnt = 4 and
        // start_point = 2, growing to 6 yields old slots 2, 3, 0, 1 and then two unset points;
        // shrinking to 2 keeps slots 2 and 3, the oldest ones. The caller must reset start_point
        // to 0 afterwards, but only once both of the series' arrays have been through here.
        fresh[i] = (*arr != nullptr && i < old_cnt) ? (*arr)[(ser->start_point + i) % old_cnt] : LV_CHART_POINT_NONE;
    }
    lv_mem_free(*arr);
    *arr = fresh;
}

// In shift mode the leftmost point is the oldest value, so the picture slides as values arrive. In
// any other mode drawing starts at array index 0 and new values replace old ones in place.
uint16_t start_of(const lv_chart_t * chart, const lv_chart_series_t * ser)
{
    return chart->update_mode == LV_CHART_UPDATE_MODE_SHIFT ? ser->start_point : 0;
}

// Draws the background grid. Positions follow the zoomed and scrolled plot, but each line runs
// across the whole object, padding included, and is clipped to it.
void draw_div_lines(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->hdiv_cnt == 0 && chart->vdiv_cnt == 0) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;
    lv_draw_line_dsc_t dsc;
    lv_draw_line_dsc_init(&dsc);
    lv_obj_init_draw_line_dsc(obj, LV_PART_MAIN, &dsc);
    if(dsc.width == 0 || dsc.opa <= LV_OPA_MIN) return;

    /* A line that would lie on a visible border with no padding between is left to the border. */
    const bool border = border_of(obj) > 0 && lv_obj_get_style_border_opa(obj, LV_PART_MAIN) > LV_OPA_MIN;
    const lv_border_side_t side = lv_obj_get_style_border_side(obj, LV_PART_MAIN);
    auto skip_edge = [&](lv_border_side_t s, lv_coord_t pad) { return border && (side & s) && pad == 0; };

    // From here to the end of the function drawing is limited to the object's visible part, so
    // lines of a zoomed plot do not spill over its neighbours.
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    const Plot p = plot_of(obj);
    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_MAIN, LV_CHART_DRAW_PART_DIV_LINE_INIT);
    part.line_dsc = &dsc;
    // Sent once before the first line. The descriptor is shared by all the lines, so what a
    // handler changes here applies to the whole grid.
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);

    const struct {
        uint16_t cnt;
        bool hor;
    } sets[] = {{chart->hdiv_cnt, true}, {chart->vdiv_cnt, false}};
    for(const auto & set : sets) {
        if(set.cnt == 0) continue;
        // Lines first..last-1 are drawn. Three horizontal lines lie at the top, middle and bottom
        // of the plot; with a visible top border and no top padding, first becomes 1 and the top
        // one is left out.
        int32_t first = 0, last = set.cnt;
        if(set.hor) {
            if(skip_edge(LV_BORDER_SIDE_TOP, lv_obj_get_style_pad_top(obj, LV_PART_MAIN))) first++;
            if(skip_edge(LV_BORDER_SIDE_BOTTOM, lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN))) last--;
        }
        else {
            if(skip_edge(LV_BORDER_SIDE_LEFT, lv_obj_get_style_pad_left(obj, LV_PART_MAIN))) first++;
            if(skip_edge(LV_BORDER_SIDE_RIGHT, lv_obj_get_style_pad_right(obj, LV_PART_MAIN))) last--;
        }
        const int32_t len = set.hor ? p.h : p.w;
        for(int32_t i = first; i < last; i++) {
            /* A single line sits at the start rather than dividing by zero. */
            const int32_t at = set.cnt > 1 ? len * i / (set.cnt - 1) : 0;
            lv_point_t p1, p2;
            if(set.hor) {
                p1 = {obj->coords.x1, clamp_coord(p.y0 + at)};
                p2 = {obj->coords.x2, p1.y};
                // Lines scrolled or zoomed out of the visible part are passed over without events;
                // the line's width is added as a margin so that a thick line partly inside is
                // still drawn.
                if(p1.y < clip.y1 - dsc.width || p1.y > clip.y2 + dsc.width) continue;
            }
            else {
                p1 = {clamp_coord(p.x0 + at), obj->coords.y1};
                p2 = {p1.x, obj->coords.y2};
                if(p1.x < clip.x1 - dsc.width || p1.x > clip.x2 + dsc.width) continue;
            }
            part.type = set.hor ? LV_CHART_DRAW_PART_DIV_LINE_HOR : LV_CHART_DRAW_PART_DIV_LINE_VER;
            part.id = static_cast<uint32_t>(i);
            part.p1 = &p1;
            part.p2 = &p2;
            lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
            lv_draw_line(draw_ctx, &dsc, &p1, &p2);
            lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
        }
    }
    part.type = LV_CHART_DRAW_PART_DIV_LINE_INIT;
    // p1 and p2 pointed to locals of the loop that no longer exist, so they are cleared before the
    // closing event reaches a handler.
    part.p1 = part.p2 = nullptr;
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
}

/* The indices whose points can reach into [x1, x2] on screen, for a chart with cnt points. */
void visible_range(const Plot & p, uint16_t cnt, lv_coord_t x1, lv_coord_t x2, int32_t reach, uint32_t & first,
                   uint32_t & last)
{
    // Starts with the full range, which is the answer for fewer than two points or a plot without
    // width; neither can be inverted by the division below.
    first = 0;
    last = cnt > 0 ? cnt - 1u : 0u;
    if(cnt < 2 || p.w <= 0) return;
    // Inverts point_x and widens the result to make up for the integer division and to take in the
    // neighbours whose line crosses the edge. With x0 = 0, w = 100, 11 points, x1 = 40, x2 = 60
    // and reach = 4, lo is 3 - 1 = 2 and hi is 6 + 2 = 8, the points at 20 and 80 pixels.
    const int64_t lo = static_cast<int64_t>(x1 - reach - p.x0) * (cnt - 1) / p.w - 1;
    const int64_t hi = static_cast<int64_t>(x2 + reach - p.x0) * (cnt - 1) / p.w + 2;
    // Clamping comes before the cast to unsigned, as lo is negative near the left edge. A clip
    // lying wholly beside the plot ends up with just the nearest end point or a few around it.
    first = static_cast<uint32_t>(std::clamp<int64_t>(lo, 0, cnt - 1));
    last = static_cast<uint32_t>(std::clamp<int64_t>(hi, 0, cnt - 1));
}

/* How a series' line and markers look, from the items and indicator parts. */
struct SeriesLook {
    lv_draw_line_dsc_t line;
    lv_draw_rect_dsc_t point;
    // Halved so that a marker can be laid out symmetrically around its point: a styled width of 8
    // gives 4, and the marker covers x - 4 to x + 4, nine pixels.
    lv_coord_t point_w, point_h; /* half the marker's size */
};

// Reads the styles once for all series. The colours set here are provisional, as
// for_each_shown_series replaces them with each series' own.
SeriesLook series_look(lv_obj_t * obj)
{
    SeriesLook look;
    lv_draw_line_dsc_init(&look.line);
    lv_obj_init_draw_line_dsc(obj, LV_PART_ITEMS, &look.line);
    lv_draw_rect_dsc_init(&look.point);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &look.point);
    look.point_w = lv_obj_get_style_width(obj, LV_PART_INDICATOR) / 2;
    look.point_h = lv_obj_get_style_height(obj, LV_PART_INDICATOR) / 2;
    return look;
}

/* One unbroken stretch of a series: the line through its n points, then their markers on top. */
void draw_run(lv_draw_ctx_t * draw_ctx, const SeriesLook & look, bool markers, const float * xy, uint32_t n)
{
    // xy holds x, y pairs, so point k is at xy[2k] and xy[2k + 1]. A point with gaps on both sides
    // makes a run of one: it has no line and shows only if markers are on. An empty run draws
    // nothing.
    if(n >= 2 && look.line.width > 0) lv_draw_polyline_subpx(draw_ctx, &look.line, xy, n);
    if(!markers) return;
    for(uint32_t k = 0; k < n; k++) {
        // Markers are placed on whole pixels, rounded to the nearest, while the line beneath them
        // keeps its fractions.
        const auto x = clamp_coord(static_cast<int32_t>(std::lround(xy[2 * k])));
        const auto y = clamp_coord(static_cast<int32_t>(std::lround(xy[2 * k + 1])));
        const lv_area_t a = {x - look.point_w, y - look.point_h, x + look.point_w, y + look.point_h};
        lv_draw_rect(draw_ctx, &look.point, &a);
    }
}

/* Calls draw(ser) for every shown series, oldest first so a newer one lies on top, between the
 * draw-part events through which the application may restyle it. */
template <typename DrawSeries>
void for_each_shown_series(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, SeriesLook & look, DrawSeries draw)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_ITEMS, LV_CHART_DRAW_PART_LINE_AND_POINT);
    part.line_dsc = &look.line;
    part.rect_dsc = &look.point;
    // New series are inserted at the head of the list, so walking from the tail visits the oldest
    // first.
    for(auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_get_tail(&chart->series_ll)); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_prev(&chart->series_ll, ser))) {
        // A skipped series sends no events either. For scatter charts both arrays are needed,
        // since each point takes its x from one and its y from the other.
        if(ser->hidden || ser->y_points == nullptr) continue;
        if(chart->type == LV_CHART_TYPE_SCATTER && ser->x_points == nullptr) continue;
        // Only these two colours are set again for each series; look is shared, so any other
        // change a handler makes to it stays in force for the series that follow.
        look.line.color = ser->color;
        look.point.bg_color = ser->color;
        part.sub_part_ptr = ser;
        // Must come before draw, which reads the descriptors a handler may just have altered.
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        draw(ser);
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    }
}

/* Draws every shown series as runs of the points point_at gives for indices first..last; a point
 * it refuses breaks the line. */
template <typename PointAt>
void draw_series_runs(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, SeriesLook & look, bool markers, uint32_t first,
                      uint32_t last, PointAt point_at)
{
    // Needs first <= last, and a point count above zero for the modulo below; both callers return
    // early for an empty chart.
    lv_chart_t * chart = as<lv_chart_t>(obj);
    /* Points keep their fractions: rounded to pixels, a gentle slope would become steps. */
    auto * xy = static_cast<float *>(lv_mem_alloc(sizeof(float) * 2 * (last - first + 1)));
    // One buffer serves all the series in turn. It has room for the longest possible run, every
    // index from first to last. Without memory the series are left out of this redraw.
    if(xy == nullptr) return;
    for_each_shown_series(obj, draw_ctx, look, [&](const lv_chart_series_t * ser) {
        const uint16_t start = start_of(chart, ser);
        uint32_t run = 0;
        for(uint32_t i = first; i <= last; i++) {
            // i is the position on screen and the third argument the slot in the array: with 10
            // points and start 7, position 5 reads slot (7 + 5) % 10 = 2. The point is written to
            // the next free place of the run, and a refused point leaves that place to be reused.
            if(point_at(ser, i, (start + i) % chart->point_cnt, &xy[2 * run])) {
                run++;
                continue;
            }
            draw_run(draw_ctx, look, markers, xy, run);
            run = 0;
        }
        // The last run has no gap after it to end it, so it is drawn here.
        draw_run(draw_ctx, look, markers, xy, run);
    });
    lv_mem_free(xy);
}

/* The pixel column a crowded line chart is gathering, from its lowest to its highest point. */
struct Column {
    // Screen coordinates: top is the smaller y and belongs to the higher value.
    int32_t x, top, bottom;
};

/* One column's hard-edged run, as wide as the line; like a line's end, it stops a pixel short of
 * its lower point unless it is a single pixel high. */
void draw_column(lv_draw_ctx_t * draw_ctx, const SeriesLook & look, const Column & c)
{
    // A filled rectangle stands in for the line, so the line's colour, opacity and blend mode are
    // carried over to it.
    lv_draw_rect_dsc_t fill;
    lv_draw_rect_dsc_init(&fill);
    fill.bg_color = look.line.color;
    fill.bg_opa = look.line.opa;
    fill.blend_mode = look.line.blend_mode;
    // The run is centred on the column: a width of 3 at x = 50 covers 49 to 51. With top = 10 and
    // bottom = 15 it covers rows 10 to 14.
    const int32_t left = c.x - look.line.width / 2;
    const lv_area_t a = {clamp_coord(left), clamp_coord(c.top), clamp_coord(left + look.line.width - 1),
                         clamp_coord(c.bottom > c.top ? c.bottom - 1 : c.top)};
    lv_draw_rect(draw_ctx, &fill, &a);
}

/* With a point or more for every pixel across, a line from point to point would only scribble
 * over itself: each pixel column gets one vertical run over the points falling in it, stretched
 * to the next column's first point so that the runs join up. */
void draw_series_columns(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, SeriesLook & look, const Plot & p, uint32_t first,
                         uint32_t last)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(look.line.width <= 0) return;
    for_each_shown_series(obj, draw_ctx, look, [&](const lv_chart_series_t * ser) {
        const uint16_t start = start_of(chart, ser);
        Column col{};
        // True while col holds a column that has been gathered but not drawn yet.
        bool open = false;
        for(uint32_t i = first; i <= last; i++) {
            const lv_coord_t v = ser->y_points[(start + i) % chart->point_cnt];
            // An unset point ends the column without stretching it, so a gap in the data stays a
            // gap in the picture.
            if(v == LV_CHART_POINT_NONE) {
                if(open) draw_column(draw_ctx, look, col);
                open = false;
                continue;
            }
            // Whole pixels are wanted here, because points belong together exactly when their x is
            // equal. x does not decrease as i grows, so one open column at a time is enough.
            const int32_t x = point_x(p, i, chart->point_cnt);
            const int32_t y = point_y(p, chart, ser, v);
            if(open) {
                /* a point of the next column still stretches this one, to join them */
                col.top = std::min(col.top, y);
                col.bottom = std::max(col.bottom, y);
                // Take points at (5, 20), (5, 30) and (6, 40). The first two gather rows 20 to 30
                // in column 5; the third stretches it to 40, it is drawn as rows 20 to 39, and
                // column 6 then opens at row 40, where the line goes on.
                if(x == col.x) continue;
                draw_column(draw_ctx, look, col);
            }
            col = {x, y, y};
            open = true;
        }
        // Draws the column still open when the points run out.
        if(open) draw_column(draw_ctx, look, col);
    });
}

// Chooses between two ways of drawing: a fractional polyline with markers for sparse data and one
// vertical run per pixel column for dense data. Both are limited to the points near the clip area,
// which keeps partial redraws of long series cheap.
void draw_series_lines(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->point_cnt == 0 || _lv_ll_is_empty(&chart->series_ll)) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;

    SeriesLook look = series_look(obj);
    const Plot p = plot_of(obj);
    /* With a point or more a pixel, markers would only hide the line, which is drawn as columns. */
    const bool crowded = chart->point_cnt >= p.w;
    const bool markers = look.point_w > 0 && look.point_h > 0 && !crowded;
    /* A column reaching into the clip is gathered whole: all of its points lie within the range. */
    const int32_t reach = std::max<int32_t>(look.line.width, std::max(look.point_w, look.point_h)) + 2;
    uint32_t first, last;
    visible_range(p, chart->point_cnt, clip.x1, clip.x2, reach, first, last);

    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    if(crowded) {
        draw_series_columns(obj, draw_ctx, look, p, first, last);
        return;
    }
    draw_series_runs(obj, draw_ctx, look, markers, first, last,
                     [&](const lv_chart_series_t * ser, uint32_t i, uint32_t idx, float * out) {
                         const lv_coord_t v = ser->y_points[idx];
                         // Refusing the point before out is written makes draw_series_runs end the
                         // run here, and the line breaks.
                         if(v == LV_CHART_POINT_NONE) return false;
                         out[0] = point_xf(p, i, chart->point_cnt);
                         out[1] = point_yf(p, chart, ser, v);
                         return true;
                     });
}

/* Where v lies on a span of len pixels for the range lo..hi, either way round; values outside
 * the range are held at its ends. */
float scatter_offset(lv_coord_t v, int32_t lo, int32_t hi, int32_t len)
{
    // An empty range has no slope to scale by and would divide by zero; everything goes to its
    // start.
    if(lo == hi) return 0.0f;
    // Works for reversed ranges as both differences change sign: 75 on 100..0 is -25 / -100 =
    // 0.25, which is 50 pixels on a span of 200.
    const float f =
        (static_cast<float>(v) - static_cast<float>(lo)) / (static_cast<float>(hi) - static_cast<float>(lo));
    return std::clamp(f, 0.0f, 1.0f) * static_cast<float>(len);
}

// Gives the point's position on screen in out[0] and out[1]. Returns false and leaves out
// untouched if either half of the pair is unset. Drawing and point_pos share it, so cursors agree
// with the drawn markers.
bool scatter_point(const Plot & p, const lv_chart_t * chart, const lv_chart_series_t * ser, uint32_t idx, float * out)
{
    const lv_coord_t x = ser->x_points[idx];
    const lv_coord_t y = ser->y_points[idx];
    if(x == LV_CHART_POINT_NONE || y == LV_CHART_POINT_NONE) return false;
    out[0] =
        static_cast<float>(p.x0) + scatter_offset(x, chart->xmin[ser->x_axis_sec], chart->xmax[ser->x_axis_sec], p.w);
    out[1] = static_cast<float>(p.y0 + p.h) -
             scatter_offset(y, chart->ymin[ser->y_axis_sec], chart->ymax[ser->y_axis_sec], p.h);
    return true;
}

// Joins the points in the order of their values in the ring, not from left to right, so the line
// may cross itself.
void draw_series_scatter(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->point_cnt == 0 || _lv_ll_is_empty(&chart->series_ll)) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;

    SeriesLook look = series_look(obj);
    // Set after the styles are read, so scatter markers are round whatever radius the indicator
    // part has.
    look.point.radius = LV_RADIUS_CIRCLE;
    const Plot p = plot_of(obj);
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    /* The points lie anywhere along x, so every one of them is visited. */
    draw_series_runs(obj, draw_ctx, look, look.point_w > 0 && look.point_h > 0, 0, chart->point_cnt - 1u,
                     [&](const lv_chart_series_t * ser, uint32_t, uint32_t idx, float * out) {
                         return scatter_point(p, chart, ser, idx, out);
                     });
}

/* Points own equal blocks; inside one, the series' bars sit side by side, oldest series first. */
struct Bars {
    // block_w is the room for one point and col_w that for one bar in it; the gaps lie between
    // them, with none at the outer ends.
    int32_t block_w, block_gap, col_w, ser_gap;
    int32_t block_x(const Plot & p, uint32_t i) const { return p.x0 + static_cast<int32_t>(i) * (block_w + block_gap); }
    int32_t col_x(const Plot & p, uint32_t i, uint32_t s) const
    {
        return block_x(p, i) + static_cast<int32_t>(s) * (col_w + ser_gap);
    }
};

// With w = 300, 3 points, a block gap of 15, 2 series and a series gap of 10, block_w = (300 - 30)
// / 3 = 90 and col_w = (90 - 10) / 2 = 40. Series 1 of point 1 then starts at x0 + 105 + 50.
// Remainders of the divisions are left empty at the right.
Bars bars_of(lv_obj_t * obj, const Plot & p)
{
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    // Hidden series are counted as well, so hiding one leaves its place empty and the other bars
    // keep their position and width. Both counts are held at 1 or more because they are divisors.
    const int32_t ser_cnt = std::max<int32_t>(1, static_cast<int32_t>(_lv_ll_get_len(&chart->series_ll)));
    const int32_t cnt = std::max<int32_t>(1, chart->point_cnt);
    Bars b;
    // The gaps are scaled by the same zoom as the plot's width, so the proportions of bars and
    // gaps stay the same.
    b.block_gap = lv_obj_get_style_pad_column(obj, LV_PART_MAIN) * chart->zoom_x >> 8;
    b.ser_gap = lv_obj_get_style_pad_column(obj, LV_PART_ITEMS) * chart->zoom_x >> 8;
    b.block_w = (p.w - (cnt - 1) * b.block_gap) / cnt;
    b.col_w = (b.block_w - (ser_cnt - 1) * b.ser_gap) / ser_cnt;
    return b;
}

void draw_series_bars(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    const uint32_t ser_cnt = _lv_ll_get_len(&chart->series_ll);
    if(chart->point_cnt == 0 || ser_cnt == 0) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;
    const Plot p = plot_of(obj);
    const Bars b = bars_of(obj, p);
    // Too many points or series for the width leave less than a pixel per bar, and then none are
    // drawn.
    if(b.col_w <= 0) return;
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_ITEMS, &dsc);
    /* Bars are solid in their series' colour, whatever the items' background says. */
    dsc.bg_opa = LV_OPA_COVER;
    dsc.bg_grad.dir = LV_GRAD_DIR_NONE;
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    uint32_t s = 0;
    // s advances for every series, including those skipped below. point_pos counts the same way,
    // which keeps cursors on the middle of the right bar.
    for(auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_get_tail(&chart->series_ll)); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_prev(&chart->series_ll, ser)), s++) {
        if(ser->hidden || ser->y_points == nullptr) continue;
        dsc.bg_color = ser->color;
        const uint16_t start = start_of(chart, ser);
        for(uint32_t i = 0; i < chart->point_cnt; i++) {
            const lv_coord_t v = ser->y_points[(start + i) % chart->point_cnt];
            if(v == LV_CHART_POINT_NONE) continue;
            const int32_t x1 = b.col_x(p, i, s);
            if(x1 > clip.x2 || x1 + b.col_w < clip.x1) continue;
            // A bar runs from its value down to the bottom of the plot, which stands for the
            // minimum of the range and not for zero.
            const lv_area_t a = {clamp_coord(x1), clamp_coord(point_y(p, chart, ser, v)), clamp_coord(x1 + b.col_w - 1),
                                 clamp_coord(p.y0 + p.h)};
            lv_draw_rect(draw_ctx, &dsc, &a);
        }
    }
}

// Fixes which slot of chart->tick belongs to which axis. A value that is none of the four gives
// null, which lv_chart_set_axis_tick checks for; draw_ticks relies on getting one of the four.
lv_chart_tick_dsc_t * tick_of(lv_chart_t * chart, lv_chart_axis_t axis)
{
    switch(axis) {
        case LV_CHART_AXIS_PRIMARY_Y:
            return &chart->tick[0];
        case LV_CHART_AXIS_PRIMARY_X:
            return &chart->tick[1];
        case LV_CHART_AXIS_SECONDARY_Y:
            return &chart->tick[2];
        case LV_CHART_AXIS_SECONDARY_X:
            return &chart->tick[3];
        default:
            return nullptr;
    }
}

/* Where an axis' ticks go: along the axis from start over span pixels, and across it from base
 * (just outside the object) outward in the direction out. */
struct TickAxis {
    bool y_axis;
    bool secondary;
    int32_t start, span;
    lv_coord_t base;
    int32_t out;
    lv_coord_t label_gap;
    lv_coord_t lo, hi; /* the object's extent along the axis */
};

// Primary y lies to the left, secondary y to the right, primary x below and secondary x above. For
// an object whose x1 is 50, the left axis has base 49 and out -1, so a tick of length 10 ends at
// 39.
TickAxis tick_axis(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t line_w)
{
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    const Plot p = plot_of(obj);
    const lv_area_t & c = obj->coords;
    TickAxis t;
    t.y_axis = axis == LV_CHART_AXIS_PRIMARY_Y || axis == LV_CHART_AXIS_SECONDARY_Y;
    t.secondary = axis == LV_CHART_AXIS_SECONDARY_Y || axis == LV_CHART_AXIS_SECONDARY_X;
    t.out = axis == LV_CHART_AXIS_PRIMARY_Y || axis == LV_CHART_AXIS_SECONDARY_X ? -1 : 1;
    if(t.y_axis) {
        /* The last tick's line stays inside the plot's height. */
        t.start = p.y0;
        t.span = p.h - line_w;
        t.base = t.secondary ? c.x2 + 1 : c.x1 - 1;
        t.label_gap = t.secondary ? lv_obj_get_style_pad_right(obj, LV_PART_TICKS)
                                  : lv_obj_get_style_pad_left(obj, LV_PART_TICKS);
        t.lo = c.y1;
        t.hi = c.y2;
    }
    else {
        t.start = p.x0;
        t.span = p.w - line_w;
        if(chart->type == LV_CHART_TYPE_BAR) {
            /* Under bars the ticks mark the blocks' middles. */
            const Bars b = bars_of(obj, p);
            t.start = b.block_x(p, 0) + b.block_w / 2;
            // Runs from the middle of the first block to that of the last. With a single point the
            // span is 0 and all the ticks fall on one spot. Holding the count at 1 keeps the
            // unsigned subtraction from wrapping.
            t.span = b.block_x(p, std::max<uint16_t>(chart->point_cnt, 1) - 1u) - b.block_x(p, 0);
        }
        t.base = t.secondary ? c.y1 - 1 : c.y2 + 1;
        t.label_gap = t.secondary ? lv_obj_get_style_pad_top(obj, LV_PART_TICKS)
                                  : lv_obj_get_style_pad_bottom(obj, LV_PART_TICKS);
        t.lo = c.x1;
        t.hi = c.x2;
    }
    return t;
}

/* The value a tick stands for: the range on y axes and on a scatter chart's x axes, otherwise the
 * number of the major tick, which a program may turn into its own label. */
int32_t tick_value(const lv_chart_t * chart, const TickAxis & t, const lv_chart_tick_dsc_t & dsc, uint32_t i,
                   uint32_t total)
{
    // Picks the range of the primary or the secondary axis, in the same order as y_axis_sec and
    // x_axis_sec index it for series.
    const int sec = t.secondary ? 1 : 0;
    // Ticks are counted from the top, where the maximum is, hence total - i. With total = 8 and a
    // range of 0..100, tick 2 maps 6 of 8 to 75.
    if(t.y_axis)
        return lv_map(static_cast<int32_t>(total - i), 0, static_cast<int32_t>(total), chart->ymin[sec],
                      chart->ymax[sec]);
    if(chart->type == LV_CHART_TYPE_SCATTER)
        return lv_map(static_cast<int32_t>(i), 0, static_cast<int32_t>(total), chart->xmin[sec], chart->xmax[sec]);
    // Minor ticks carry the number of the major tick before them: with minor_cnt = 5, ticks 5 to 9
    // all give 1.
    return static_cast<int32_t>(i / dsc.minor_cnt);
}

/* A label beside the tick's outer end, label_gap away from it, centred on the tick. */
void draw_tick_label(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t & dsc, const char * text, const TickAxis & t,
                     const lv_point_t & end)
{
    lv_point_t size;
    lv_txt_get_size(&size, text, dsc.font, dsc.letter_space, dsc.line_space, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    // An empty text has no extent and needs no drawing.
    if(size.x <= 0 || size.y <= 0) return;
    int32_t x1, y1;
    if(t.y_axis) {
        // Leaves exactly label_gap free pixels between the tick and the text on either side: with
        // end.x = 39, a gap of 4 and a text 20 wide, the label covers 15 to 34.
        x1 = t.out < 0 ? end.x - t.label_gap - size.x : end.x + t.label_gap + 1;
        y1 = end.y - size.y / 2;
    }
    else {
        x1 = end.x - size.x / 2;
        y1 = t.out < 0 ? end.y - t.label_gap - size.y : end.y + t.label_gap + 1;
    }
    const lv_area_t a = {clamp_coord(x1), clamp_coord(y1), clamp_coord(x1 + size.x - 1), clamp_coord(y1 + size.y - 1)};
    /* Labels of ticks scrolled away along the axis are not drawn. */
    const bool inside = t.y_axis ? a.y2 >= t.lo && a.y1 <= t.hi : a.x2 >= t.lo && a.x1 <= t.hi;
    if(inside) lv_draw_label(draw_ctx, &dsc, &a, text, nullptr);
}

// Ticks lie outside the object, so unlike the series they are not clipped to its coordinates;
// instead each tick and label is tested against the object's extent along the axis.
void draw_ticks(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, lv_chart_axis_t axis)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    const lv_chart_tick_dsc_t & dsc = *tick_of(chart, axis);
    // These two checks also protect the arithmetic below: one major tick would make total 0, a
    // divisor, and minor_cnt is used for the modulo. An axis that was never configured has zero
    // counts and stops here.
    if(dsc.major_cnt < 2 || dsc.minor_cnt == 0) return;
    if(!dsc.label_en && dsc.major_len == 0 && dsc.minor_len == 0) return;
    // minor_cnt is the number of steps from one major tick to the next. Five major ticks with
    // minor_cnt 4 give total = 16, that is 17 ticks, with the major ones at 0, 4, 8, 12 and 16.
    const uint32_t total = (dsc.major_cnt - 1u) * dsc.minor_cnt;

    lv_draw_line_dsc_t line_dsc;
    lv_draw_line_dsc_init(&line_dsc);
    lv_obj_init_draw_line_dsc(obj, LV_PART_TICKS, &line_dsc);
    // Ticks are solid even if the style of the part asks for dashes.
    line_dsc.dash_width = 0;
    line_dsc.dash_gap = 0;
    lv_draw_label_dsc_t label_dsc;
    lv_draw_label_dsc_init(&label_dsc);
    lv_obj_init_draw_label_dsc(obj, LV_PART_TICKS, &label_dsc);
    const TickAxis t = tick_axis(obj, axis, line_dsc.width);

    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_TICKS, LV_CHART_DRAW_PART_TICK_LABEL);
    part.id = axis;
    part.line_dsc = &line_dsc;
    for(uint32_t i = 0; i <= total; i++) {
        const bool major = i % dsc.minor_cnt == 0;
        // Multiplying before dividing spreads the rounding over the axis, so the last tick lands
        // exactly on the end of the span.
        const lv_coord_t at = clamp_coord(t.start + static_cast<int32_t>(static_cast<int64_t>(t.span) * i / total));
        const lv_coord_t end = clamp_coord(t.base + t.out * (major ? dsc.major_len : dsc.minor_len));
        const lv_point_t p1 = t.y_axis ? lv_point_t{t.base, at} : lv_point_t{at, t.base};
        const lv_point_t p2 = t.y_axis ? lv_point_t{end, at} : lv_point_t{at, end};
        const bool labelled = major && dsc.label_en;
        char text[LV_CHART_LABEL_MAX_TEXT_LENGTH];
        // Set for minor ticks too, so a handler can tell where each tick stands.
        part.value = tick_value(chart, t, dsc, i, total);
        if(labelled) lv_snprintf(text, sizeof text, "%" LV_PRId32, part.value);
        part.p1 = &p1;
        part.p2 = &p2;
        part.label_dsc = labelled ? &label_dsc : nullptr;
        part.text = labelled ? text : nullptr;
        // The size of the buffer rather than the length of the text, so a handler can write its
        // own label into it without overrunning it.
        part.text_length = labelled ? sizeof text : 0;
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        /* A handler may have pointed the text elsewhere, or taken it away. */
        if(labelled && part.text != nullptr) draw_tick_label(draw_ctx, label_dsc, part.text, t, p2);
        const lv_coord_t half = line_dsc.width / 2;
        // A tick of length zero ends on its base and is not drawn, which allows labels without
        // lines. The events are sent either way.
        if(at + half >= t.lo && at - half <= t.hi && end != t.base) lv_draw_line(draw_ctx, &line_dsc, &p1, &p2);
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    }
}

void draw_axes(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    for(lv_chart_axis_t axis :
        {LV_CHART_AXIS_PRIMARY_Y, LV_CHART_AXIS_SECONDARY_Y, LV_CHART_AXIS_PRIMARY_X, LV_CHART_AXIS_SECONDARY_X}) {
        draw_ticks(obj, draw_ctx, axis);
    }
}

/* A point's position relative to the object's top-left corner, as drawn now; y is
 * LV_CHART_POINT_NONE for a point that has no value. */
lv_point_t point_pos(lv_obj_t * obj, const lv_chart_series_t * ser, uint16_t id)
{
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    const Plot p = plot_of(obj);
    const uint32_t idx = (start_of(chart, ser) + id) % chart->point_cnt;
    const lv_coord_t v = ser->y_points[idx];
    // Both stay unset for a scatter point that cannot be placed. Line and bar charts fill in x
    // even where the point has no value.
    lv_point_t out{LV_CHART_POINT_NONE, LV_CHART_POINT_NONE};
    if(chart->type == LV_CHART_TYPE_SCATTER) {
        float xy[2];
        if(ser->x_points == nullptr || !scatter_point(p, chart, ser, idx, xy)) return out;
        out.x = clamp_coord(std::lround(xy[0]) - obj->coords.x1);
        out.y = clamp_coord(std::lround(xy[1]) - obj->coords.y1);
        return out;
    }
    if(chart->type == LV_CHART_TYPE_BAR) {
        /* The middle of the series' own bar. */
        uint32_t s = 0;
        // Counts the series older than this one, hidden ones included, to find its place in the
        // block just as draw_series_bars does.
        for(auto * o = static_cast<const lv_chart_series_t *>(_lv_ll_get_tail(&chart->series_ll));
            o != nullptr && o != ser; o = static_cast<const lv_chart_series_t *>(_lv_ll_get_prev(&chart->series_ll, o)))
            s++;
        const Bars b = bars_of(obj, p);
        out.x = clamp_coord(b.col_x(p, id, s) + b.col_w / 2 - obj->coords.x1);
    }
    else {
        out.x = clamp_coord(point_x(p, id, chart->point_cnt) - obj->coords.x1);
    }
    if(v != LV_CHART_POINT_NONE) out.y = clamp_coord(point_y(p, chart, ser, v) - obj->coords.y1);
    return out;
}

/* Where a cursor stands relative to the object, if anywhere. */
bool cursor_at(lv_obj_t * obj, const lv_chart_cursor_t * cursor, lv_point_t & at)
{
    // A fixed position takes precedence over any point the cursor was tied to.
    if(cursor->pos_set) {
        at = cursor->pos;
        return true;
    }
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    // The count may have shrunk since the point was chosen, so the id is checked again at each
    // use.
    if(cursor->ser == nullptr || cursor->point_id < 0 || cursor->point_id >= chart->point_cnt) return false;
    at = point_pos(obj, cursor->ser, static_cast<uint16_t>(cursor->point_id));
    return at.x != LV_CHART_POINT_NONE && at.y != LV_CHART_POINT_NONE;
}

// Each cursor is one or two lines through its position, reaching the object's edges on the sides
// named in dir and ending at the position on the others. A cursor without a position is skipped.
void draw_cursors(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(_lv_ll_is_empty(&chart->cursor_ll)) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;

    lv_draw_line_dsc_t base_line;
    lv_draw_line_dsc_init(&base_line);
    lv_obj_init_draw_line_dsc(obj, LV_PART_CURSOR, &base_line);
    const lv_coord_t point_w = lv_obj_get_style_width(obj, LV_PART_CURSOR) / 2;
    const lv_coord_t point_h = lv_obj_get_style_height(obj, LV_PART_CURSOR) / 2;
    const bool dot = point_w > 0 && point_h > 0;
    const lv_area_t & c = obj->coords;

    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_CURSOR, LV_CHART_DRAW_PART_CURSOR);
    for(auto * cursor = static_cast<lv_chart_cursor_t *>(_lv_ll_get_tail(&chart->cursor_ll)); cursor != nullptr;
        cursor = static_cast<lv_chart_cursor_t *>(_lv_ll_get_prev(&chart->cursor_ll, cursor))) {
        lv_point_t at;
        if(!cursor_at(obj, cursor, at)) continue;
        const lv_coord_t cx = clamp_coord(c.x1 + at.x);
        const lv_coord_t cy = clamp_coord(c.y1 + at.y);
        // A copy for each cursor, so a handler's restyling of one does not carry over to the next.
        lv_draw_line_dsc_t line = base_line;
        line.color = cursor->color;
        lv_draw_rect_dsc_t point;
        lv_draw_rect_dsc_init(&point);
        point.bg_color = cursor->color;
        point.bg_opa = line.opa;
        point.radius = LV_RADIUS_CIRCLE;
        lv_area_t point_area = {cx - point_w, cy - point_h, cx + point_w, cy + point_h};
        part.line_dsc = &line;
        part.rect_dsc = &point;
        // Null tells a handler that this cursor has no dot.
        part.draw_area = dot ? &point_area : nullptr;
        part.sub_part_ptr = cursor;

        const lv_dir_t dir = cursor->dir;
        const bool hor = dir & LV_DIR_HOR, ver = dir & LV_DIR_VER;
        /* One announcement per line; the dot is drawn once, with the last of them. */
        auto draw_arm = [&](lv_point_t p1, lv_point_t p2, bool with_dot) {
            part.p1 = &p1;
            part.p2 = &p2;
            lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
            lv_draw_line(draw_ctx, &line, &p1, &p2);
            if(with_dot && dot) lv_draw_rect(draw_ctx, &point, &point_area);
            lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
        };
        // If both lines are drawn, the dot waits for the vertical one, so that neither line covers
        // it. With a single direction it goes with that line.
        if(hor) draw_arm({(dir & LV_DIR_LEFT) ? c.x1 : cx, cy}, {(dir & LV_DIR_RIGHT) ? c.x2 : cx, cy}, !ver);
        if(ver) draw_arm({cx, (dir & LV_DIR_TOP) ? c.y1 : cy}, {cx, (dir & LV_DIR_BOTTOM) ? c.y2 : cy}, true);
    }
}

// Finds the nearest point by rounding: with w = 200 and 11 points, 47 pixels gives (470 + 100) /
// 200 = 2 and 51 gives 3. Touches beside the plot are held to its first or last point. The result
// counts from the left as drawn, so in shift mode it is not the array index.
uint16_t index_at_x(lv_obj_t * obj, lv_coord_t x)
{
    const lv_chart_t * chart = as<lv_chart_t>(obj);
    const Plot p = plot_of(obj);
    if(chart->point_cnt < 2 || p.w <= 0) return 0;
    const int32_t rel = std::clamp<int32_t>(x - p.x0, 0, p.w);
    return static_cast<uint16_t>((rel * (chart->point_cnt - 1) + p.w / 2) / p.w);
}

void chart_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // The lists need their node sizes before anything can be inserted.
    _lv_ll_init(&chart->series_ll, sizeof(lv_chart_series_t));
    _lv_ll_init(&chart->cursor_ll, sizeof(lv_chart_cursor_t));
    // Zero counts mean that no axis shows ticks until lv_chart_set_axis_tick is called.
    std::memset(chart->tick, 0, sizeof(chart->tick));
    for(int i = 0; i < 2; i++) {
        chart->ymin[i] = 0;
        chart->ymax[i] = 100;
        chart->xmin[i] = 0;
        chart->xmax[i] = 100;
    }
    chart->hdiv_cnt = 3;
    chart->vdiv_cnt = 5;
    chart->point_cnt = default_point_cnt;
    chart->pressed_point_id = LV_CHART_POINT_NONE;
    chart->type = LV_CHART_TYPE_LINE;
    chart->update_mode = LV_CHART_UPDATE_MODE_SHIFT;
    chart->zoom_x = LV_IMG_ZOOM_NONE;
    chart->zoom_y = LV_IMG_ZOOM_NONE;
}

void chart_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // The arrays are freed before the lists are cleared, since the only pointers to them are in
    // the nodes. External arrays are left to the program that supplied them.
    for(auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_get_head(&chart->series_ll)); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_next(&chart->series_ll, ser))) {
        if(!ser->y_ext_buf_assigned) lv_mem_free(ser->y_points);
        if(!ser->x_ext_buf_assigned) lv_mem_free(ser->x_points);
    }
    _lv_ll_clear(&chart->series_ll);
    _lv_ll_clear(&chart->cursor_ll);
}

void chart_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class handles the event first. If it reports anything but OK the object may be
    // gone, so nothing of it is touched.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_chart_t * chart = as<lv_chart_t>(obj);

    if(code == LV_EVENT_PRESSED || code == LV_EVENT_PRESSING) {
        lv_indev_t * indev = lv_indev_get_act();
        if(indev == nullptr) return;
        lv_point_t pt;
        lv_indev_get_point(indev, &pt);
        const uint16_t id = index_at_x(obj, pt.x);
        // PRESSING arrives continuously while the chart is held, so the redraw and the event are
        // limited to a change of point.
        if(id != chart->pressed_point_id) {
            // Stored before the event is sent, so a handler can read the new point with
            // lv_chart_get_pressed_point.
            chart->pressed_point_id = id;
            lv_obj_invalidate(obj);
            lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
        }
    }
    else if(code == LV_EVENT_RELEASED) {
        chart->pressed_point_id = LV_CHART_POINT_NONE;
    }
    else if(code == LV_EVENT_GET_SELF_SIZE) {
        /* A zoomed plot is larger than the content box: that is what makes the chart scroll. */
        auto * sz = static_cast<lv_point_t *>(lv_event_get_param(e));
        sz->x = std::max<lv_coord_t>(sz->x, clamp_coord((lv_obj_get_content_width(obj) * chart->zoom_x) >> 8));
        sz->y = std::max<lv_coord_t>(sz->y, clamp_coord((lv_obj_get_content_height(obj) * chart->zoom_y) >> 8));
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
        // The order makes the layers: grid lowest, then ticks, then the series, with the cursors
        // on top.
        draw_div_lines(obj, draw_ctx);
        draw_axes(obj, draw_ctx);
        if(chart->type == LV_CHART_TYPE_LINE) draw_series_lines(obj, draw_ctx);
        else if(chart->type == LV_CHART_TYPE_BAR) draw_series_bars(obj, draw_ctx);
        else if(chart->type == LV_CHART_TYPE_SCATTER) draw_series_scatter(obj, draw_ctx);
        draw_cursors(obj, draw_ctx);
    }
    else if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        /* Ticks and their labels lie outside the object: that area is redrawn with it. */
        lv_coord_t reach = 0;
        // The widest area asked for by any of the axes is used on every side.
        for(const lv_chart_tick_dsc_t & t : chart->tick) reach = std::max(reach, t.draw_size);
        lv_event_set_ext_draw_size(e, reach);
    }
}

/* Zooming out must not leave the view scrolled past the plot's end, snapping or not: a chart has
 * no children to snap to, so nothing else would bring the plot back. */
void zoom_changed(lv_obj_t * obj)
{
    // Must come first: the scroll distances read below depend on the plot's new size.
    lv_obj_refresh_self_size(obj);
    const lv_coord_t right = lv_obj_get_scroll_right(obj);
    const lv_coord_t left = lv_obj_get_scroll_left(obj);
    const lv_coord_t bottom = lv_obj_get_scroll_bottom(obj);
    const lv_coord_t top = lv_obj_get_scroll_top(obj);
    // A negative right distance is the empty space showing past the plot's end. With content 200
    // wide, scrolled by 200, a change to zoom 384 makes the plot 300 wide: right is -100, so the
    // view moves back by 100. Limiting it to left keeps the view from passing the plot's start.
    const lv_coord_t dx = right < 0 && left > 0 ? std::min<lv_coord_t>(left, -right) : 0;
    const lv_coord_t dy = bottom < 0 && top > 0 ? std::min<lv_coord_t>(top, -bottom) : 0;
    if(dx != 0 || dy != 0) lv_obj_scroll_by(obj, dx, dy, LV_ANIM_OFF);
    lv_obj_invalidate(obj);
}

// The head of the list, which is the series added last.
lv_chart_series_t * first_series(const lv_chart_t * chart)
{
    return static_cast<lv_chart_series_t *>(_lv_ll_get_head(&chart->series_ll));
}

} // namespace

extern "C" {

const lv_obj_class_t lv_chart_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = chart_constructor,
    .destructor_cb = chart_destructor,
    .user_data = nullptr,
    .event_cb = chart_event,
    .width_def = LV_PCT(100),
    .height_def = LV_DPI_DEF * 2,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_chart_t),
};

lv_obj_t * lv_chart_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

// Switching to scatter gives each series an x array of unset points, so nothing shows until x
// values are set. Switching away frees the chart's own x arrays and their values with them.
void lv_chart_set_type(lv_obj_t * obj, lv_chart_type_t type)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->type == type) return;
    /* Only scatter series have x values of their own; a program's x array stays assigned. A series
     * whose array could not be had is left out of the drawing. */
    for(auto * ser = first_series(chart); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_next(&chart->series_ll, ser))) {
        if(type == LV_CHART_TYPE_SCATTER && ser->x_points == nullptr) ser->x_points = new_points(chart->point_cnt);
        else if(type != LV_CHART_TYPE_SCATTER && !ser->x_ext_buf_assigned) {
            lv_mem_free(ser->x_points);
            ser->x_points = nullptr;
        }
    }
    chart->type = type;
    lv_chart_refresh(obj);
}

void lv_chart_set_point_count(lv_obj_t * obj, uint16_t cnt)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // At least one point is kept, because the count is used as a divisor for the ring.
    if(cnt < 1) cnt = 1;
    if(chart->point_cnt == cnt) return;
    for(auto * ser = first_series(chart); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_next(&chart->series_ll, ser))) {
        /* An external array is the program's: it is read with the new count, never replaced. */
        if(!ser->y_ext_buf_assigned) resize_points(ser, &ser->y_points, chart->point_cnt, cnt);
        if(!ser->x_ext_buf_assigned && ser->x_points != nullptr)
            resize_points(ser, &ser->x_points, chart->point_cnt, cnt);
        // The resized arrays begin with their oldest value, so the ring starts again at 0. This
        // must follow both resizes, which read the old start.
        ser->start_point = 0;
    }
    // Updated after the loop, which needs the old count to read the old arrays. External arrays
    // must have room for the new count from here on.
    chart->point_cnt = cnt;
    lv_chart_refresh(obj);
}

void lv_chart_set_range(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t min, lv_coord_t max)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // Equal limits are spread by one so that the range can be divided by. A minimum above the
    // maximum is accepted and turns the axis round.
    if(max == min) max = min + 1;
    switch(axis) {
        case LV_CHART_AXIS_PRIMARY_Y:
            chart->ymin[0] = min;
            chart->ymax[0] = max;
            break;
        case LV_CHART_AXIS_SECONDARY_Y:
            chart->ymin[1] = min;
            chart->ymax[1] = max;
            break;
        case LV_CHART_AXIS_PRIMARY_X:
            chart->xmin[0] = min;
            chart->xmax[0] = max;
            break;
        case LV_CHART_AXIS_SECONDARY_X:
            chart->xmin[1] = min;
            chart->xmax[1] = max;
            break;
        default:
            return;
    }
    lv_chart_refresh(obj);
}

// No values are moved: the mode only changes what start_of returns, so the same data is drawn from
// another starting slot.
void lv_chart_set_update_mode(lv_obj_t * obj, lv_chart_update_mode_t update_mode)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->update_mode == update_mode) return;
    chart->update_mode = update_mode;
    lv_chart_refresh(obj);
}

void lv_chart_set_div_line_count(lv_obj_t * obj, uint8_t hdiv, uint8_t vdiv)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->hdiv_cnt == hdiv && chart->vdiv_cnt == vdiv) return;
    chart->hdiv_cnt = hdiv;
    chart->vdiv_cnt = vdiv;
    lv_chart_refresh(obj);
}

void lv_chart_set_zoom_x(lv_obj_t * obj, uint16_t zoom_x)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->zoom_x == zoom_x) return;
    chart->zoom_x = zoom_x;
    zoom_changed(obj);
}

void lv_chart_set_zoom_y(lv_obj_t * obj, uint16_t zoom_y)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(chart->zoom_y == zoom_y) return;
    chart->zoom_y = zoom_y;
    zoom_changed(obj);
}

uint16_t lv_chart_get_zoom_x(const lv_obj_t * obj)
{
    return as<lv_chart_t>(obj)->zoom_x;
}

uint16_t lv_chart_get_zoom_y(const lv_obj_t * obj)
{
    return as<lv_chart_t>(obj)->zoom_y;
}

lv_chart_type_t lv_chart_get_type(const lv_obj_t * obj)
{
    return as<lv_chart_t>(obj)->type;
}

uint16_t lv_chart_get_point_count(const lv_obj_t * obj)
{
    return as<lv_chart_t>(obj)->point_cnt;
}

// Returns the next slot to be written, whatever the update mode. Drawing takes it as its start in
// shift mode only.
uint16_t lv_chart_get_x_start_point(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser != nullptr ? ser->start_point : 0;
}

void lv_chart_get_point_pos_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_point_t * p_out)
{
    if(ser == nullptr || p_out == nullptr) return;
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // An id past the end falls back to the first point instead of failing.
    if(id >= chart->point_cnt) id = 0;
    // Coordinates may be out of date after a recent change of size or position, and the result is
    // computed from them.
    lv_obj_update_layout(obj);
    *p_out = point_pos(obj, ser, id);
}

// Only marks the object for redrawing. A program that writes into a series' array directly has to
// call it itself.
void lv_chart_refresh(lv_obj_t * obj)
{
    lv_obj_invalidate(obj);
}

void lv_chart_set_axis_tick(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t major_len, lv_coord_t minor_len,
                            lv_coord_t major_cnt, lv_coord_t minor_cnt, bool label_en, lv_coord_t draw_size)
{
    lv_chart_tick_dsc_t * t = tick_of(as<lv_chart_t>(obj), axis);
    if(t == nullptr) return;
    constexpr lv_coord_t cnt_max = 0x7FFF; /* what the descriptor's counts hold */
    t->major_len = major_len;
    t->minor_len = minor_len;
    // Negative counts become 0, which turns the axis off in draw_ticks.
    t->major_cnt = static_cast<uint32_t>(std::clamp<lv_coord_t>(major_cnt, 0, cnt_max));
    t->minor_cnt = static_cast<uint32_t>(std::clamp<lv_coord_t>(minor_cnt, 0, cnt_max));
    t->label_en = label_en ? 1 : 0;
    t->draw_size = std::max<lv_coord_t>(draw_size, 0);
    // Makes the object ask chart_event for its outer area again; without it, ticks beyond the old
    // area would be cut off.
    lv_obj_refresh_ext_draw_size(obj);
    lv_obj_invalidate(obj);
}

lv_chart_cursor_t * lv_chart_add_cursor(lv_obj_t * obj, lv_color_t color, lv_dir_t dir)
{
    // Inserted at the head and drawn from the tail, so a newer cursor lies on top of older ones.
    // The node belongs to the chart.
    auto * cursor = static_cast<lv_chart_cursor_t *>(_lv_ll_ins_head(&as<lv_chart_t>(obj)->cursor_ll));
    if(cursor == nullptr) return nullptr;
    // Clears ser and pos_set, so the cursor is not drawn until it is given a position or a point.
    std::memset(cursor, 0, sizeof(*cursor));
    cursor->pos = {LV_CHART_POINT_NONE, LV_CHART_POINT_NONE};
    cursor->point_id = LV_CHART_POINT_NONE;
    cursor->color = color;
    cursor->dir = dir;
    return cursor;
}

void lv_chart_set_cursor_pos(lv_obj_t * chart, lv_chart_cursor_t * cursor, lv_point_t * pos)
{
    if(cursor == nullptr || pos == nullptr) return;
    // The position is relative to the object's top-left corner and is copied. It stays put when
    // the chart scrolls.
    cursor->pos = *pos;
    cursor->pos_set = 1;
    lv_chart_refresh(chart);
}

void lv_chart_set_cursor_point(lv_obj_t * chart, lv_chart_cursor_t * cursor, lv_chart_series_t * ser, uint16_t point_id)
{
    if(cursor == nullptr || point_id >= as<lv_chart_t>(chart)->point_cnt) return;
    // Without a series the cursor goes to the one added last.
    if(ser == nullptr) ser = first_series(as<lv_chart_t>(chart));
    if(ser == nullptr) return;
    cursor->ser = ser;
    cursor->point_id = point_id;
    // Drops any fixed position, which would otherwise win in cursor_at. From now on the cursor
    // follows its point through new values, scrolling and zoom.
    cursor->pos_set = 0;
    lv_chart_refresh(chart);
}

lv_point_t lv_chart_get_cursor_point(lv_obj_t * chart, lv_chart_cursor_t * cursor)
{
    lv_point_t at{LV_CHART_POINT_NONE, LV_CHART_POINT_NONE};
    if(cursor == nullptr) return at;
    // Only a cursor tied to a point depends on the layout; a fixed position is returned as it was
    // set.
    if(!cursor->pos_set) lv_obj_update_layout(chart);
    // Set again on failure because cursor_at may have filled in x alone for a point without a
    // value.
    if(!cursor_at(chart, cursor, at)) at = {LV_CHART_POINT_NONE, LV_CHART_POINT_NONE};
    return at;
}

lv_chart_series_t * lv_chart_add_series(lv_obj_t * obj, lv_color_t color, lv_chart_axis_t axis)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_ins_head(&chart->series_ll));
    if(ser == nullptr) return nullptr;
    // Leaves x_points null and both external-buffer flags clear, which the failure path and the
    // later freeing rely on.
    std::memset(ser, 0, sizeof(*ser));
    ser->y_points = new_points(chart->point_cnt);
    if(chart->type == LV_CHART_TYPE_SCATTER && ser->y_points != nullptr) ser->x_points = new_points(chart->point_cnt);
    // All or nothing: if an array that the type needs is missing, the series is undone and null
    // returned, so no half-built series stays in the list.
    if(ser->y_points == nullptr || (chart->type == LV_CHART_TYPE_SCATTER && ser->x_points == nullptr)) {
        lv_mem_free(ser->y_points);
        _lv_ll_remove(&chart->series_ll, ser);
        lv_mem_free(ser);
        return nullptr;
    }
    ser->color = color;
    // Only the secondary flags are looked at; an axis without them means the primary ranges.
    ser->y_axis_sec = (axis & LV_CHART_AXIS_SECONDARY_Y) ? 1 : 0;
    ser->x_axis_sec = (axis & LV_CHART_AXIS_SECONDARY_X) ? 1 : 0;
    return ser;
}

void lv_chart_remove_series(lv_obj_t * obj, lv_chart_series_t * series)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(series == nullptr) return;
    /* A cursor on the series' point has nothing left to show. */
    for(auto * cursor = static_cast<lv_chart_cursor_t *>(_lv_ll_get_head(&chart->cursor_ll)); cursor != nullptr;
        cursor = static_cast<lv_chart_cursor_t *>(_lv_ll_get_next(&chart->cursor_ll, cursor))) {
        // The cursor itself stays in the list and can be placed again; it is merely cut loose from
        // memory about to be freed.
        if(cursor->ser != series) continue;
        cursor->ser = nullptr;
        cursor->point_id = LV_CHART_POINT_NONE;
    }
    if(!series->y_ext_buf_assigned) lv_mem_free(series->y_points);
    if(!series->x_ext_buf_assigned) lv_mem_free(series->x_points);
    // Taken out of the list before it is freed, so the list never links to released memory. The
    // caller's pointer is dead after this call.
    _lv_ll_remove(&chart->series_ll, series);
    lv_mem_free(series);
    lv_chart_refresh(obj);
}

void lv_chart_hide_series(lv_obj_t * chart, lv_chart_series_t * series, bool hide)
{
    // Hiding keeps the values, and in a bar chart the series' place in each block.
    if(series == nullptr) return;
    series->hidden = hide ? 1 : 0;
    lv_chart_refresh(chart);
}

void lv_chart_set_series_color(lv_obj_t * chart, lv_chart_series_t * series, lv_color_t color)
{
    if(series == nullptr) return;
    series->color = color;
    lv_chart_refresh(chart);
}

// Changes which slot is drawn first in shift mode and which one the next value overwrites, without
// moving any values.
void lv_chart_set_x_start_point(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id)
{
    if(ser == nullptr || id >= as<lv_chart_t>(obj)->point_cnt) return;
    ser->start_point = id;
    lv_chart_refresh(obj);
}

// Starts with null and then takes the previous result, so the series come newest first, ending
// with null.
lv_chart_series_t * lv_chart_get_series_next(const lv_obj_t * chart, const lv_chart_series_t * ser)
{
    const lv_chart_t * c = as<lv_chart_t>(chart);
    if(ser == nullptr) return first_series(c);
    return static_cast<lv_chart_series_t *>(_lv_ll_get_next(&c->series_ll, ser));
}

void lv_chart_set_all_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value)
{
    if(ser == nullptr) return;
    lv_chart_t * chart = as<lv_chart_t>(obj);
    for(uint16_t i = 0; i < chart->point_cnt; i++) ser->y_points[i] = value;
    // With all the values equal the ring has no oldest one, so it starts over at 0.
    ser->start_point = 0;
    lv_chart_refresh(obj);
}

void lv_chart_set_next_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value)
{
    if(ser == nullptr) return;
    lv_chart_t * chart = as<lv_chart_t>(obj);
    // start_point is the oldest slot, so the new value replaces the oldest. With 4 points and
    // start 3, slot 3 is written and start wraps to 0; in shift mode the points are then drawn as
    // 0, 1, 2, 3, the new one at the right end.
    ser->y_points[ser->start_point] = value;
    ser->start_point = static_cast<uint16_t>((ser->start_point + 1) % chart->point_cnt);
    lv_chart_refresh(obj);
}

/* x values belong to scatter charts: elsewhere a pair is not taken. */
void lv_chart_set_next_value2(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t x_value, lv_coord_t y_value)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(ser == nullptr || ser->x_points == nullptr || chart->type != LV_CHART_TYPE_SCATTER) return;
    ser->x_points[ser->start_point] = x_value;
    ser->y_points[ser->start_point] = y_value;
    // One step for the pair: x and y always go into the same slot, which keeps them together.
    ser->start_point = static_cast<uint16_t>((ser->start_point + 1) % chart->point_cnt);
    lv_chart_refresh(obj);
}

// id is a slot of the array, not a place on screen: in shift mode with start 3, id 3 is the
// leftmost point. start_point does not move.
void lv_chart_set_value_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t value)
{
    if(ser == nullptr || id >= as<lv_chart_t>(obj)->point_cnt) return;
    ser->y_points[id] = value;
    lv_chart_refresh(obj);
}

void lv_chart_set_value_by_id2(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t x_value,
                               lv_coord_t y_value)
{
    lv_chart_t * chart = as<lv_chart_t>(obj);
    if(ser == nullptr || ser->x_points == nullptr || chart->type != LV_CHART_TYPE_SCATTER) return;
    // Ids past the end are ignored rather than wrapped, so a wrong id cannot overwrite another
    // point.
    if(id >= chart->point_cnt) return;
    ser->x_points[id] = x_value;
    ser->y_points[id] = y_value;
    lv_chart_refresh(obj);
}

void lv_chart_set_ext_y_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[])
{
    if(ser == nullptr || array == nullptr) return;
    // Only the chart's own array is freed; an external one set earlier is simply let go.
    if(!ser->y_ext_buf_assigned) lv_mem_free(ser->y_points);
    ser->y_ext_buf_assigned = 1;
    // Kept by pointer: the array must hold at least the chart's point count and last as long as
    // the series uses it. New values are written into it.
    ser->y_points = array;
    lv_chart_refresh(obj);
}

// Accepted for any chart type. Outside scatter charts the array is just kept, and
// lv_chart_set_type leaves it in place for a later switch.
void lv_chart_set_ext_x_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[])
{
    if(ser == nullptr || array == nullptr) return;
    if(!ser->x_ext_buf_assigned) lv_mem_free(ser->x_points);
    ser->x_ext_buf_assigned = 1;
    ser->x_points = array;
    lv_chart_refresh(obj);
}

// Returns the live array in slot order, not a copy. A pointer to the chart's own array goes out of
// date when lv_chart_set_point_count replaces it.
lv_coord_t * lv_chart_get_y_array(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser != nullptr ? ser->y_points : nullptr;
}

lv_coord_t * lv_chart_get_x_array(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser != nullptr ? ser->x_points : nullptr;
}

// Counted from the left as drawn, the same way lv_chart_get_point_pos_by_id counts. It is
// LV_CHART_POINT_NONE before the first press and after a release.
uint32_t lv_chart_get_pressed_point(const lv_obj_t * obj)
{
    return as<lv_chart_t>(obj)->pressed_point_id;
}

} // extern "C"

#endif /* LV_USE_CHART */
