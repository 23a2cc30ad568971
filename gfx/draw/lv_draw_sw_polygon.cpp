/*
 * Fills a polygon in one colour with smoothed edges. Each visible pixel row is sampled along four
 * horizontal lines; the sorted edge crossings of a line pair up into inside spans, whose widths
 * add up per pixel in a float row. That row is then averaged into coverage and blended, so the
 * spans of all four lines must be in before a pixel is painted.
 */
#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

#include <algorithm>
#include <cmath>

using namespace lv_sw;

namespace {

constexpr int sub_rows = 4;

} // namespace

extern "C" {

/* Even-odd fill; horizontally exact coverage, four samples vertically per pixel. */
void lv_sw_draw_polygon(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_point_t * points,
                        uint16_t point_cnt)
{
    Target t;
    if(!target_of(draw_ctx, t) || point_cnt < 3 || dsc->bg_opa <= LV_OPA_MIN) return;
    lv_area_t box = {points[0].x, points[0].y, points[0].x, points[0].y};
    for(uint16_t i = 1; i < point_cnt; i++) {
        box.x1 = std::min(box.x1, points[i].x);
        box.y1 = std::min(box.y1, points[i].y);
        box.x2 = std::max(box.x2, points[i].x);
        box.y2 = std::max(box.y2, points[i].y);
    }
    lv_area_t a;
    if(!clip_to(t, box, a)) return;
    const int32_t w = a.x2 - a.x1 + 1;
    /* One scratch block for the whole polygon: the coverage row, then room for a crossing of
     * every edge. Without it nothing is drawn. */
    const size_t acc_len = static_cast<size_t>(w) + 1;
    Scratch<float> scratch;
    float * const acc = scratch.take(acc_len + point_cnt);
    if(acc == nullptr) return;
    float * const xs = acc + acc_len;
    for(int32_t y = a.y1; y <= a.y2; y++) {
        std::fill(acc, acc + acc_len, 0.0f);
        bool any = false;
        for(int sr = 0; sr < sub_rows; sr++) {
            // The sample lines lie at y + 0.125, 0.375, 0.625 and 0.875, so they never pass
            // through a vertex, whose coordinates are whole.
            const float sy = static_cast<float>(y) + (static_cast<float>(sr) + 0.5f) / sub_rows;
            size_t crossings = 0;
            for(uint16_t i = 0; i < point_cnt; i++) {
                const lv_point_t & p = points[i];
                const lv_point_t & q = points[(i + 1) % point_cnt];
                const float y0 = p.y, y1 = q.y;
                // Testing half-open ranges in both directions takes rising and falling edges alike
                // and leaves out horizontal ones, so y1 - y0 below is never zero.
                if((sy >= y0 && sy < y1) || (sy >= y1 && sy < y0)) {
                    xs[crossings++] = static_cast<float>(p.x) + (sy - y0) * static_cast<float>(q.x - p.x) / (y1 - y0);
                }
            }
            std::sort(xs, xs + crossings);
            for(size_t k = 0; k + 1 < crossings; k += 2) {
                const float l = std::max(xs[k], static_cast<float>(a.x1));
                const float r = std::min(xs[k + 1], static_cast<float>(a.x2 + 1));
                if(r <= l) continue;
                any = true;
                const int32_t li = static_cast<int32_t>(std::floor(l));
                const int32_t ri = static_cast<int32_t>(std::floor(r));
                // A span from 2.25 to 5.5 adds 0.75 to pixel 2, 1 to pixels 3 and 4 and 0.5 to
                // pixel 5, 3.25 in total.
                if(li == ri) {
                    acc[static_cast<size_t>(li - a.x1)] += r - l;
                    continue;
                }
                acc[static_cast<size_t>(li - a.x1)] += static_cast<float>(li + 1) - l;
                for(int32_t x = li + 1; x < ri; x++) acc[static_cast<size_t>(x - a.x1)] += 1.0f;
                // A span clipped at the right edge ends at a.x2 + 1, a column outside the clip
                // whose share would be zero.
                if(ri <= a.x2) acc[static_cast<size_t>(ri - a.x1)] += r - static_cast<float>(ri);
            }
        }
        if(!any) continue;
        const Row row = t.screen_row(y);
        for(int32_t x = a.x1; x <= a.x2; x++) {
            const float c = acc[static_cast<size_t>(x - a.x1)] / sub_rows;
            if(c <= 0.0f) continue;
            const auto cov = static_cast<uint32_t>(std::min(c, 1.0f) * 255.0f + 0.5f);
            blend_px(row[x], dsc->bg_color, cov >= 255 ? dsc->bg_opa : div255(cov * dsc->bg_opa));
        }
    }
}
}
