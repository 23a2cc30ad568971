/* Images are composited with pixman: its SIMD paths blend and filter (bilinear, about the
 * pivot) faster than per-pixel loops, and its transformed sampling fades the edges smoothly.
 * Pictures that are neither zoomed nor turned but need converting for it (alpha, recolour) are
 * blended here instead, with its arithmetic, so that no copy is made. */
#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"
#include "lv_img_buf.h"
#include "lv_img_cache.h"

#include <pixman.h>

#include <link.h>

#include <algorithm>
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

/* pixman's x * a / 255 on two channels at once, with its rounding, so that pixels blended here
 * match those it blends to the bit. */
inline uint32_t mul_un8x2(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t mul_un8x4(uint32_t x, uint32_t a)
{
    return mul_un8x2(x & 0x00FF00FFu, a) | (mul_un8x2((x >> 8) & 0x00FF00FFu, a) << 8);
}

/* A premultiplied pixel over d, as pixman's OVER. No channel can carry: each of s's is at most
 * its alpha, and d's share is at most 255 - alpha. */
inline uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if(a == 255) return s;
    if(s == 0) return d;
    return s + mul_un8x4(d, 255 - a);
}

/* Walks n straight-alpha pixels in runs of eight. Photos and logos are mostly opaque or clear,
 * so a run that is wholly one or the other goes to opaque(i) or clear(i) at once, and only the
 * pixels of mixed runs to mixed(i) one by one. */
template <typename Opaque, typename Clear, typename Mixed>
void by_runs(const uint32_t * src, int32_t n, Opaque && opaque, Clear && clear, Mixed && mixed)
{
    constexpr int32_t run = 8;
    int32_t i = 0;
    for(; i + run <= n; i += run) {
        uint64_t q[run / 2]; /* the run as four pairs */
        std::memcpy(q, src + i, sizeof q);
        constexpr uint64_t alphas = 0xFF000000FF000000u;
        if((q[0] & q[1] & q[2] & q[3] & alphas) == alphas) opaque(i);
        else if(((q[0] | q[1] | q[2] | q[3]) & alphas) == 0) clear(i);
        else {
            for(int32_t k = i; k < i + run; k++) mixed(k);
        }
    }
    for(; i < n; i++) mixed(i);
}

/* n straight-alpha pixels premultiplied into out. */
void premultiply_row(uint32_t * out, const uint32_t * in, int32_t n)
{
    by_runs(
        in, n, [&](int32_t i) { std::memcpy(out + i, in + i, 8 * sizeof(uint32_t)); },
        [&](int32_t i) { std::memset(out + i, 0, 8 * sizeof(uint32_t)); },
        [&](int32_t i) { out[i] = premultiply(in[i], in[i] >> 24); });
}

/* n straight-alpha pixels blended over dst. */
void blend_row(uint32_t * dst, const uint32_t * in, int32_t n)
{
    by_runs(
        in, n, [&](int32_t i) { std::memcpy(dst + i, in + i, 8 * sizeof(uint32_t)); }, [](int32_t) {},
        [&](int32_t i) { dst[i] = over(premultiply(in[i], in[i] >> 24), dst[i]); });
}

/* Calls use(pixel) with the premultiplied pixel (x, y) of a w-pixel-wide image for formats that
 * need converting; false for TRUE_COLOR without recolour (pixman reads it as it is) and for
 * formats that cannot be drawn. */
template <typename Use>
bool with_premultiplied(const lv_draw_img_dsc_t * dsc, const uint8_t * map, lv_img_cf_t cf, int32_t w, Use && use)
{
    const bool recolor = dsc->recolor_opa > LV_OPA_MIN;
    const auto * in = reinterpret_cast<const uint32_t *>(map);
    auto source_px = [=](int32_t x, int32_t y) {
        const uint32_t p = in[static_cast<size_t>(y) * w + x];
        return recolor ? recolored(p, dsc->recolor, dsc->recolor_opa) : p;
    };
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR:
            if(!recolor) return false;
            use([=](int32_t x, int32_t y) { return source_px(x, y) | 0xFF000000u; });
            return true;
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
            use([=](int32_t x, int32_t y) {
                const uint32_t p = source_px(x, y);
                return premultiply(p, p >> 24);
            });
            return true;
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED: {
            const uint32_t key = LV_COLOR_CHROMA_KEY.full & 0x00FFFFFFu;
            use([=](int32_t x, int32_t y) {
                const uint32_t raw = in[static_cast<size_t>(y) * w + x];
                return (raw & 0x00FFFFFFu) == key ? 0u : (source_px(x, y) | 0xFF000000u);
            });
            return true;
        }
        case LV_IMG_CF_ALPHA_1BIT:
        case LV_IMG_CF_ALPHA_2BIT:
        case LV_IMG_CF_ALPHA_4BIT:
        case LV_IMG_CF_ALPHA_8BIT: {
            /* Alpha-only images are painted in the recolour. */
            const uint32_t bpp = lv_img_cf_get_px_size(cf);
            const uint32_t color = dsc->recolor.full & 0x00FFFFFFu;
            use([=](int32_t x, int32_t y) { return premultiply(color, alpha_at(map, w, x, y, bpp)); });
            return true;
        }
        default:
            return false;
    }
}

bool needs_converting(const lv_draw_img_dsc_t * dsc, lv_img_cf_t cf)
{
    return cf != LV_IMG_CF_TRUE_COLOR || dsc->recolor_opa > LV_OPA_MIN;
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
    if(!needs_converting(dsc, cf)) {
        s.format = PIXMAN_x8r8g8b8;
        s.px = reinterpret_cast<const uint32_t *>(map) + static_cast<size_t>(y0) * w + x0;
        s.stride = w;
        return true;
    }
    const size_t bytes = static_cast<size_t>(pw) * static_cast<size_t>(ph) * sizeof(uint32_t);
    if(bytes > UINT32_MAX) return false;
    s.own = static_cast<uint32_t *>(lv_mem_buf_get(static_cast<uint32_t>(bytes)));
    if(s.own == nullptr) return false;
    s.px = s.own;
    s.stride = pw;
    if(cf == LV_IMG_CF_TRUE_COLOR_ALPHA && dsc->recolor_opa <= LV_OPA_MIN) {
        const auto * in = reinterpret_cast<const uint32_t *>(map);
        for(int32_t y = 0; y < ph; y++)
            premultiply_row(s.own + static_cast<size_t>(y) * pw, in + static_cast<size_t>(y0 + y) * w + x0, pw);
        return true;
    }
    return with_premultiplied(dsc, map, cf, w, [&](auto && pixel) {
        for(int32_t y = 0; y < ph; y++) {
            for(int32_t x = 0; x < pw; x++) s.own[static_cast<size_t>(y) * pw + x] = pixel(x0 + x, y0 + y);
        }
    });
}

/* An untransformed image that needs converting is blended straight from its own pixels: one
 * pass, no copy, and pixman's arithmetic. a is the part of the screen to draw, inside the clip;
 * false when the format is not one of those. */
bool blend_untransformed(const Target & t, const lv_draw_img_dsc_t * dsc, const uint8_t * map, lv_img_cf_t cf,
                         const lv_area_t * coords, const lv_area_t & a)
{
    if(!needs_converting(dsc, cf)) return false;
    const int32_t w = lv_area_get_width(coords);
    const uint32_t opa = dsc->opa;
    if(cf == LV_IMG_CF_TRUE_COLOR_ALPHA && dsc->recolor_opa <= LV_OPA_MIN && opa >= LV_OPA_MAX) {
        const auto * in = reinterpret_cast<const uint32_t *>(map);
        for(int32_t y = a.y1; y <= a.y2; y++) {
            blend_row(reinterpret_cast<uint32_t *>(t.screen_row(y) + a.x1),
                      in + static_cast<size_t>(y - coords->y1) * w + (a.x1 - coords->x1), lv_area_get_width(&a));
        }
        return true;
    }
    return with_premultiplied(dsc, map, cf, w, [&](auto && pixel) {
        for(int32_t y = a.y1; y <= a.y2; y++) {
            auto * row = reinterpret_cast<uint32_t *>(t.screen_row(y) + a.x1);
            const int32_t sy = y - coords->y1;
            const int32_t sx0 = a.x1 - coords->x1;
            const int32_t n = lv_area_get_width(&a);
            if(opa >= LV_OPA_MAX) {
                for(int32_t i = 0; i < n; i++) row[i] = over(pixel(sx0 + i, sy), row[i]);
            }
            else {
                for(int32_t i = 0; i < n; i++) row[i] = over(mul_un8x4(pixel(sx0 + i, sy), opa), row[i]);
            }
        }
    });
}

/* Where a zoomed or turned picture lands: the screen pixels it may cover and pixman's map from
 * screen to image coordinates. */
struct Placement {
    lv_area_t extent;
    pixman_transform_t transform;
    bool pad; /* only zoomed: edges padded, and extent is exactly the covered pixels */
};

/* False when the picture covers no pixel. */
bool place(const lv_draw_img_dsc_t * dsc, const lv_area_t * coords, int32_t w, int32_t h, Placement & p)
{
    _lv_img_buf_get_transformed_area(&p.extent, static_cast<lv_coord_t>(w), static_cast<lv_coord_t>(h), dsc->angle,
                                     dsc->zoom, &dsc->pivot);
    lv_area_move(&p.extent, coords->x1, coords->y1);
    /* Undoes the zoom and the rotation about the pivot. Pixel centres map to pixel centres
     * (pixman samples pixel x at x + 0.5), so the pivot pixel's centre stays in place and a
     * magnified hard edge gets one blended pixel, not two half-pixel-shifted ones. */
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
    pixman_transform_from_pixman_f_transform(&p.transform, &f);
    p.pad = dsc->angle == 0;
    if(!p.pad) return true;
    /* Only zoomed, the image covers the pixels whose centres lie inside its scaled extent;
     * with the edge pixels padded the filter keeps those edges hard, and an opaque image takes
     * pixman's fast scaling path instead of the general blending one. */
    auto first_covered = [](double edge) { return static_cast<lv_coord_t>(std::floor(edge - 0.5) + 1); };
    auto last_covered = [](double edge) { return static_cast<lv_coord_t>(std::ceil(edge - 0.5) - 1); };
    const double cx = coords->x1 + dsc->pivot.x + 0.5;
    const double cy = coords->y1 + dsc->pivot.y + 0.5;
    const lv_area_t exact = {first_covered(cx - (dsc->pivot.x + 0.5) * z), first_covered(cy - (dsc->pivot.y + 0.5) * z),
                             last_covered(cx + (w - dsc->pivot.x - 0.5) * z),
                             last_covered(cy + (h - dsc->pivot.y - 0.5) * z)};
    return _lv_area_intersect(&p.extent, &p.extent, &exact);
}

pixman_image_t * screen_image(const Target & t)
{
    /* The screen is opaque, so as a8r8g8b8 it reads the same premultiplied or not, and pixman
     * keeps its alpha byte at 0xFF. */
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, lv_area_get_width(&t.buf_area), lv_area_get_height(&t.buf_area),
                                    reinterpret_cast<uint32_t *>(t.buf), t.stride * 4);
}

/* Opacity below full as pixman's solid mask, or nullptr. */
pixman_image_t * opacity_mask(lv_opa_t opa)
{
    if(opa >= LV_OPA_MAX) return nullptr;
    const pixman_color_t m = {0, 0, 0, static_cast<uint16_t>(opa * 257)};
    return pixman_image_create_solid_fill(&m);
}

/* src (screen coordinates at its origin shifted by origin) onto the part a of the screen: copied
 * when opaque, else over what is there, under opa. */
void composite_onto(const Target & t, pixman_image_t * src, bool opaque, lv_opa_t opa, const lv_area_t & a,
                    lv_point_t origin)
{
    pixman_image_t * dst = screen_image(t);
    pixman_image_t * mask = opacity_mask(opa);
    pixman_image_composite32(opaque && mask == nullptr ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, mask, dst,
                             a.x1 - origin.x, a.y1 - origin.y, 0, 0, a.x1 - t.buf_area.x1, a.y1 - t.buf_area.y1,
                             lv_area_get_width(&a), lv_area_get_height(&a));
    if(mask != nullptr) pixman_image_unref(mask);
    pixman_image_unref(dst);
}

/* The whole picture, converted where it must be, with its transform and filter set. */
pixman_image_t * transformed_source(SourcePixels & s, const lv_draw_img_dsc_t * dsc, const uint8_t * map,
                                    lv_img_cf_t cf, int32_t w, int32_t h, const Placement & p)
{
    if(!prepare_source(s, dsc, map, cf, w, 0, 0, w, h)) return nullptr;
    pixman_image_t * src = pixman_image_create_bits(s.format, w, h, const_cast<uint32_t *>(s.px), s.stride * 4);
    pixman_image_set_transform(src, &p.transform);
    pixman_image_set_filter(src, dsc->antialias ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(src, p.pad ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    return src;
}

/* Whether bytes at p lie in one read-only segment of the program or of a library it loaded:
 * such memory can be neither written nor freed. Asked afresh each time, so a library unloaded
 * since is never counted. */
bool in_read_only_memory(const void * p, size_t bytes)
{
    struct Query {
        uintptr_t lo, hi;
        bool found;
    } q{reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(p) + bytes, false};
    dl_iterate_phdr(
        [](dl_phdr_info * info, size_t, void * data) {
            auto * q = static_cast<Query *>(data);
            for(ElfW(Half) i = 0; i < info->dlpi_phnum; i++) {
                const ElfW(Phdr) & ph = info->dlpi_phdr[i];
                if(ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0) continue;
                const uintptr_t lo = info->dlpi_addr + ph.p_vaddr;
                if(q->lo >= lo && q->hi <= lo + ph.p_memsz) {
                    q->found = true;
                    return 1;
                }
            }
            return 0;
        },
        &q);
    return q.found;
}

/* Zoomed and turned pictures as they came out, for the next redraw that draws them the same way:
 * converting and filtering a large picture is most of the cost of a screen that shows it.
 * Pixels are identical to drawing afresh: pixman's result at a screen pixel depends on the
 * transform and the source alone, and that result is composited with the same operator. Pixels
 * the image cache decoded stay as they are until it lets them go, and those in read-only memory
 * for good; a program's other pixels may be changed, or freed and their memory given to another
 * picture, without a word, so those are known by their content as well. */
class KeptPictures {
public:
    struct Key {
        const uint8_t * map;
        int32_t w, h;
        lv_img_cf_t cf;
        uint16_t zoom;
        int16_t angle;
        lv_point_t pivot;
        bool antialias;
        uint32_t recolor; /* 0 when there is no recolour */
        lv_opa_t recolor_opa;
        lv_point_t at; /* coords' corner: the transform's rounding depends on it */
        uint64_t content; /* fingerprint of a program's own pixels, 0 for the image cache's */
        bool operator==(const Key & o) const
        {
            return map == o.map && content == o.content && w == o.w && h == o.h && cf == o.cf && zoom == o.zoom &&
                   angle == o.angle && pivot.x == o.pivot.x && pivot.y == o.pivot.y && antialias == o.antialias &&
                   recolor == o.recolor && recolor_opa == o.recolor_opa && at.x == o.at.x && at.y == o.at.y;
        }
    };

    static Key key_of(const lv_draw_img_dsc_t * dsc, const uint8_t * map, lv_img_cf_t cf, const lv_area_t * coords)
    {
        const bool recolor = dsc->recolor_opa > LV_OPA_MIN;
        const uint32_t bytes = lv_img_buf_get_img_size(lv_area_get_width(coords), lv_area_get_height(coords), cf);
        return Key{map,
                   lv_area_get_width(coords),
                   lv_area_get_height(coords),
                   cf,
                   dsc->zoom,
                   dsc->angle,
                   dsc->pivot,
                   dsc->antialias != 0,
                   recolor ? dsc->recolor.full : 0u,
                   recolor ? dsc->recolor_opa : static_cast<lv_opa_t>(0),
                   {coords->x1, coords->y1},
                   unchangeable(map, bytes) ? 0u : fingerprint(map, bytes)};
    }

    /* Pixels the image cache decoded (it says when they go), or a program's pixels in read-only
     * memory (a built-in image): neither can change while they are known by their address. */
    static bool unchangeable(const uint8_t * map, uint32_t bytes)
    {
        if(_lv_img_cache_holds_pixels(map)) return true;
        return in_read_only_memory(map, bytes);
    }

    static uint64_t fingerprint(const uint8_t * map, uint32_t bytes)
    {
        constexpr uint64_t k = 0x100000001b3u;
        /* Four chains side by side, for a picture's worth of words at every redraw: each step of
         * a chain is a bijection, so a change of any one word still changes the result. */
        uint64_t h[4] = {0xcbf29ce484222325u, 0x84222325cbf29ce4u, 0x9ce484222325cbf2u, 0x2325cbf29ce48422u};
        size_t i = 0;
        auto word = [&](size_t at) {
            uint64_t w;
            std::memcpy(&w, map + at, sizeof w);
            return w;
        };
        for(; i + 32 <= bytes; i += 32) {
            h[0] = (h[0] ^ word(i)) * k;
            h[1] = (h[1] ^ word(i + 8)) * k;
            h[2] = (h[2] ^ word(i + 16)) * k;
            h[3] = (h[3] ^ word(i + 24)) * k;
        }
        for(; i < bytes; i++) h[0] = (h[0] ^ map[i]) * k;
        uint64_t all = h[0];
        for(int j = 1; j < 4; j++) all = (all ^ h[j]) * k;
        return all | 1u; /* never the cache's 0 */
    }

    /* Draws the part a of the picture from what is kept, making it if the picture was drawn
     * this way before; false when the caller must draw it afresh. */
    bool draw(const Target & t, const lv_draw_img_dsc_t * dsc, const Key & key, const Placement & p,
              const lv_area_t & a)
    {
        clock_++;
        Entry * e = find(key);
        if(e == nullptr) {
            /* Pixels shown for the first time are kept at once; drawn elsewhere or another way
             * too, they must come again the same way first, so that a picture zoomed or moved at
             * every frame does not keep a copy of each. */
            const bool first_sight = !holds(key.map);
            e = remember(key);
            if(!first_sight) return false;
        }
        e->used = clock_;
        if(e->px == nullptr || !_lv_area_is_in(&a, &e->area, 0)) {
            lv_area_t area;
            if(!_lv_area_intersect(&area, &p.extent, &t.buf_area) || !make(*e, dsc, key, p, area)) return false;
        }
        pixman_image_t * src =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, lv_area_get_width(&e->area), lv_area_get_height(&e->area), e->px,
                                     lv_area_get_width(&e->area) * 4);
        composite_onto(t, src, e->opaque, dsc->opa, a, {e->area.x1, e->area.y1});
        pixman_image_unref(src);
        return true;
    }

    /* Lets go of every picture made from map, or of all of them. */
    void forget(const void * map)
    {
        for(Entry & e : entries_) {
            if(map == nullptr || e.key.map == map) drop(e);
        }
    }

private:
    struct Entry {
        Key key{};
        bool in_use = false;
        bool opaque = false; /* copied onto the screen rather than blended */
        lv_area_t area{}; /* screen pixels held */
        uint32_t * px = nullptr; /* premultiplied, nullptr: drawn once so far */
        size_t bytes = 0;
        uint32_t used = 0;
    };

    static constexpr size_t slots = 16;
    static constexpr size_t budget = 2u << 20; /* bytes of pixels */

    bool holds(const uint8_t * map) const
    {
        for(const Entry & e : entries_) {
            if(e.in_use && e.key.map == map) return true;
        }
        return false;
    }

    Entry * find(const Key & key)
    {
        for(Entry & e : entries_) {
            if(e.in_use && e.key == key) return &e;
        }
        return nullptr;
    }

    Entry * remember(const Key & key)
    {
        Entry * victim = &entries_[0];
        for(Entry & e : entries_) {
            if(!e.in_use) {
                victim = &e;
                break;
            }
            if(e.used < victim->used) victim = &e;
        }
        drop(*victim);
        victim->key = key;
        victim->in_use = true;
        victim->used = clock_;
        return victim;
    }

    bool make(Entry & e, const lv_draw_img_dsc_t * dsc, const Key & key, const Placement & p, const lv_area_t & area)
    {
        const size_t bytes = static_cast<size_t>(lv_area_get_size(&area)) * sizeof(uint32_t);
        if(bytes > budget || bytes > UINT32_MAX) return false;
        lv_mem_free(e.px);
        held_ -= e.bytes;
        e.px = nullptr;
        e.bytes = 0;
        while(held_ + bytes > budget) drop_oldest(&e);
        auto * px = static_cast<uint32_t *>(lv_mem_alloc(bytes));
        if(px == nullptr) return false;
        SourcePixels s;
        pixman_image_t * src = transformed_source(s, dsc, key.map, key.cf, key.w, key.h, p);
        if(src == nullptr) {
            lv_mem_free(px);
            return false;
        }
        const int32_t aw = lv_area_get_width(&area);
        pixman_image_t * dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, aw, lv_area_get_height(&area), px, aw * 4);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, area.x1, area.y1, 0, 0, 0, 0, aw,
                                 lv_area_get_height(&area));
        pixman_image_unref(dst);
        e.opaque = s.format == PIXMAN_x8r8g8b8;
        pixman_image_unref(src);
        e.px = px;
        e.bytes = bytes;
        e.area = area;
        held_ += bytes;
        return true;
    }

    void drop_oldest(const Entry * keep)
    {
        Entry * oldest = nullptr;
        for(Entry & e : entries_) {
            if(&e == keep || e.px == nullptr) continue;
            if(oldest == nullptr || e.used < oldest->used) oldest = &e;
        }
        if(oldest != nullptr) drop(*oldest);
    }

    void drop(Entry & e)
    {
        lv_mem_free(e.px);
        held_ -= e.bytes;
        e = Entry{};
    }

    Entry entries_[slots];
    size_t held_ = 0;
    uint32_t clock_ = 0;
};

KeptPictures & kept_pictures()
{
    static KeptPictures kept;
    return kept;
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
    if(w <= 0 || h <= 0 || dsc->zoom == 0) return;

    if(dsc->angle != 0 || dsc->zoom != LV_IMG_ZOOM_NONE) {
        Placement p;
        lv_area_t a;
        if(!place(dsc, coords, w, h, p) || !clip_to(t, p.extent, a)) return;
        const KeptPictures::Key key = KeptPictures::key_of(dsc, map_p, color_format, coords);
        if(kept_pictures().draw(t, dsc, key, p, a)) return;
        /* the filter may need any pixel of the picture */
        SourcePixels s;
        pixman_image_t * src = transformed_source(s, dsc, map_p, color_format, w, h, p);
        if(src == nullptr) return;
        composite_onto(t, src, s.format == PIXMAN_x8r8g8b8, dsc->opa, a, {0, 0});
        pixman_image_unref(src);
        return;
    }

    lv_area_t a;
    if(!clip_to(t, *coords, a)) return;
    if(blend_untransformed(t, dsc, map_p, color_format, coords, a)) return;
    /* only the visible part is read */
    SourcePixels s;
    if(!prepare_source(s, dsc, map_p, color_format, w, a.x1 - coords->x1, a.y1 - coords->y1, lv_area_get_width(&a),
                       lv_area_get_height(&a)))
        return;
    pixman_image_t * src = pixman_image_create_bits(s.format, lv_area_get_width(&a), lv_area_get_height(&a),
                                                    const_cast<uint32_t *>(s.px), s.stride * 4);
    composite_onto(t, src, s.format == PIXMAN_x8r8g8b8, dsc->opa, a, {a.x1, a.y1});
    pixman_image_unref(src);
}

void lv_sw_img_forget(const void * pixels)
{
    kept_pictures().forget(pixels);
}
}
