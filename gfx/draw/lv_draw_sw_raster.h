#ifndef LV_DRAW_SW_RASTER_H
#define LV_DRAW_SW_RASTER_H

/* Internal to the software renderer: the target buffer under its clip area, pixel blending and
 * anti-aliased coverage of rounded rectangles. */

#include "lv_draw.h"
#include "misc/lv_mem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lv_sw {

/* One buffer row indexed by screen x, without forming pointers outside the buffer. */
struct Row {
    lv_color_t * first; /* pixel at x0 */
    int32_t x0;
    lv_color_t & operator[](int32_t x) const { return first[x - x0]; }
    lv_color_t * operator+(int32_t x) const { return first + (x - x0); }
};

struct Target {
    lv_color_t * buf = nullptr;
    lv_area_t buf_area{};
    lv_area_t clip{}; /* clip area, inside buf_area */
    int32_t stride = 0;

    lv_color_t * row(int32_t y) const { return buf + static_cast<ptrdiff_t>(y - buf_area.y1) * stride; }
    Row screen_row(int32_t y) const { return Row{row(y), buf_area.x1}; }
    /* Pixel (x, y) in screen coordinates; only for points inside buf_area. */
    lv_color_t * at(int32_t x, int32_t y) const { return row(y) + (x - buf_area.x1); }
};

/* Scratch memory for one draw call, from lv_mem_buf_get and handed back when it goes. */
template <typename T> class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch &) = delete;
    Scratch & operator=(const Scratch &) = delete;
    ~Scratch()
    {
        if(p_ != nullptr) lv_mem_buf_release(p_);
    }

    /* Room for count items, or nullptr when it cannot be had; taken once per Scratch. */
    T * take(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if(bytes > UINT32_MAX) return nullptr;
        p_ = static_cast<T *>(lv_mem_buf_get(static_cast<uint32_t>(bytes)));
        return p_;
    }
    T * get() const { return p_; }

private:
    T * p_ = nullptr;
};

/* False when nothing of the context's clip area is in its buffer. */
bool target_of(const lv_draw_ctx_t * ctx, Target & t);

/* The part of area inside the clip; false when empty. */
inline bool clip_to(const Target & t, const lv_area_t & area, lv_area_t & out)
{
    return _lv_area_intersect(&out, &area, &t.clip);
}

inline uint8_t div255(uint32_t v)
{
    return static_cast<uint8_t>((v + 1 + (v >> 8)) >> 8);
}

/* Red and blue share one multiply: each field of a product stays below 2^16, so the two
 * never carry into each other and the result equals the per-channel form. */
inline uint32_t mix_rb(uint32_t c_rb_times_a, uint32_t d, uint32_t na)
{
    const uint32_t rb = c_rb_times_a + (d & 0x00FF00FFu) * na;
    return ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t mix_g(uint32_t c_g_times_a, uint32_t d, uint32_t na)
{
    const uint32_t g = c_g_times_a + ((d >> 8) & 0xFFu) * na;
    return ((g + 1 + (g >> 8)) >> 8) << 8;
}

/* An opaque pixel: a colour whose red-blue and green fields are already multiplied by its
 * alpha, over d weighted by na = 255 - alpha. */
inline uint32_t mix_over(uint32_t c_rb_times_a, uint32_t c_g_times_a, uint32_t d, uint32_t na)
{
    return 0xFF000000u | mix_rb(c_rb_times_a, d, na) | mix_g(c_g_times_a, d, na);
}

inline void blend_px(lv_color_t & d, lv_color_t c, uint32_t a)
{
    if(a >= 255) {
        d.full = c.full | 0xFF000000u;
        return;
    }
    if(a == 0) return;
    const uint32_t na = 255 - a;
    const uint32_t dv = d.full;
    d.full = mix_over((c.full & 0x00FF00FFu) * a, ((c.full >> 8) & 0xFFu) * a, dv, na);
}

/* A pixel of colour c at opacity opa, as much of it as cov (0..255) covers. */
inline void blend_cov(lv_color_t & d, lv_color_t c, uint8_t cov, lv_opa_t opa)
{
    if(cov) blend_px(d, c, cov == 255 ? opa : div255(static_cast<uint32_t>(cov) * opa));
}

/* n pixels set to v. */
void fill_px(uint32_t * dst, int32_t n, uint32_t v);
/* h rows of w pixels set to v, stride pixels apart. */
void fill_px_rows(uint32_t * dst, int32_t stride, int32_t w, int32_t h, uint32_t v);
/* n pixels of one colour at opacity opa. */
void fill_span(lv_color_t * dst, int32_t n, lv_color_t c, lv_opa_t opa);
/* n pixels of one colour, each with opa * mask[i] / 255. */
void fill_span_mask(lv_color_t * dst, int32_t n, lv_color_t c, lv_opa_t opa, const uint8_t * mask);

/* Coverage of a corner pixel whose centre lies dx and dy (both above 0) from the corner circle's
 * centre, for radius r. */
inline uint8_t corner_coverage(float dx, float dy, int32_t r)
{
    const float c = static_cast<float>(r) - std::sqrt(dx * dx + dy * dy) + 0.5f;
    if(c <= 0.0f) return 0;
    if(c >= 1.0f) return 255;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

/* A corner's coverages for radius r, r x r bytes: entry i * r + j is the pixel i columns and j rows
 * in from the corner; then r bytes, entry j the count of empty pixels (i = 0, 1, ...) that row j
 * starts with. Every rounded rectangle of that radius has the same corners, so they are
 * worked out once and kept; nullptr for a radius too large to keep. */
const uint8_t * corner_table(int32_t r);

/* A rectangle of whole pixels x1..x2, y1..y2 with corners rounded by r, coverage per pixel
 * from the distance of the pixel centre to the edge. */
struct RoundRect {
    int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    int32_t r = 0;
    float cxl = 0, cxr = 0, cyt = 0, cyb = 0; /* corner circle centres */
    /* Where pixel centres are exact in float, a corner pixel's distances are r - i - 0.5 for every
     * rectangle of radius r, so its coverage comes from the shared table. */
    const uint8_t * corner = nullptr;

    RoundRect() = default;
    RoundRect(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t radius) : x1(ax1), y1(ay1), x2(ax2), y2(ay2)
    {
        const int32_t w = x2 - x1 + 1;
        const int32_t h = y2 - y1 + 1;
        r = std::max<int32_t>(0, std::min({radius, w / 2, h / 2}));
        cxl = static_cast<float>(x1 + r);
        cxr = static_cast<float>(x2 + 1 - r);
        cyt = static_cast<float>(y1 + r);
        cyb = static_cast<float>(y2 + 1 - r);
        constexpr int32_t exact = 1 << 22;
        if(r > 0 && std::max({std::abs(x1), std::abs(x2), std::abs(y1), std::abs(y2)}) < exact)
            corner = corner_table(r);
    }
    bool empty() const { return x2 < x1 || y2 < y1; }

    uint8_t coverage(int32_t x, int32_t y) const
    {
        if(x < x1 || x > x2 || y < y1 || y > y2) return 0;
        if(r == 0) return 255;
        if(corner != nullptr) {
            const int32_t i = x - x1 < r ? x - x1 : x2 - x < r ? x2 - x : -1;
            if(i < 0) return 255;
            const int32_t j = y - y1 < r ? y - y1 : y2 - y < r ? y2 - y : -1;
            if(j < 0) return 255;
            return corner[i * r + j];
        }
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        const float dx = std::max({cxl - px, px - cxr, 0.0f});
        const float dy = std::max({cyt - py, py - cyb, 0.0f});
        if(dx == 0.0f || dy == 0.0f) return 255;
        return corner_coverage(dx, dy, r);
    }

    /* The pixels of row y that are fully covered: lo..hi (empty when lo > hi). */
    void full_span(int32_t y, int32_t & lo, int32_t & hi) const
    {
        if(y < y1 || y > y2) {
            lo = 1;
            hi = 0;
            return;
        }
        const float py = static_cast<float>(y) + 0.5f;
        const float dy = std::max({cyt - py, py - cyb, 0.0f});
        if(r == 0 || dy == 0.0f) {
            lo = x1;
            hi = x2;
            return;
        }
        const float t = static_cast<float>(r) - 0.5f;
        const float dxf = t > dy ? std::sqrt(t * t - dy * dy) : 0.0f;
        lo = std::max(x1, static_cast<int32_t>(std::ceil(cxl - dxf - 0.5f)));
        hi = std::min(x2, static_cast<int32_t>(std::floor(cxr + dxf - 0.5f)));
    }
};

/* Signed distance from (px, py) to the edge of a rounded rectangle given by centre, half size
 * and radius: negative inside. */
inline float round_rect_distance(float px, float py, float cx, float cy, float hw, float hh, float r)
{
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline uint8_t coverage_from_distance(float d)
{
    const float c = 0.5f - d;
    if(c <= 0.0f) return 0;
    if(c >= 1.0f) return 255;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

/* Fills x1..x2 x y1..y2 (inside the clip) with one colour at opacity opa. */
void fill_block(const Target & t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, lv_color_t color, lv_opa_t opa);

/* The colour of a two-stop gradient at pos of len pixels. */
lv_color_t gradient_color(const lv_grad_dsc_t & g, int32_t pos, int32_t len);

/* A rectangle's background under the added clip masks (lv_draw_mask.h). */
void draw_background_masked(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords);

/* Fills a rounded rectangle (any part of it inside the clip) with one colour. */
void fill_round_rect(const Target & t, const RoundRect & rr, lv_color_t color, lv_opa_t opa);

} // namespace lv_sw

#endif
