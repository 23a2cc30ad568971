#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_kept_masks.h"

#include <cmath>
#include <cstring>

using namespace lv_sw;

namespace {

// Takes a signed distance in pixels, positive inside: 0 on the edge gives 0.5, and the ramp ends
// half a pixel either side.
float cov_of(float inside)
{
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

/* An arc's shape: everything its coverage depends on, colour and opacity aside. */
struct ArcShape {
    lv_point_t center;
    uint16_t radius;
    lv_coord_t width;
    uint16_t start, end;
    bool rounded;
    bool operator==(const ArcShape & o) const
    {
        return center.x == o.center.x && center.y == o.center.y && radius == o.radius && width == o.width &&
               start == o.start && end == o.end && rounded == o.rounded;
    }
};

/* Calls put(x, y, cov) for each pixel of the shape's box inside area with a coverage above 0. */
template <typename Put> void arc_coverage(const ArcShape & shape, const lv_area_t & a, Put && put)
{
    const uint16_t start_angle = shape.start;
    const uint16_t end_angle = shape.end;
    float span = static_cast<float>(end_angle) - static_cast<float>(start_angle);
    if(span <= 0) span += 360.0f;
    const bool full = span >= 360.0f;

    const float cx = shape.center.x;
    const float cy = shape.center.y;
    const float r_out = shape.radius;
    const float r_in = std::max(0.0f, r_out - static_cast<float>(shape.width));
    const float r_mid = (r_out + r_in) / 2.0f;
    const float cap = (r_out - r_in) / 2.0f;
    const float s = static_cast<float>(start_angle) * static_cast<float>(M_PI) / 180.0f;
    const float e = s + span * static_cast<float>(M_PI) / 180.0f;
    /* Inward normals of the two end rays (angles grow clockwise on screen). */
    const float nsx = -std::sin(s), nsy = std::cos(s);
    const float nex = std::sin(e), ney = -std::cos(e);
    const float csx = cx + r_mid * std::cos(s), csy = cy + r_mid * std::sin(s);
    const float cex = cx + r_mid * std::cos(e), cey = cy + r_mid * std::sin(e);
    const bool rounded = shape.rounded && !full;

    const float out2 = (r_out + 1) * (r_out + 1);
    const float in2 = r_in > 1 ? (r_in - 1) * (r_in - 1) : 0.0f;
    /* Distances (squared) at which the ring's own edges cover a pixel fully. */
    const float solid_in2 = (r_in + 0.5f) * (r_in + 0.5f);
    const float solid_out2 = r_out > 0.5f ? (r_out - 0.5f) * (r_out - 0.5f) : -1.0f;
    const float cap_reach2 = (cap + 0.5f) * (cap + 0.5f);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const float py = static_cast<float>(y) + 0.5f - cy;
        /* Only the pixels of this row between the ring's outer edge and its hole are looked at;
         * the rest would be skipped pixel by pixel below. */
        const float o2 = out2 - py * py;
        if(o2 < 0) continue;
        const float xo = std::sqrt(o2);
        const int32_t xa = std::max<int32_t>(a.x1, static_cast<int32_t>(std::floor(cx - xo - 0.5f)));
        const int32_t xb = std::min<int32_t>(a.x2, static_cast<int32_t>(std::ceil(cx + xo - 0.5f)));
        int32_t hole1 = 1, hole2 = 0;
        const float i2 = in2 - py * py;
        if(i2 > 0) {
            const float xi = std::sqrt(i2);
            hole1 = static_cast<int32_t>(std::floor(cx - xi - 0.5f)) + 1;
            hole2 = static_cast<int32_t>(std::ceil(cx + xi - 0.5f)) - 1;
        }
        for(int32_t x = xa; x <= xb; x++) {
            if(x >= hole1 && x <= hole2) {
                x = hole2;
                continue;
            }
            const float px = static_cast<float>(x) + 0.5f - cx;
            const float d2 = px * px + py * py;
            if(d2 > out2 || d2 < in2) continue;
            /* Well inside the band the ring covers fully: no root needed. */
            float c = 1.0f;
            if(d2 < solid_in2 || d2 > solid_out2) {
                const float d = std::sqrt(d2);
                c = std::min(cov_of(r_out - d), cov_of(d - r_in));
            }
            if(!full && c > 0) {
                const float ds = px * nsx + py * nsy;
                const float de = px * nex + py * ney;
                const float ang = span <= 180.0f ? std::min(cov_of(ds), cov_of(de)) : std::max(cov_of(ds), cov_of(de));
                c *= ang;
            }
            /* A rounded end adds to what the angle cut off, only near its centre. */
            if(rounded && c < 1.0f) {
                const float sx = px + cx - csx, sy = py + cy - csy;
                const float ex = px + cx - cex, ey = py + cy - cey;
                const float s2 = sx * sx + sy * sy, e2 = ex * ex + ey * ey;
                if(s2 < cap_reach2) c = std::max(c, cov_of(cap - std::sqrt(s2)));
                if(e2 < cap_reach2) c = std::max(c, cov_of(cap - std::sqrt(e2)));
            }
            if(c <= 0) continue;
            put(x, y, static_cast<uint32_t>(c * 255.0f + 0.5f));
        }
    }
}

/* A gauge's track or a knob's ring comes back unchanged at every redraw, and its float coverage
 * is most of its cost. */
using ArcMasks = KeptMasks<ArcShape, 16, 512u * 1024u>;

ArcMasks & arc_masks()
{
    static ArcMasks masks;
    return masks;
}

} // namespace

extern "C" {

void lv_sw_draw_arc(lv_draw_ctx_t * draw_ctx, const lv_draw_arc_dsc_t * dsc, const lv_point_t * center, uint16_t radius,
                    uint16_t start_angle, uint16_t end_angle)
{
    Target t;
    if(!target_of(draw_ctx, t) || dsc->width <= 0 || radius == 0) return;
    start_angle = static_cast<uint16_t>(start_angle % 360);
    end_angle = static_cast<uint16_t>(end_angle % 360 == 0 && end_angle != 0 ? 360 : end_angle % 360);
    const ArcShape shape{*center, radius, dsc->width, start_angle, end_angle, dsc->rounded != 0};
    const lv_area_t box = {static_cast<lv_coord_t>(center->x - radius - 1),
                           static_cast<lv_coord_t>(center->y - radius - 1), static_cast<lv_coord_t>(center->x + radius),
                           static_cast<lv_coord_t>(center->y + radius)};
    lv_area_t a;
    if(!clip_to(t, box, a)) return;
    const lv_color_t color = dsc->color;
    const lv_opa_t opa = dsc->opa;
    auto blend = [&](int32_t x, int32_t y, uint32_t cov) {
        blend_cov(*t.at(x, y), color, static_cast<uint8_t>(cov), opa);
    };
    const uint8_t * cov =
        arc_masks().get(shape, box, [&](const lv_area_t & whole, auto && put) { arc_coverage(shape, whole, put); });
    if(cov == nullptr) arc_coverage(shape, a, blend);
    else for_each_covered(t, cov, box, a, [&](lv_color_t & d, uint8_t c) { blend_cov(d, color, c, opa); });
}
}
