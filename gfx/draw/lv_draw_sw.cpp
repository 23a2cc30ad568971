#include "lv_draw_sw.h"
#include "lv_draw_sw_raster.h"
#include "lv_draw_sw_internal.h"

#include <pixman.h>

#include <cstring>

namespace lv_sw {

// Returns false when the context lacks a buffer or an area, or when the clip misses the buffer; t
// is then not to be used. The stride is in pixels and assumes rows packed to the width of
// buf_area.
bool target_of(const lv_draw_ctx_t * ctx, Target & t)
{
    if(ctx == nullptr || ctx->buf == nullptr || ctx->buf_area == nullptr || ctx->clip_area == nullptr) return false;
    t.buf = static_cast<lv_color_t *>(ctx->buf);
    t.buf_area = *ctx->buf_area;
    t.stride = lv_area_get_width(ctx->buf_area);
    return _lv_area_intersect(&t.clip, ctx->clip_area, ctx->buf_area);
}

namespace {
typedef uint32_t Quad __attribute__((vector_size(16)));
typedef uint32_t Oct __attribute__((vector_size(32)));

/* Four (eight) pixels at p, wherever p is. */
inline void put_quad(uint32_t * p, const Quad & q)
{
    std::memcpy(p, &q, sizeof q);
}
inline void put_oct(uint32_t * p, const Oct & q)
{
    std::memcpy(p, &q, sizeof q);
}

/* n pixels (n >= 4) set to v. Short runs (borders, grid lines, the rows of a corner) end with one
 * store that overlaps the last one. */
inline void fill_row(uint32_t * dst, int32_t n, uint32_t v)
{
    const Quad q = {v, v, v, v};
    if(n < 8) {
        put_quad(dst, q);
        put_quad(dst + n - 4, q);
        return;
    }
    const Oct o = {v, v, v, v, v, v, v, v};
    uint32_t * p = dst;
    uint32_t * const end = dst + n;
    for(; end - p >= 64; p += 64) {
        put_oct(p, o), put_oct(p + 8, o), put_oct(p + 16, o), put_oct(p + 24, o);
        put_oct(p + 32, o), put_oct(p + 40, o), put_oct(p + 48, o), put_oct(p + 56, o);
    }
    /* what is left, under 64, in at most three steps */
    const int32_t left = static_cast<int32_t>(end - p);
    if(left & 32) put_oct(p, o), put_oct(p + 8, o), put_oct(p + 16, o), put_oct(p + 24, o), p += 32;
    if(left & 16) put_oct(p, o), put_oct(p + 8, o), p += 16;
    if(left & 8) put_oct(p, o), p += 8;
    if(p != end) put_oct(end - 8, o);
}

} // namespace

/* Backgrounds are most of what is drawn: sixty-four pixels a step in wide stores is a quarter
 * fewer instructions than pixman_fill's loop. On x86-64 a second copy is built for processors
 * with 32-byte stores and picked when the program is loaded; elsewhere the eight-pixel vectors
 * are pairs of 16-byte stores. A block's rows are filled in one call. */
#if defined(__x86_64__) && !defined(__clang__)
#define LV_SW_WIDE_STORES __attribute__((target_clones("avx2", "default")))
#else
#define LV_SW_WIDE_STORES
#endif

LV_SW_WIDE_STORES void fill_px(uint32_t * dst, int32_t n, uint32_t v)
{
    if(n < 4) {
        for(int32_t i = 0; i < n; i++) dst[i] = v;
        return;
    }
    fill_row(dst, n, v);
}

LV_SW_WIDE_STORES void fill_px_rows(uint32_t * dst, int32_t stride, int32_t w, int32_t h, uint32_t v)
{
    if(w < 4) {
        for(int32_t y = 0; y < h; y++, dst += stride) {
            for(int32_t i = 0; i < w; i++) dst[i] = v;
        }
        return;
    }
    for(int32_t y = 0; y < h; y++, dst += stride) fill_row(dst, w, v);
}

#undef LV_SW_WIDE_STORES

void fill_span(lv_color_t * dst, int32_t n, lv_color_t c, lv_opa_t opa)
{
    if(n <= 0 || opa <= LV_OPA_MIN) return;
    if(opa >= LV_OPA_MAX) {
        fill_px(reinterpret_cast<uint32_t *>(dst), n, c.full | 0xFF000000u);
        return;
    }
    /* Premultiply once: each pixel is then one multiply and add per channel. */
    const uint32_t na = 255u - opa;
    const uint32_t rb = (c.full & 0x00FF00FFu) * opa;
    const uint32_t g = c.ch.green * static_cast<uint32_t>(opa);
    auto * p = reinterpret_cast<uint32_t *>(dst);
    for(int32_t i = 0; i < n; i++) {
        const uint32_t d = p[i];
        p[i] = mix_over(rb, g, d, na);
    }
}

// mask holds one coverage byte for each pixel of dst. At full opacity the byte itself serves as
// the opacity; otherwise the two are multiplied, so 128 under opacity 128 gives 64.
void fill_span_mask(lv_color_t * dst, int32_t n, lv_color_t c, lv_opa_t opa, const uint8_t * mask)
{
    if(opa <= LV_OPA_MIN) return;
    if(opa >= LV_OPA_MAX) {
        for(int32_t i = 0; i < n; i++) blend_px(dst[i], c, mask[i]);
        return;
    }
    for(int32_t i = 0; i < n; i++) {
        if(mask[i] != 0) blend_px(dst[i], c, div255(static_cast<uint32_t>(mask[i]) * opa));
    }
}

void fill_block(const Target & t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, lv_color_t color, lv_opa_t opa)
{
    const int32_t dx = x1 - t.buf_area.x1;
    const int32_t dy = y1 - t.buf_area.y1;
    const int32_t w = x2 - x1 + 1;
    const int32_t h = y2 - y1 + 1;
    if(opa >= LV_OPA_MAX) {
        const uint32_t v = color.full | 0xFF000000u;
        auto * p = reinterpret_cast<uint32_t *>(t.at(x1, y1));
        /* vertical lines and grid ticks: a pixel or two a row, no call per row */
        if(w <= 2) {
            for(int32_t y = y1; y <= y2; y++, p += t.stride) {
                p[0] = v;
                p[w - 1] = v;
            }
            return;
        }
        fill_px_rows(p, t.stride, w, h, v);
        return;
    }
    /* Translucent: pixman blends a solid colour several times faster than the per-pixel loop. */
    const auto premul = [opa](uint8_t c) { return static_cast<uint16_t>(c * 257u * opa / 255u); };
    const pixman_color_t c = {premul(color.ch.red), premul(color.ch.green), premul(color.ch.blue),
                              static_cast<uint16_t>(opa * 257u)};
    pixman_image_t * src = pixman_image_create_solid_fill(&c);
    /* The screen is opaque, so read as premultiplied it stays the same and its alpha stays 0xFF. */
    pixman_image_t * dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, lv_area_get_width(&t.buf_area), lv_area_get_height(&t.buf_area),
                                 reinterpret_cast<uint32_t *>(t.buf), t.stride * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, dx, dy, w, h);
    pixman_image_unref(dst);
    pixman_image_unref(src);
}

void fill_round_rect(const Target & t, const RoundRect & rr, lv_color_t color, lv_opa_t opa)
{
    if(rr.empty()) return;
    lv_area_t a;
    const lv_area_t box = {static_cast<lv_coord_t>(rr.x1), static_cast<lv_coord_t>(rr.y1),
                           static_cast<lv_coord_t>(rr.x2), static_cast<lv_coord_t>(rr.y2)};
    if(!clip_to(t, box, a)) return;
    /* The rows between the corners are one block: pixman fills or blends it fastest. */
    const int32_t band_y1 = std::max<int32_t>(a.y1, rr.y1 + rr.r);
    const int32_t band_y2 = std::min<int32_t>(a.y2, rr.y2 - rr.r);
    const bool solid_band = band_y1 <= band_y2 && opa > LV_OPA_MIN;
    if(solid_band) fill_block(t, a.x1, band_y1, a.x2, band_y2, color, opa);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        if(solid_band && y == band_y1) {
            y = band_y2;
            continue;
        }
        const Row row = t.screen_row(y);
        int32_t span_lo, span_hi;
        rr.full_span(y, span_lo, span_hi);
        int32_t lo = std::max<int32_t>(span_lo, a.x1);
        int32_t hi = std::min<int32_t>(span_hi, a.x2);
        if(lo > hi) {
            lo = a.x2 + 1;
            hi = a.x2;
        }
        /* The corner pixels of one row, straight from the radius's table where there is one: the
         * same values rr.coverage gives, without its per-pixel tests of the row. */
        const int32_t j = y - rr.y1 < rr.r ? y - rr.y1 : rr.y2 - y < rr.r ? rr.y2 - y : -1;
        const uint8_t * column = rr.corner != nullptr && j >= 0 ? rr.corner + j : nullptr;
        auto put = [&](int32_t x, uint8_t c) { blend_cov(row[x], color, c, opa); };
        const int32_t right_from = std::max<int32_t>(hi + 1, a.x1);
        if(column != nullptr) {
            /* The row's empty pixels at either end (its lead) are passed over: within lead of x1
             * or of x2 the formula below reads an empty entry. */
            const int32_t lead = rr.corner[rr.r * rr.r + j];
            const int32_t from = std::max<int32_t>(a.x1, rr.x1 + lead);
            const int32_t to = std::min<int32_t>(a.x2, rr.x2 - lead);
            if(span_lo > span_hi) {
                /* no full pixel (a pill's end row): a pixel may be of either corner */
                for(int32_t x = from; x <= to; x++) {
                    const int32_t i = x - rr.x1 < rr.r ? x - rr.x1 : rr.x2 - x < rr.r ? rr.x2 - x : -1;
                    put(x, i < 0 ? 255 : column[i * rr.r]);
                }
                continue;
            }
            /* The full span reaches at least from x1 + r to x2 - r, and the box is at least 2r
             * wide: a pixel left of it is within r of x1, one right of it within r of x2. */
            for(int32_t x = from; x <= std::min<int32_t>(span_lo - 1, to); x++) put(x, column[(x - rr.x1) * rr.r]);
            if(lo <= hi) {
                if(opa >= LV_OPA_MAX)
                    fill_px(reinterpret_cast<uint32_t *>(row + lo), hi - lo + 1, color.full | 0xFF000000u);
                else fill_span(row + lo, hi - lo + 1, color, opa);
            }
            for(int32_t x = std::max<int32_t>(span_hi + 1, from); x <= to; x++) put(x, column[(rr.x2 - x) * rr.r]);
            continue;
        }
        for(int32_t x = a.x1; x < lo; x++) put(x, rr.coverage(x, y));
        if(lo <= hi) fill_span(row + lo, hi - lo + 1, color, opa);
        for(int32_t x = right_from; x <= a.x2; x++) put(x, rr.coverage(x, y));
    }
}

} // namespace lv_sw

extern "C" {

// Blends src_buf, or the plain colour when there is none, over the buffer, with an optional mask.
void lv_draw_sw_blend_basic(lv_draw_ctx_t * draw_ctx, const lv_draw_sw_blend_dsc_t * dsc)
{
    lv_sw::Target t;
    if(dsc == nullptr || dsc->blend_area == nullptr || !lv_sw::target_of(draw_ctx, t)) return;
    if(dsc->opa <= LV_OPA_MIN || dsc->mask_res == LV_DRAW_MASK_RES_TRANSP) return;
    lv_area_t a;
    if(!lv_sw::clip_to(t, *dsc->blend_area, a)) return;
    const bool has_mask = dsc->mask_buf != nullptr && dsc->mask_area != nullptr;
    // Pixels outside the mask's area are not drawn at all, so the area shrinks to the overlap.
    if(has_mask && !_lv_area_intersect(&a, &a, dsc->mask_area)) return;
    // Strides come from the full areas, not from the clipped one, as the buffers keep their whole
    // rows even when only part is drawn.
    const int32_t src_stride = lv_area_get_width(dsc->blend_area);
    const int32_t mask_stride = has_mask ? lv_area_get_width(dsc->mask_area) : 0;
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const lv_sw::Row row = t.screen_row(y);
        /* Source and mask rows start at their own areas' left edges. */
        const lv_color_t * src = dsc->src_buf != nullptr
                                     ? dsc->src_buf + static_cast<ptrdiff_t>(y - dsc->blend_area->y1) * src_stride
                                     : nullptr;
        const lv_opa_t * mask =
            has_mask ? dsc->mask_buf + static_cast<ptrdiff_t>(y - dsc->mask_area->y1) * mask_stride : nullptr;
        for(int32_t x = a.x1; x <= a.x2; x++) {
            uint32_t opa = dsc->opa;
            // Opacity 200 under mask value 128 blends with 100.
            if(mask) opa = lv_sw::div255(opa * mask[x - dsc->mask_area->x1]);
            lv_sw::blend_px(row[x], src ? src[x - dsc->blend_area->x1] : dsc->color, opa);
        }
    }
}

// The cast requires draw_ctx to be the start of an lv_draw_sw_ctx_t. With no blend function set,
// as after deinit, nothing is drawn.
void lv_draw_sw_blend(lv_draw_ctx_t * draw_ctx, const lv_draw_sw_blend_dsc_t * dsc)
{
    auto * sw = reinterpret_cast<lv_draw_sw_ctx_t *>(draw_ctx);
    if(sw->blend != nullptr) sw->blend(draw_ctx, dsc);
}

// draw_ctx must have room for a whole lv_draw_sw_ctx_t. Everything is cleared first, so buffer and
// clip have to be set after this call; until then target_of refuses the context.
void lv_draw_sw_init_ctx(struct _lv_disp_drv_t * drv, lv_draw_ctx_t * draw_ctx)
{
    LV_UNUSED(drv);
    auto * sw = reinterpret_cast<lv_draw_sw_ctx_t *>(draw_ctx);
    std::memset(sw, 0, sizeof(*sw));
    sw->base_draw.draw_rect = lv_sw_draw_rect;
    sw->base_draw.draw_bg = lv_sw_draw_bg;
    sw->base_draw.draw_letter = lv_sw_draw_letter;
    sw->base_draw.draw_img_decoded = lv_sw_draw_img_decoded;
    sw->base_draw.draw_line = lv_sw_draw_line;
    sw->base_draw.draw_arc = lv_sw_draw_arc;
    sw->base_draw.draw_polygon = lv_sw_draw_polygon;
    sw->base_draw.wait_for_finish = lv_sw_wait_for_finish;
    sw->base_draw.buffer_copy = lv_sw_buffer_copy;
    sw->blend = lv_draw_sw_blend_basic;
}

// Clears the context, function pointers included, but does not free it.
void lv_draw_sw_deinit_ctx(struct _lv_disp_drv_t * drv, lv_draw_ctx_t * draw_ctx)
{
    LV_UNUSED(drv);
    std::memset(draw_ctx, 0, sizeof(lv_draw_sw_ctx_t));
}

// Has nothing to wait for, as the fills and blends here are complete when they return.
void lv_sw_wait_for_finish(lv_draw_ctx_t * draw_ctx)
{
    LV_UNUSED(draw_ctx);
}

// Both areas are relative to their buffer's first pixel and strides are in pixels. The size comes
// from dest_area alone, so src_area must be at least as large.
void lv_sw_buffer_copy(lv_draw_ctx_t * draw_ctx, void * dest_buf, lv_coord_t dest_stride, const lv_area_t * dest_area,
                       void * src_buf, lv_coord_t src_stride, const lv_area_t * src_area)
{
    LV_UNUSED(draw_ctx);
    const int32_t w = lv_area_get_width(dest_area);
    const int32_t h = lv_area_get_height(dest_area);
    auto * dst =
        static_cast<lv_color_t *>(dest_buf) + static_cast<ptrdiff_t>(dest_area->y1) * dest_stride + dest_area->x1;
    auto * src = static_cast<lv_color_t *>(src_buf) + static_cast<ptrdiff_t>(src_area->y1) * src_stride + src_area->x1;
    // Copies row by row because the strides may differ; 4 is the bytes per pixel. Source and
    // destination rows must not overlap, as memcpy requires.
    for(int32_t y = 0; y < h; y++) std::memcpy(dst + y * dest_stride, src + y * src_stride, static_cast<size_t>(w) * 4);
}
}
