#include "lv_draw_sw_internal.h"
#include "lv_draw_clip_scope.h"
#include "lv_draw_sw_kept_masks.h"
#include "lv_draw_mask.h"

#include <cmath>

using namespace lv_sw;

lv_color_t lv_sw::gradient_color(const lv_grad_dsc_t & g, int32_t pos, int32_t len)
{
    const lv_color_t c0 = g.stops[0].color;
    const lv_color_t c1 = g.stops_count > 1 ? g.stops[1].color : c0;
    const int32_t f0 = g.stops[0].frac;
    const int32_t f1 = g.stops_count > 1 ? g.stops[1].frac : 255;
    // pos maps to 0..255, the scale of the stop positions, with the last pixel at exactly 255: pos
    // 50 of 101 gives 50 * 255 / 100 = 127. A single pixel has no span to divide by and takes the
    // first colour.
    const int32_t t = len > 1 ? pos * 255 / (len - 1) : 0;
    if(t <= f0) return c0;
    // Stops at the same or reversed positions make a hard step after f0; testing this here also
    // keeps f1 - f0 above zero for the division.
    if(t >= f1 || f1 <= f0) return c1;
    const auto mix = static_cast<uint8_t>((t - f0) * 255 / (f1 - f0));
    return lv_color_mix(c1, c0, mix);
}

namespace {

/* The colours of a horizontal gradient across the visible columns, worked out once per draw.
 * Taken before anything is painted, so a refused block leaves the whole rectangle undrawn. */
using HorGradient = Scratch<lv_color_t>;

bool plain_background(const lv_draw_rect_dsc_t * dsc)
{
    return dsc->bg_grad.dir == LV_GRAD_DIR_NONE || dsc->bg_grad.stops_count < 2;
}

/* Whether each layer around the background paints anything: its drawing and the quick path for
 * a lone block must agree on that. */
bool shows_border(const lv_draw_rect_dsc_t * dsc)
{
    return dsc->border_opa > LV_OPA_MIN && dsc->border_width > 0 && dsc->border_side != LV_BORDER_SIDE_NONE;
}
bool shows_outline(const lv_draw_rect_dsc_t * dsc)
{
    return dsc->outline_opa > LV_OPA_MIN && dsc->outline_width > 0;
}
bool shows_shadow(const lv_draw_rect_dsc_t * dsc)
{
    return dsc->shadow_opa > LV_OPA_MIN &&
           (dsc->shadow_width != 0 || dsc->shadow_spread > 0 || dsc->shadow_ofs_x != 0 || dsc->shadow_ofs_y != 0);
}
bool shows_bg_img(const lv_draw_rect_dsc_t * dsc)
{
    return dsc->bg_img_src != nullptr && dsc->bg_img_opa > LV_OPA_MIN;
}

/* False only when the gradient needs its colours and cannot have the memory. */
bool prepare_hor_gradient(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords, HorGradient & g)
{
    if(dsc->bg_opa <= LV_OPA_MIN || plain_background(dsc) || dsc->bg_grad.dir != LV_GRAD_DIR_HOR) return true;
    // With masks present draw_background hands over to draw_background_masked, which works out its
    // own colours, so no memory is needed.
    if(lv_draw_mask_is_any(coords)) return true;
    lv_area_t a;
    if(!clip_to(t, *coords, a)) return true;
    const int32_t w = lv_area_get_width(coords);
    const auto n = static_cast<uint32_t>(a.x2 - a.x1 + 1);
    lv_color_t * const colors = g.take(n);
    if(colors == nullptr) return false;
    // Entry 0 belongs to the first visible column, not to coords->x1, so draw_background has to
    // clip the same rectangle against the same target to read the right colours.
    for(int32_t x = a.x1; x <= a.x2; x++) colors[x - a.x1] = gradient_color(dsc->bg_grad, x - coords->x1, w);
    return true;
}

void draw_background(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords,
                     const HorGradient & grad)
{
    if(dsc->bg_opa <= LV_OPA_MIN) return;
    if(lv_draw_mask_is_any(coords)) {
        draw_background_masked(t, dsc, coords);
        return;
    }
    const RoundRect rr(coords->x1, coords->y1, coords->x2, coords->y2, dsc->radius);
    const lv_grad_dir_t dir = dsc->bg_grad.dir;
    if(plain_background(dsc)) {
        fill_round_rect(t, rr, dsc->bg_color, dsc->bg_opa);
        return;
    }
    lv_area_t a;
    if(!clip_to(t, *coords, a)) return;
    const int32_t h = lv_area_get_height(coords);
    const lv_color_t * hor = grad.get();
    if(dir != LV_GRAD_DIR_VER && hor == nullptr) return;
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const Row row = t.screen_row(y);
        int32_t lo, hi;
        rr.full_span(y, lo, hi);
        if(dir == LV_GRAD_DIR_VER) {
            const lv_color_t c = gradient_color(dsc->bg_grad, y - coords->y1, h);
            for(int32_t x = a.x1; x <= a.x2; x++) {
                if(x >= lo && x <= hi) {
                    // The solid run can reach past the clip on the right. Setting x to its last
                    // visible pixel lets the loop step on to the first one after it.
                    const int32_t end = std::min<int32_t>(hi, a.x2);
                    fill_span(row + x, end - x + 1, c, dsc->bg_opa);
                    x = end;
                    continue;
                }
                blend_cov(row[x], c, rr.coverage(x, y), dsc->bg_opa);
            }
        }
        else {
            for(int32_t x = a.x1; x <= a.x2; x++) {
                const uint8_t cov = (x >= lo && x <= hi) ? 255 : rr.coverage(x, y);
                blend_cov(row[x], hor[x - a.x1], cov, dsc->bg_opa);
            }
        }
    }
}

/* A ring between two rounded rectangles: outer minus inner. */
void fill_ring(const Target & t, const RoundRect & outer, const RoundRect & inner, lv_color_t color, lv_opa_t opa)
{
    lv_area_t a;
    const lv_area_t box = {static_cast<lv_coord_t>(outer.x1), static_cast<lv_coord_t>(outer.y1),
                           static_cast<lv_coord_t>(outer.x2), static_cast<lv_coord_t>(outer.y2)};
    if(!clip_to(t, box, a)) return;
    /* Where neither shape's corners reach, the ring is its two side stripes: blocks of rows. */
    const int32_t band_y1 = std::max({a.y1, outer.y1 + outer.r, inner.y1 + inner.r});
    const int32_t band_y2 = std::min({a.y2, outer.y2 - outer.r, inner.y2 - inner.r});
    if(band_y1 <= band_y2) {
        auto stripe = [&](int32_t x1, int32_t x2) {
            x1 = std::max(x1, a.x1);
            x2 = std::min(x2, a.x2);
            if(x1 > x2) return;
            if(opa >= LV_OPA_MAX) fill_block(t, x1, band_y1, x2, band_y2, color, opa);
            else {
                for(int32_t y = band_y1; y <= band_y2; y++) fill_span(t.screen_row(y) + x1, x2 - x1 + 1, color, opa);
            }
        };
        stripe(outer.x1, std::min(outer.x2, inner.x1 - 1));
        stripe(std::max(outer.x1, inner.x2 + 1), outer.x2);
    }
    for(int32_t y = a.y1; y <= a.y2; y++) {
        if(y == band_y1 && band_y1 <= band_y2) {
            y = band_y2;
            continue;
        }
        const Row row = t.screen_row(y);
        int32_t olo, ohi, ilo, ihi;
        outer.full_span(y, olo, ohi);
        inner.full_span(y, ilo, ihi);
        /* Where the inner shape has no pixel at all, full outer coverage is a solid run. */
        const bool inner_row = y >= inner.y1 && y <= inner.y2;
        for(int32_t x = a.x1; x <= a.x2; x++) {
            if(x >= ilo && x <= ihi) {
                x = ihi; /* hole */
                continue;
            }
            if(x >= olo && x <= ohi && (!inner_row || x < inner.x1 || x > inner.x2)) {
                int32_t end = std::min<int32_t>(ohi, a.x2);
                if(inner_row && x < inner.x1) end = std::min<int32_t>(end, inner.x1 - 1);
                fill_span(row + x, end - x + 1, color, opa);
                x = end;
                continue;
            }
            const uint8_t oc = (x >= olo && x <= ohi) ? 255 : outer.coverage(x, y);
            if(oc == 0) continue;
            const uint8_t ic = inner.coverage(x, y);
            const uint8_t c = ic == 0 ? oc : div255(static_cast<uint32_t>(oc) * (255u - ic));
            blend_cov(row[x], color, c, opa);
        }
    }
}

void draw_border(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    if(!shows_border(dsc)) return;
    const RoundRect outer(coords->x1, coords->y1, coords->x2, coords->y2, dsc->radius);
    const int32_t bw = dsc->border_width;
    /* A side without border pushes the inner edge out past the outer one. */
    const int32_t away = bw + outer.r + 1;
    const int32_t ix1 = coords->x1 + ((dsc->border_side & LV_BORDER_SIDE_LEFT) ? bw : -away);
    const int32_t ix2 = coords->x2 - ((dsc->border_side & LV_BORDER_SIDE_RIGHT) ? bw : -away);
    const int32_t iy1 = coords->y1 + ((dsc->border_side & LV_BORDER_SIDE_TOP) ? bw : -away);
    const int32_t iy2 = coords->y2 - ((dsc->border_side & LV_BORDER_SIDE_BOTTOM) ? bw : -away);
    if(ix1 > ix2 || iy1 > iy2) {
        fill_round_rect(t, outer, dsc->border_color, dsc->border_opa);
        return;
    }
    const RoundRect inner(ix1, iy1, ix2, iy2, std::max<int32_t>(0, outer.r - bw));
    fill_ring(t, outer, inner, dsc->border_color, dsc->border_opa);
}

void draw_outline(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    if(!shows_outline(dsc)) return;
    const int32_t pad = dsc->outline_pad;
    const int32_t ow = dsc->outline_width;
    const int32_t w = lv_area_get_width(coords);
    const int32_t h = lv_area_get_height(coords);
    const int32_t r_obj = std::min<int32_t>(dsc->radius, std::min(w, h) / 2);
    const int32_t r_in = r_obj;
    const RoundRect inner(coords->x1 - pad, coords->y1 - pad, coords->x2 + pad, coords->y2 + pad, r_in);
    const RoundRect outer(inner.x1 - ow, inner.y1 - ow, inner.x2 + ow, inner.y2 + ow, inner.r + ow);
    fill_ring(t, outer, inner, dsc->outline_color, dsc->outline_opa);
}

/* Everything a shadow's coverage depends on, colour and opacity aside. */
struct ShadowShape {
    lv_area_t coords;
    lv_coord_t radius, width, spread, ofs_x, ofs_y;
    bool operator==(const ShadowShape & o) const
    {
        return _lv_area_is_equal(&coords, &o.coords) && radius == o.radius && width == o.width && spread == o.spread &&
               ofs_x == o.ofs_x && ofs_y == o.ofs_y;
    }
};

/* A shadow's geometry: the faded rounded rectangle and the object it shows around. */
struct ShadowGeometry {
    float sw, hw, hh, cx, cy, r;
    lv_area_t box; /* every pixel it may reach */
    RoundRect object;
};

/* False when the shadow has no area. */
bool shadow_geometry(const ShadowShape & sh, ShadowGeometry & g)
{
    /* The fade spans one pixel less than the shadow width: a width of 1 or 2 leaves a crisp
     * offset copy of the object, and wider ones fade over width - 1 pixels centred on the
     * offset edge, as shadows have always been drawn for this API. */
    const lv_area_t * coords = &sh.coords;
    g.sw = static_cast<float>(std::max<lv_coord_t>(sh.width - 1, 1));
    const float x1 = static_cast<float>(coords->x1 + sh.ofs_x - sh.spread);
    const float y1 = static_cast<float>(coords->y1 + sh.ofs_y - sh.spread);
    const float x2 = static_cast<float>(coords->x2 + 1 + sh.ofs_x + sh.spread);
    const float y2 = static_cast<float>(coords->y2 + 1 + sh.ofs_y + sh.spread);
    if(x2 <= x1 || y2 <= y1) return false;
    g.hw = (x2 - x1) / 2;
    g.hh = (y2 - y1) / 2;
    g.cx = x1 + g.hw;
    g.cy = y1 + g.hh;
    const int32_t w = lv_area_get_width(coords);
    const int32_t h = lv_area_get_height(coords);
    g.r = std::min(static_cast<float>(std::min<int32_t>(sh.radius, std::min(w, h) / 2) + sh.spread),
                   std::min(g.hw, g.hh));
    const int32_t reach = static_cast<int32_t>(g.sw / 2) + 2;
    g.box = {static_cast<lv_coord_t>(x1 - reach), static_cast<lv_coord_t>(y1 - reach),
             static_cast<lv_coord_t>(x2 + reach), static_cast<lv_coord_t>(y2 + reach)};
    /* The shadow shows only around the object, never through it. */
    g.object = RoundRect(coords->x1, coords->y1, coords->x2, coords->y2, sh.radius);
    return true;
}

/* Calls put(x, y, cov) for each pixel of the shadow inside a with a coverage above 0. */
template <typename Put> void shadow_coverage(const ShadowGeometry & g, const lv_area_t & a, Put && put)
{
    const float sw = g.sw, hw = g.hw, hh = g.hh, cx = g.cx, cy = g.cy, r = g.r;
    const RoundRect & object = g.object;
    for(int32_t y = a.y1; y <= a.y2; y++) {
        int32_t olo, ohi;
        object.full_span(y, olo, ohi);
        const float py = static_cast<float>(y) + 0.5f;
        /* Between the corners the distance to the edge depends on the row alone: where qx is at
         * most min(qy, 0), round_rect_distance reads neither it nor x. Those columns are found
         * with that very comparison and share one value, worked out at the first of them. */
        const float qy = std::fabs(py - cy) - (hh - r);
        const float m = std::min(qy, 0.0f);
        auto in_band = [&](int32_t x) { return std::fabs(static_cast<float>(x) + 0.5f - cx) - (hw - r) <= m; };
        /* estimated, then narrowed until its ends pass the test: the columns between them do too */
        const float half = (hw - r) + m;
        auto band_lo = static_cast<int32_t>(std::max(std::ceil(cx - half - 0.5f), static_cast<float>(a.x1)));
        auto band_hi = static_cast<int32_t>(std::min(std::floor(cx + half - 0.5f), static_cast<float>(a.x2)));
        for(int k = 0; k < 3 && band_lo <= band_hi && !in_band(band_lo); k++) band_lo++;
        for(int k = 0; k < 3 && band_lo <= band_hi && !in_band(band_hi); k++) band_hi--;
        if(band_lo <= band_hi && (!in_band(band_lo) || !in_band(band_hi))) band_hi = band_lo - 1;
        bool band_known = false;
        uint32_t band_cov = 0;
        const bool object_row = y >= object.y1 && y <= object.y2;
        for(int32_t x = a.x1; x <= a.x2; x++) {
            if(x >= olo && x <= ohi) {
                x = ohi;
                continue;
            }
            const bool banded = x >= band_lo && x <= band_hi;
            uint32_t cov = band_cov;
            if(!banded || !band_known) {
                const float d = round_rect_distance(static_cast<float>(x) + 0.5f, py, cx, cy, hw, hh, r);
                float s = 0.5f - d / sw;
                if(s <= 0.0f) s = 0.0f;
                if(s > 1.0f) s = 1.0f;
                s = s * s * (3.0f - 2.0f * s); /* soft both ways, like a blur */
                cov = static_cast<uint32_t>(s * 255.0f + 0.5f);
                if(banded) {
                    band_cov = cov;
                    band_known = true;
                }
            }
            if(cov == 0) continue;
            const uint8_t oc = object_row ? object.coverage(x, y) : 0;
            if(oc) cov = div255(cov * (255u - oc));
            if(cov) put(x, y, cov);
        }
    }
}

/* Buttons and cards redraw the same shadows every frame, and their per-pixel fade is most of
 * what a rounded, shadowed widget costs. */
using ShadowMasks = KeptMasks<ShadowShape, 32, 1u << 20>;

ShadowMasks & shadow_masks()
{
    static ShadowMasks masks;
    return masks;
}

void draw_shadow(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    if(!shows_shadow(dsc)) return;
    const ShadowShape shape{*coords,           dsc->radius,      dsc->shadow_width, dsc->shadow_spread,
                            dsc->shadow_ofs_x, dsc->shadow_ofs_y};
    ShadowGeometry g;
    lv_area_t a;
    if(!shadow_geometry(shape, g) || !clip_to(t, g.box, a)) return;
    auto blend = [&](int32_t x, int32_t y, uint32_t cov) {
        blend_px(*t.at(x, y), dsc->shadow_color, div255(cov * dsc->shadow_opa));
    };
    const uint8_t * cov =
        shadow_masks().get(shape, g.box, [&](const lv_area_t & whole, auto && put) { shadow_coverage(g, whole, put); });
    if(cov == nullptr) shadow_coverage(g, a, blend);
    else
        for_each_covered(t, cov, g.box, a, [&](lv_color_t & d, uint32_t c) {
            blend_px(d, dsc->shadow_color, div255(c * dsc->shadow_opa));
        });
}

void draw_bg_img(lv_draw_ctx_t * ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    if(!shows_bg_img(dsc)) return;
    const lv_img_src_t type = lv_img_src_get_type(dsc->bg_img_src);
    if(type == LV_IMG_SRC_SYMBOL) {
        lv_draw_label_dsc_t label;
        lv_draw_label_dsc_init(&label);
        label.font = static_cast<const lv_font_t *>(dsc->bg_img_symbol_font);
        label.color = dsc->bg_img_recolor;
        label.opa = dsc->bg_img_opa;
        lv_point_t size;
        lv_txt_get_size(&size, static_cast<const char *>(dsc->bg_img_src), label.font, 0, 0, LV_COORD_MAX,
                        LV_TEXT_FLAG_NONE);
        lv_area_t a;
        a.x1 = static_cast<lv_coord_t>(coords->x1 + lv_area_get_width(coords) / 2 - size.x / 2);
        a.x2 = static_cast<lv_coord_t>(a.x1 + size.x - 1);
        a.y1 = static_cast<lv_coord_t>(coords->y1 + lv_area_get_height(coords) / 2 - size.y / 2);
        a.y2 = static_cast<lv_coord_t>(a.y1 + size.y - 1);
        lv_draw_label(ctx, &label, &a, static_cast<const char *>(dsc->bg_img_src), nullptr);
        return;
    }
    if(type != LV_IMG_SRC_VARIABLE) return;
    const auto * img = static_cast<const lv_img_dsc_t *>(dsc->bg_img_src);
    const int32_t iw = img->header.w;
    const int32_t ih = img->header.h;
    if(iw == 0 || ih == 0) return;
    lv_draw_img_dsc_t idsc;
    lv_draw_img_dsc_init(&idsc);
    idsc.opa = dsc->bg_img_opa;
    idsc.recolor = dsc->bg_img_recolor;
    idsc.recolor_opa = dsc->bg_img_recolor_opa;

    lv_area_t clip;
    if(!_lv_area_intersect(&clip, coords, ctx->clip_area)) return;
    lv_draw_clip_scope clip_scope(ctx, &clip);
    if(dsc->bg_img_tiled) {
        for(int32_t y = coords->y1; y <= coords->y2; y += ih) {
            for(int32_t x = coords->x1; x <= coords->x2; x += iw) {
                const lv_area_t a = {static_cast<lv_coord_t>(x), static_cast<lv_coord_t>(y),
                                     static_cast<lv_coord_t>(x + iw - 1), static_cast<lv_coord_t>(y + ih - 1)};
                lv_draw_img(ctx, &idsc, &a, img);
            }
        }
    }
    else {
        lv_area_t a;
        a.x1 = static_cast<lv_coord_t>(coords->x1 + lv_area_get_width(coords) / 2 - iw / 2);
        a.y1 = static_cast<lv_coord_t>(coords->y1 + lv_area_get_height(coords) / 2 - ih / 2);
        a.x2 = static_cast<lv_coord_t>(a.x1 + iw - 1);
        a.y2 = static_cast<lv_coord_t>(a.y1 + ih - 1);
        lv_draw_img(ctx, &idsc, &a, img);
    }
}

/* A square, single-coloured block with nothing around it: a chart draws hundreds of them (one per
 * pixel column), and the whole rectangle pipeline would cost far more than their few pixels. */
bool square_fill_only(const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    const bool square = dsc->radius <= 0 || lv_area_get_width(coords) < 2 || lv_area_get_height(coords) < 2;
    return square && dsc->bg_opa > LV_OPA_MIN && plain_background(dsc) && !shows_shadow(dsc) && !shows_border(dsc) &&
           !shows_outline(dsc) && !shows_bg_img(dsc) && !lv_draw_mask_is_any(coords);
}

} // namespace

extern "C" {

void lv_sw_draw_bg(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    Target t;
    if(!target_of(draw_ctx, t)) return;
    HorGradient grad;
    if(!prepare_hor_gradient(t, dsc, coords, grad)) return;
    draw_background(t, dsc, coords, grad);
}

void lv_sw_draw_rect(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    Target t;
    if(!target_of(draw_ctx, t)) return;
    if(square_fill_only(dsc, coords)) {
        lv_area_t a;
        if(clip_to(t, *coords, a)) fill_block(t, a.x1, a.y1, a.x2, a.y2, dsc->bg_color, dsc->bg_opa);
        return;
    }
    HorGradient grad;
    if(!prepare_hor_gradient(t, dsc, coords, grad)) return;
    draw_shadow(t, dsc, coords);
    draw_background(t, dsc, coords, grad);
    draw_bg_img(draw_ctx, dsc, coords);
    draw_border(t, dsc, coords);
    draw_outline(t, dsc, coords);
}
}
