/* Images are composited with pixman: its SIMD paths blend and filter (bilinear, about the
 * pivot) faster than per-pixel loops, and its transformed sampling fades the edges smoothly. */
#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

#include <pixman.h>

#include <cmath>
#include <cstring>

#include "misc/lv_mem.h"

using namespace lv_sw;

namespace {

uint32_t premultiply(uint32_t px, uint32_t a)
{
    if(a == 255) return px | 0xFF000000u;
    if(a == 0) return 0;
    const uint32_t r = div255(((px >> 16) & 0xFF) * a);
    const uint32_t g = div255(((px >> 8) & 0xFF) * a);
    const uint32_t b = div255((px & 0xFF) * a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t recolored(uint32_t px, lv_color_t recolor, lv_opa_t opa)
{
    lv_color_t c;
    c.full = px;
    const lv_color_t m = lv_color_mix(recolor, c, opa);
    return (px & 0xFF000000u) | (m.full & 0x00FFFFFFu);
}

uint32_t alpha_at(const uint8_t * map, int32_t w, int32_t x, int32_t y, uint32_t bpp)
{
    const uint32_t row_bytes = (static_cast<uint32_t>(w) * bpp + 7) / 8;
    const uint32_t bit = static_cast<uint32_t>(x) * bpp;
    const uint32_t byte = map[static_cast<uint32_t>(y) * row_bytes + (bit >> 3)];
    const uint32_t v = (byte >> (8 - bpp - (bit & 7))) & ((1u << bpp) - 1);
    switch(bpp) {
        case 1:
            return v ? 255 : 0;
        case 2:
            return v * 85;
        case 4:
            return v * 17;
        default:
            return v;
    }
}

/* Pixels pixman can read: premultiplied a8r8g8b8, or x8r8g8b8 for opaque ones. */
struct SourcePixels {
    uint32_t * own = nullptr; /* converted pixels, from lv_mem_buf_get */
    const uint32_t * px = nullptr; /* first pixel of the part in use */
    int32_t stride = 0; /* in pixels */
    pixman_format_code_t format = PIXMAN_a8r8g8b8;

    SourcePixels() = default;
    SourcePixels(const SourcePixels &) = delete;
    SourcePixels & operator=(const SourcePixels &) = delete;
    ~SourcePixels()
    {
        if(own != nullptr) lv_mem_buf_release(own);
    }
};

/* The part x0, y0, pw x ph of a w-pixel-wide image, converted only where it must be; false for
 * a format that cannot be drawn or a conversion that cannot have its memory. */
bool prepare_source(SourcePixels & s, const lv_draw_img_dsc_t * dsc, const uint8_t * map, lv_img_cf_t cf, int32_t w,
                    int32_t x0, int32_t y0, int32_t pw, int32_t ph)
{
    const bool recolor = dsc->recolor_opa > LV_OPA_MIN;
    const auto * in = reinterpret_cast<const uint32_t *>(map);
    auto convert = [&](auto && pixel) {
        const size_t bytes = static_cast<size_t>(pw) * static_cast<size_t>(ph) * sizeof(uint32_t);
        if(bytes > UINT32_MAX) return false;
        s.own = static_cast<uint32_t *>(lv_mem_buf_get(static_cast<uint32_t>(bytes)));
        if(s.own == nullptr) return false;
        for(int32_t y = 0; y < ph; y++) {
            for(int32_t x = 0; x < pw; x++) s.own[static_cast<size_t>(y) * pw + x] = pixel(x0 + x, y0 + y);
        }
        s.px = s.own;
        s.stride = pw;
        return true;
    };
    auto source_px = [&](int32_t x, int32_t y) {
        const uint32_t p = in[static_cast<size_t>(y) * w + x];
        return recolor ? recolored(p, dsc->recolor, dsc->recolor_opa) : p;
    };
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR:
            s.format = PIXMAN_x8r8g8b8;
            if(!recolor) {
                s.px = in + static_cast<size_t>(y0) * w + x0;
                s.stride = w;
                return true;
            }
            return convert(source_px);
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
            return convert([&](int32_t x, int32_t y) {
                const uint32_t p = source_px(x, y);
                return premultiply(p, p >> 24);
            });
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED: {
            const uint32_t key = LV_COLOR_CHROMA_KEY.full & 0x00FFFFFFu;
            return convert([&](int32_t x, int32_t y) {
                const uint32_t raw = in[static_cast<size_t>(y) * w + x];
                return (raw & 0x00FFFFFFu) == key ? 0u : (source_px(x, y) | 0xFF000000u);
            });
        }
        case LV_IMG_CF_ALPHA_1BIT:
        case LV_IMG_CF_ALPHA_2BIT:
        case LV_IMG_CF_ALPHA_4BIT:
        case LV_IMG_CF_ALPHA_8BIT: {
            /* Alpha-only images are painted in the recolour. */
            const uint32_t bpp = lv_img_cf_get_px_size(cf);
            const uint32_t color = dsc->recolor.full & 0x00FFFFFFu;
            return convert([&](int32_t x, int32_t y) { return premultiply(color, alpha_at(map, w, x, y, bpp)); });
        }
        default:
            return false;
    }
}

} // namespace

extern "C" {

void lv_sw_draw_img_decoded(lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t * coords,
                            const uint8_t * map_p, lv_img_cf_t color_format)
{
    Target t;
    if(map_p == nullptr || !target_of(draw_ctx, t)) return;
    const int32_t w = lv_area_get_width(coords);
    const int32_t h = lv_area_get_height(coords);
    if(w <= 0 || h <= 0) return;

    const bool transformed = dsc->angle != 0 || dsc->zoom != LV_IMG_ZOOM_NONE;
    if(dsc->zoom == 0) return;
    lv_area_t drawn;
    _lv_img_buf_get_transformed_area(&drawn, static_cast<lv_coord_t>(w), static_cast<lv_coord_t>(h), dsc->angle,
                                     dsc->zoom, &dsc->pivot);
    lv_area_move(&drawn, coords->x1, coords->y1);
    lv_area_t a;
    if(!clip_to(t, drawn, a)) return;

    /* Untransformed, only the visible part is read; transformed, the filter may need any pixel. */
    const int32_t x0 = transformed ? 0 : a.x1 - coords->x1;
    const int32_t y0 = transformed ? 0 : a.y1 - coords->y1;
    const int32_t pw = transformed ? w : lv_area_get_width(&a);
    const int32_t ph = transformed ? h : lv_area_get_height(&a);
    SourcePixels s;
    if(!prepare_source(s, dsc, map_p, color_format, w, x0, y0, pw, ph)) return;

    pixman_image_t * src = pixman_image_create_bits(s.format, pw, ph, const_cast<uint32_t *>(s.px), s.stride * 4);
    /* The screen is opaque, so as a8r8g8b8 it reads the same premultiplied or not, and pixman
     * keeps its alpha byte at 0xFF. */
    pixman_image_t * dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, lv_area_get_width(&t.buf_area), lv_area_get_height(&t.buf_area),
                                 reinterpret_cast<uint32_t *>(t.buf), t.stride * 4);
    pixman_image_t * mask = nullptr;
    if(dsc->opa < LV_OPA_MAX) {
        const pixman_color_t m = {0, 0, 0, static_cast<uint16_t>(dsc->opa * 257)};
        mask = pixman_image_create_solid_fill(&m);
    }

    int32_t src_x = 0;
    int32_t src_y = 0;
    if(transformed) {
        /* Maps screen coordinates to image coordinates: undo the zoom and the rotation about
         * the pivot. Pixel centres map to pixel centres (pixman samples pixel x at x + 0.5), so
         * the pivot pixel's centre stays in place and a magnified hard edge gets one blended
         * pixel, not two half-pixel-shifted ones. */
        const double z = dsc->zoom / 256.0;
        const double rad = dsc->angle * M_PI / 1800.0;
        const double c = std::cos(rad) / z;
        const double sn = std::sin(rad) / z;
        const double px = dsc->pivot.x + 0.5;
        const double py = dsc->pivot.y + 0.5;
        const double tx = coords->x1 + px;
        const double ty = coords->y1 + py;
        pixman_f_transform_t f;
        f.m[0][0] = c;
        f.m[0][1] = sn;
        f.m[0][2] = px - c * tx - sn * ty;
        f.m[1][0] = -sn;
        f.m[1][1] = c;
        f.m[1][2] = py + sn * tx - c * ty;
        f.m[2][0] = 0;
        f.m[2][1] = 0;
        f.m[2][2] = 1;
        pixman_transform_t fixed;
        pixman_transform_from_pixman_f_transform(&fixed, &f);
        pixman_image_set_transform(src, &fixed);
        pixman_image_set_filter(src, dsc->antialias ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
        src_x = a.x1;
        src_y = a.y1;
    }

    const bool opaque = s.format == PIXMAN_x8r8g8b8 && mask == nullptr;
    if(transformed && dsc->angle == 0) {
        /* Only zoomed, the image covers the pixels whose centres lie inside its scaled extent;
         * with the edge pixels padded the filter keeps those edges hard, and an opaque image
         * takes pixman's fast scaling path instead of the general blending one. */
        const double z = dsc->zoom / 256.0;
        auto first_covered = [](double edge) { return static_cast<lv_coord_t>(std::floor(edge - 0.5) + 1); };
        auto last_covered = [](double edge) { return static_cast<lv_coord_t>(std::ceil(edge - 0.5) - 1); };
        const double cx = coords->x1 + dsc->pivot.x + 0.5;
        const double cy = coords->y1 + dsc->pivot.y + 0.5;
        const lv_area_t exact = {
            first_covered(cx - (dsc->pivot.x + 0.5) * z), first_covered(cy - (dsc->pivot.y + 0.5) * z),
            last_covered(cx + (w - dsc->pivot.x - 0.5) * z), last_covered(cy + (h - dsc->pivot.y - 0.5) * z)};
        if(!_lv_area_intersect(&a, &a, &exact)) {
            if(mask != nullptr) pixman_image_unref(mask);
            pixman_image_unref(dst);
            pixman_image_unref(src);
            return;
        }
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
        src_x = a.x1;
        src_y = a.y1;
    }
    pixman_image_composite32(opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, mask, dst, src_x, src_y, 0, 0,
                             a.x1 - t.buf_area.x1, a.y1 - t.buf_area.y1, lv_area_get_width(&a), lv_area_get_height(&a));

    if(mask != nullptr) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
}
}
