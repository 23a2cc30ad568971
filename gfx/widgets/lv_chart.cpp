#include "lv_chart.h"

#if LV_USE_CHART
#include "lv_widgets_internal.h"
#include "core/lv_indev.h"
#include "core/lv_obj_scroll.h"
#include "misc/lv_mem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define MY_CLASS &lv_chart_class

namespace {

constexpr uint16_t default_point_cnt = 10;

lv_chart_t * as_chart(lv_obj_t * obj)
{
    return reinterpret_cast<lv_chart_t *>(obj);
}
const lv_chart_t * as_chart(const lv_obj_t * obj)
{
    return reinterpret_cast<const lv_chart_t *>(obj);
}

/* The drawn value area: the content box stretched by the zoom, moved by the scroll. */
struct Plot {
    lv_coord_t x0, y0; /* screen position of the first point's x and of the maximum's y */
    int32_t w, h;
};

lv_coord_t border_of(const lv_obj_t * obj)
{
    return lv_obj_get_style_border_width(obj, LV_PART_MAIN);
}

Plot plot_of(lv_obj_t * obj)
{
    const lv_chart_t * chart = as_chart(obj);
    const lv_coord_t bw = border_of(obj);
    Plot p;
    p.x0 = static_cast<lv_coord_t>(obj->coords.x1 + lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw -
                                   lv_obj_get_scroll_left(obj));
    p.y0 = static_cast<lv_coord_t>(obj->coords.y1 + lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw -
                                   lv_obj_get_scroll_top(obj));
    p.w = (static_cast<int32_t>(lv_obj_get_content_width(obj)) * chart->zoom_x) >> 8;
    p.h = (static_cast<int32_t>(lv_obj_get_content_height(obj)) * chart->zoom_y) >> 8;
    return p;
}

lv_coord_t clamp_coord(int32_t v)
{
    return static_cast<lv_coord_t>(std::clamp<int32_t>(v, -LV_COORD_MAX, LV_COORD_MAX));
}

int32_t point_x(const Plot & p, uint32_t i, uint16_t cnt)
{
    return cnt > 1 ? p.x0 + static_cast<int32_t>((static_cast<int64_t>(p.w) * i) / (cnt - 1)) : p.x0;
}

int32_t point_y(const Plot & p, const lv_chart_t * chart, const lv_chart_series_t * ser, lv_coord_t v)
{
    const int32_t lo = chart->ymin[ser->y_axis_sec];
    const int32_t hi = chart->ymax[ser->y_axis_sec];
    const int32_t span = hi - lo == 0 ? 1 : hi - lo;
    return p.y0 + p.h - static_cast<int32_t>((static_cast<int64_t>(v) - lo) * p.h / span);
}

float point_xf(const Plot & p, uint32_t i, uint16_t cnt)
{
    return cnt > 1 ? static_cast<float>(p.x0) +
                         static_cast<float>(p.w) * static_cast<float>(i) / static_cast<float>(cnt - 1)
                   : static_cast<float>(p.x0);
}

float point_yf(const Plot & p, const lv_chart_t * chart, const lv_chart_series_t * ser, lv_coord_t v)
{
    const float lo = chart->ymin[ser->y_axis_sec];
    const float hi = chart->ymax[ser->y_axis_sec];
    const float span = hi - lo == 0 ? 1.0f : hi - lo;
    return static_cast<float>(p.y0 + p.h) - (static_cast<float>(v) - lo) * static_cast<float>(p.h) / span;
}

/* Keeps the values in order, oldest first, when an own array changes length. */
void resize_points(lv_chart_series_t * ser, lv_coord_t ** arr, uint16_t old_cnt, uint16_t cnt)
{
    auto * fresh = static_cast<lv_coord_t *>(lv_mem_alloc(sizeof(lv_coord_t) * cnt));
    if(fresh == nullptr) return;
    for(uint16_t i = 0; i < cnt; i++) {
        fresh[i] = (*arr != nullptr && i < old_cnt) ? (*arr)[(ser->start_point + i) % old_cnt] : LV_CHART_POINT_NONE;
    }
    lv_mem_free(*arr);
    *arr = fresh;
}

uint16_t start_of(const lv_chart_t * chart, const lv_chart_series_t * ser)
{
    return chart->update_mode == LV_CHART_UPDATE_MODE_SHIFT ? ser->start_point : 0;
}

void draw_div_lines(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as_chart(obj);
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

    const lv_area_t * old_clip = draw_ctx->clip_area;
    draw_ctx->clip_area = &clip;
    const Plot p = plot_of(obj);
    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_MAIN, LV_CHART_DRAW_PART_DIV_LINE_INIT);
    part.line_dsc = &dsc;
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);

    const struct {
        uint16_t cnt;
        bool hor;
    } sets[] = {{chart->hdiv_cnt, true}, {chart->vdiv_cnt, false}};
    for(const auto & set : sets) {
        if(set.cnt == 0) continue;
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
    part.p1 = part.p2 = nullptr;
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    draw_ctx->clip_area = old_clip;
}

/* The indices whose points can reach into [x1, x2] on screen, for a chart with cnt points. */
void visible_range(const Plot & p, uint16_t cnt, lv_coord_t x1, lv_coord_t x2, int32_t reach, uint32_t & first,
                   uint32_t & last)
{
    first = 0;
    last = cnt > 0 ? cnt - 1u : 0u;
    if(cnt < 2 || p.w <= 0) return;
    const int64_t lo = static_cast<int64_t>(x1 - reach - p.x0) * (cnt - 1) / p.w - 1;
    const int64_t hi = static_cast<int64_t>(x2 + reach - p.x0) * (cnt - 1) / p.w + 2;
    first = static_cast<uint32_t>(std::clamp<int64_t>(lo, 0, cnt - 1));
    last = static_cast<uint32_t>(std::clamp<int64_t>(hi, 0, cnt - 1));
}

void draw_series_lines(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->point_cnt == 0 || _lv_ll_is_empty(&chart->series_ll)) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;

    lv_draw_line_dsc_t line_dsc;
    lv_draw_line_dsc_init(&line_dsc);
    lv_obj_init_draw_line_dsc(obj, LV_PART_ITEMS, &line_dsc);
    lv_draw_rect_dsc_t point_dsc;
    lv_draw_rect_dsc_init(&point_dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &point_dsc);
    const lv_coord_t point_w = static_cast<lv_coord_t>(lv_obj_get_style_width(obj, LV_PART_INDICATOR) / 2);
    const lv_coord_t point_h = static_cast<lv_coord_t>(lv_obj_get_style_height(obj, LV_PART_INDICATOR) / 2);
    const Plot p = plot_of(obj);
    /* Markers closer than a pixel apart would only hide the line. */
    const bool markers = point_w > 0 && point_h > 0 && chart->point_cnt < p.w;

    const int32_t reach = std::max<int32_t>(line_dsc.width, std::max(point_w, point_h)) + 2;
    uint32_t first, last;
    visible_range(p, chart->point_cnt, clip.x1, clip.x2, reach, first, last);
    const uint32_t n = last - first + 1;
    /* Points keep their fractions: rounded to pixels, a gentle slope would become steps. */
    auto * xy = static_cast<float *>(lv_mem_alloc(sizeof(float) * 2 * n));
    if(xy == nullptr) return;

    const lv_area_t * old_clip = draw_ctx->clip_area;
    draw_ctx->clip_area = &clip;
    lv_obj_draw_part_dsc_t part =
        lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_ITEMS, LV_CHART_DRAW_PART_LINE_AND_POINT);
    part.line_dsc = &line_dsc;

    /* Oldest series first, so a newer one lies on top. */
    for(auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_get_tail(&chart->series_ll)); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_prev(&chart->series_ll, ser))) {
        if(ser->hidden || ser->y_points == nullptr) continue;
        line_dsc.color = ser->color;
        point_dsc.bg_color = ser->color;
        part.sub_part_ptr = ser;
        const uint16_t start = start_of(chart, ser);
        uint32_t run = 0;
        auto flush_run = [&] {
            if(run >= 2 && line_dsc.width > 0) lv_draw_polyline_subpx(draw_ctx, &line_dsc, xy, run);
            if(markers) {
                for(uint32_t k = 0; k < run; k++) {
                    const auto x = clamp_coord(static_cast<int32_t>(std::lround(xy[2 * k])));
                    const auto y = clamp_coord(static_cast<int32_t>(std::lround(xy[2 * k + 1])));
                    const lv_area_t a = {static_cast<lv_coord_t>(x - point_w), static_cast<lv_coord_t>(y - point_h),
                                         static_cast<lv_coord_t>(x + point_w), static_cast<lv_coord_t>(y + point_h)};
                    lv_draw_rect(draw_ctx, &point_dsc, &a);
                }
            }
            run = 0;
        };
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        for(uint32_t i = first; i <= last; i++) {
            const lv_coord_t v = ser->y_points[(start + i) % chart->point_cnt];
            if(v == LV_CHART_POINT_NONE) {
                flush_run();
                continue;
            }
            xy[2 * run] = point_xf(p, i, chart->point_cnt);
            xy[2 * run + 1] = point_yf(p, chart, ser, v);
            run++;
        }
        flush_run();
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    }
    lv_mem_free(xy);
    draw_ctx->clip_area = old_clip;
}

void draw_series_bars(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_chart_t * chart = as_chart(obj);
    const uint32_t ser_cnt = _lv_ll_get_len(&chart->series_ll);
    if(chart->point_cnt == 0 || ser_cnt == 0) return;
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &obj->coords, draw_ctx->clip_area)) return;
    const Plot p = plot_of(obj);
    /* Points own equal columns; inside one, the series' bars sit side by side. */
    const int32_t block_gap = lv_obj_get_style_pad_column(obj, LV_PART_MAIN) * chart->zoom_x >> 8;
    const int32_t ser_gap = lv_obj_get_style_pad_column(obj, LV_PART_ITEMS) * chart->zoom_x >> 8;
    const int32_t block_w = (p.w - (chart->point_cnt - 1) * block_gap) / chart->point_cnt;
    const int32_t col_w = (block_w - static_cast<int32_t>(ser_cnt - 1) * ser_gap) / static_cast<int32_t>(ser_cnt);
    if(col_w <= 0) return;
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_ITEMS, &dsc);
    /* Bars are solid in their series' colour, whatever the items' background says. */
    dsc.bg_opa = LV_OPA_COVER;
    dsc.bg_grad.dir = LV_GRAD_DIR_NONE;
    const lv_area_t * old_clip = draw_ctx->clip_area;
    draw_ctx->clip_area = &clip;
    uint32_t s = 0;
    for(auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_get_tail(&chart->series_ll)); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_prev(&chart->series_ll, ser)), s++) {
        if(ser->hidden || ser->y_points == nullptr) continue;
        dsc.bg_color = ser->color;
        const uint16_t start = start_of(chart, ser);
        for(uint32_t i = 0; i < chart->point_cnt; i++) {
            const lv_coord_t v = ser->y_points[(start + i) % chart->point_cnt];
            if(v == LV_CHART_POINT_NONE) continue;
            const int32_t x1 =
                p.x0 + static_cast<int32_t>(i) * (block_w + block_gap) + static_cast<int32_t>(s) * (col_w + ser_gap);
            if(x1 > clip.x2 || x1 + col_w < clip.x1) continue;
            const lv_area_t a = {clamp_coord(x1), clamp_coord(point_y(p, chart, ser, v)), clamp_coord(x1 + col_w - 1),
                                 clamp_coord(p.y0 + p.h)};
            lv_draw_rect(draw_ctx, &dsc, &a);
        }
    }
    draw_ctx->clip_area = old_clip;
}

uint16_t index_at_x(lv_obj_t * obj, lv_coord_t x)
{
    const lv_chart_t * chart = as_chart(obj);
    const Plot p = plot_of(obj);
    if(chart->point_cnt < 2 || p.w <= 0) return 0;
    const int32_t rel = std::clamp<int32_t>(x - p.x0, 0, p.w);
    return static_cast<uint16_t>((rel * (chart->point_cnt - 1) + p.w / 2) / p.w);
}

void chart_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_chart_t * chart = as_chart(obj);
    _lv_ll_init(&chart->series_ll, sizeof(lv_chart_series_t));
    _lv_ll_init(&chart->cursor_ll, sizeof(lv_chart_cursor_t));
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
    lv_chart_t * chart = as_chart(obj);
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
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_chart_t * chart = as_chart(obj);

    if(code == LV_EVENT_PRESSED || code == LV_EVENT_PRESSING) {
        lv_indev_t * indev = lv_indev_get_act();
        if(indev == nullptr) return;
        lv_point_t pt;
        lv_indev_get_point(indev, &pt);
        const uint16_t id = index_at_x(obj, pt.x);
        if(id != chart->pressed_point_id) {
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
        sz->x = std::max<lv_coord_t>(
            sz->x, clamp_coord((static_cast<int32_t>(lv_obj_get_content_width(obj)) * chart->zoom_x) >> 8));
        sz->y = std::max<lv_coord_t>(
            sz->y, clamp_coord((static_cast<int32_t>(lv_obj_get_content_height(obj)) * chart->zoom_y) >> 8));
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
        draw_div_lines(obj, draw_ctx);
        if(chart->type == LV_CHART_TYPE_LINE) draw_series_lines(obj, draw_ctx);
        else if(chart->type == LV_CHART_TYPE_BAR) draw_series_bars(obj, draw_ctx);
    }
}

/* Zooming out must not leave the view scrolled past the plot's end, snapping or not: a chart has
 * no children to snap to, so nothing else would bring the plot back. */
void zoom_changed(lv_obj_t * obj)
{
    lv_obj_refresh_self_size(obj);
    const lv_coord_t right = lv_obj_get_scroll_right(obj);
    const lv_coord_t left = lv_obj_get_scroll_left(obj);
    const lv_coord_t bottom = lv_obj_get_scroll_bottom(obj);
    const lv_coord_t top = lv_obj_get_scroll_top(obj);
    const lv_coord_t dx = right < 0 && left > 0 ? std::min<lv_coord_t>(left, static_cast<lv_coord_t>(-right)) : 0;
    const lv_coord_t dy = bottom < 0 && top > 0 ? std::min<lv_coord_t>(top, static_cast<lv_coord_t>(-bottom)) : 0;
    if(dx != 0 || dy != 0) lv_obj_scroll_by(obj, dx, dy, LV_ANIM_OFF);
    lv_obj_invalidate(obj);
}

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

void lv_chart_set_type(lv_obj_t * obj, lv_chart_type_t type)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->type == type) return;
    chart->type = type;
    lv_chart_refresh(obj);
}

void lv_chart_set_point_count(lv_obj_t * obj, uint16_t cnt)
{
    lv_chart_t * chart = as_chart(obj);
    if(cnt < 1) cnt = 1;
    if(chart->point_cnt == cnt) return;
    for(auto * ser = first_series(chart); ser != nullptr;
        ser = static_cast<lv_chart_series_t *>(_lv_ll_get_next(&chart->series_ll, ser))) {
        /* An external array is the program's: it is read with the new count, never replaced. */
        if(!ser->y_ext_buf_assigned) resize_points(ser, &ser->y_points, chart->point_cnt, cnt);
        if(!ser->x_ext_buf_assigned && ser->x_points != nullptr)
            resize_points(ser, &ser->x_points, chart->point_cnt, cnt);
        ser->start_point = 0;
    }
    chart->point_cnt = cnt;
    lv_chart_refresh(obj);
}

void lv_chart_set_range(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t min, lv_coord_t max)
{
    lv_chart_t * chart = as_chart(obj);
    if(max == min) max = static_cast<lv_coord_t>(min + 1);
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

void lv_chart_set_update_mode(lv_obj_t * obj, lv_chart_update_mode_t update_mode)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->update_mode == update_mode) return;
    chart->update_mode = update_mode;
    lv_chart_refresh(obj);
}

void lv_chart_set_div_line_count(lv_obj_t * obj, uint8_t hdiv, uint8_t vdiv)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->hdiv_cnt == hdiv && chart->vdiv_cnt == vdiv) return;
    chart->hdiv_cnt = hdiv;
    chart->vdiv_cnt = vdiv;
    lv_chart_refresh(obj);
}

void lv_chart_set_zoom_x(lv_obj_t * obj, uint16_t zoom_x)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->zoom_x == zoom_x) return;
    chart->zoom_x = zoom_x;
    zoom_changed(obj);
}

void lv_chart_set_zoom_y(lv_obj_t * obj, uint16_t zoom_y)
{
    lv_chart_t * chart = as_chart(obj);
    if(chart->zoom_y == zoom_y) return;
    chart->zoom_y = zoom_y;
    zoom_changed(obj);
}

uint16_t lv_chart_get_zoom_x(const lv_obj_t * obj)
{
    return as_chart(obj)->zoom_x;
}

uint16_t lv_chart_get_zoom_y(const lv_obj_t * obj)
{
    return as_chart(obj)->zoom_y;
}

lv_chart_type_t lv_chart_get_type(const lv_obj_t * obj)
{
    return as_chart(obj)->type;
}

uint16_t lv_chart_get_point_count(const lv_obj_t * obj)
{
    return as_chart(obj)->point_cnt;
}

uint16_t lv_chart_get_x_start_point(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser->start_point;
}

void lv_chart_get_point_pos_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_point_t * p_out)
{
    lv_chart_t * chart = as_chart(obj);
    if(id >= chart->point_cnt) id = 0;
    lv_obj_update_layout(obj);
    const Plot p = plot_of(obj);
    const lv_coord_t v = ser->y_points[(start_of(chart, ser) + id) % chart->point_cnt];
    p_out->x = clamp_coord(point_x(p, id, chart->point_cnt) - obj->coords.x1);
    p_out->y = v == LV_CHART_POINT_NONE ? LV_CHART_POINT_NONE : clamp_coord(point_y(p, chart, ser, v) - obj->coords.y1);
}

void lv_chart_refresh(lv_obj_t * obj)
{
    lv_obj_invalidate(obj);
}

lv_chart_series_t * lv_chart_add_series(lv_obj_t * obj, lv_color_t color, lv_chart_axis_t axis)
{
    lv_chart_t * chart = as_chart(obj);
    auto * ser = static_cast<lv_chart_series_t *>(_lv_ll_ins_head(&chart->series_ll));
    if(ser == nullptr) return nullptr;
    std::memset(ser, 0, sizeof(*ser));
    ser->y_points = static_cast<lv_coord_t *>(lv_mem_alloc(sizeof(lv_coord_t) * chart->point_cnt));
    if(ser->y_points == nullptr) {
        _lv_ll_remove(&chart->series_ll, ser);
        lv_mem_free(ser);
        return nullptr;
    }
    for(uint16_t i = 0; i < chart->point_cnt; i++) ser->y_points[i] = LV_CHART_POINT_NONE;
    ser->color = color;
    ser->y_axis_sec = (axis & LV_CHART_AXIS_SECONDARY_Y) ? 1 : 0;
    ser->x_axis_sec = (axis & LV_CHART_AXIS_SECONDARY_X) ? 1 : 0;
    return ser;
}

void lv_chart_remove_series(lv_obj_t * obj, lv_chart_series_t * series)
{
    lv_chart_t * chart = as_chart(obj);
    if(series == nullptr) return;
    if(!series->y_ext_buf_assigned) lv_mem_free(series->y_points);
    if(!series->x_ext_buf_assigned) lv_mem_free(series->x_points);
    _lv_ll_remove(&chart->series_ll, series);
    lv_mem_free(series);
    lv_chart_refresh(obj);
}

void lv_chart_hide_series(lv_obj_t * chart, lv_chart_series_t * series, bool hide)
{
    series->hidden = hide ? 1 : 0;
    lv_chart_refresh(chart);
}

void lv_chart_set_series_color(lv_obj_t * chart, lv_chart_series_t * series, lv_color_t color)
{
    series->color = color;
    lv_chart_refresh(chart);
}

void lv_chart_set_x_start_point(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id)
{
    if(id >= as_chart(obj)->point_cnt) return;
    ser->start_point = id;
    lv_chart_refresh(obj);
}

lv_chart_series_t * lv_chart_get_series_next(const lv_obj_t * chart, const lv_chart_series_t * ser)
{
    const lv_chart_t * c = as_chart(chart);
    if(ser == nullptr) return first_series(c);
    return static_cast<lv_chart_series_t *>(_lv_ll_get_next(&c->series_ll, ser));
}

void lv_chart_set_all_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value)
{
    lv_chart_t * chart = as_chart(obj);
    for(uint16_t i = 0; i < chart->point_cnt; i++) ser->y_points[i] = value;
    ser->start_point = 0;
    lv_chart_refresh(obj);
}

void lv_chart_set_next_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value)
{
    lv_chart_t * chart = as_chart(obj);
    ser->y_points[ser->start_point] = value;
    ser->start_point = static_cast<uint16_t>((ser->start_point + 1) % chart->point_cnt);
    lv_chart_refresh(obj);
}

void lv_chart_set_next_value2(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t x_value, lv_coord_t y_value)
{
    lv_chart_t * chart = as_chart(obj);
    if(ser->x_points != nullptr) ser->x_points[ser->start_point] = x_value;
    ser->y_points[ser->start_point] = y_value;
    ser->start_point = static_cast<uint16_t>((ser->start_point + 1) % chart->point_cnt);
    lv_chart_refresh(obj);
}

void lv_chart_set_value_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t value)
{
    if(id >= as_chart(obj)->point_cnt) return;
    ser->y_points[id] = value;
    lv_chart_refresh(obj);
}

void lv_chart_set_value_by_id2(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t x_value,
                               lv_coord_t y_value)
{
    if(id >= as_chart(obj)->point_cnt) return;
    if(ser->x_points != nullptr) ser->x_points[id] = x_value;
    ser->y_points[id] = y_value;
    lv_chart_refresh(obj);
}

void lv_chart_set_ext_y_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[])
{
    if(array == nullptr) return;
    if(!ser->y_ext_buf_assigned) lv_mem_free(ser->y_points);
    ser->y_ext_buf_assigned = 1;
    ser->y_points = array;
    lv_chart_refresh(obj);
}

void lv_chart_set_ext_x_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[])
{
    if(array == nullptr) return;
    if(!ser->x_ext_buf_assigned) lv_mem_free(ser->x_points);
    ser->x_ext_buf_assigned = 1;
    ser->x_points = array;
    lv_chart_refresh(obj);
}

lv_coord_t * lv_chart_get_y_array(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser->y_points;
}

lv_coord_t * lv_chart_get_x_array(const lv_obj_t * obj, lv_chart_series_t * ser)
{
    LV_UNUSED(obj);
    return ser->x_points;
}

uint32_t lv_chart_get_pressed_point(const lv_obj_t * obj)
{
    return as_chart(obj)->pressed_point_id;
}

} // extern "C"

#endif /* LV_USE_CHART */
