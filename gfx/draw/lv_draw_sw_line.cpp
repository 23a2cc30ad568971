#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

#include <cmath>

using namespace lv_sw;

extern "C" {

void lv_sw_draw_line(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                     const lv_point_t * point2)
{
    Target t;
    if(!target_of(draw_ctx, t) || dsc->width <= 0 || dsc->opa <= LV_OPA_MIN) return;
    const float w = static_cast<float>(dsc->width);
    const float hw = w / 2.0f;
    /* Odd widths are centred on the pixel, even ones on its edge, so both stay crisp. */
    const float o = (dsc->width & 1) ? 0.5f : 0.0f;
    const float ax = static_cast<float>(point1->x) + o;
    const float ay = static_cast<float>(point1->y) + o;
    const float bx = static_cast<float>(point2->x) + o;
    const float by = static_cast<float>(point2->y) + o;
    const float dx = bx - ax;
    const float dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float ux = len > 0 ? dx / len : 1.0f;
    const float uy = len > 0 ? dy / len : 0.0f;
    const bool dashed = dsc->dash_width > 0 && dsc->dash_gap > 0;
    const float period = static_cast<float>(dsc->dash_width + dsc->dash_gap);

    const int32_t reach = dsc->width / 2 + 2;
    const lv_area_t box = {static_cast<lv_coord_t>(std::min(point1->x, point2->x) - reach),
                           static_cast<lv_coord_t>(std::min(point1->y, point2->y) - reach),
                           static_cast<lv_coord_t>(std::max(point1->x, point2->x) + reach),
                           static_cast<lv_coord_t>(std::max(point1->y, point2->y) + reach)};
    lv_area_t a;
    if(!clip_to(t, box, a)) return;
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const Row row = t.screen_row(y);
        const float py = static_cast<float>(y) + 0.5f - ay;
        for(int32_t x = a.x1; x <= a.x2; x++) {
            const float px = static_cast<float>(x) + 0.5f - ax;
            const float along = px * ux + py * uy;
            const float across = std::fabs(px * uy - py * ux);
            float d;
            if(along < 0 && dsc->round_start) d = std::sqrt(px * px + py * py) - hw;
            else if(along > len && dsc->round_end) {
                const float ex = px - dx;
                const float ey = py - dy;
                d = std::sqrt(ex * ex + ey * ey) - hw;
            }
            else {
                d = std::max(across - hw, std::max(-along, along - len));
            }
            uint8_t cov = coverage_from_distance(d);
            if(cov == 0) continue;
            if(dashed && along >= 0 && std::fmod(along, period) >= static_cast<float>(dsc->dash_width)) continue;
            blend_px(row[x], dsc->color, cov == 255 ? dsc->opa : div255(static_cast<uint32_t>(cov) * dsc->opa));
        }
    }
}

}
