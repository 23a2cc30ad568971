/*
 * Answers what an image source pointer refers to, how large an image of a given format is, and
 * which area it covers once rotated and zoomed, and it creates, frees and edits images held in
 * memory. A new descriptor takes its byte count from the size calculation and owns a separate
 * zeroed pixel block. The pixel getters and setters share one guard for null, bounds and format,
 * and work on 32-bit pixels only. Nothing is kept between calls, so the descriptor passed in is
 * the only state.
 */
#include "lv_img_buf.h"
#include "lv_draw_img.h"
#include "misc/lv_mem.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>

extern "C" {

// Decides from the first byte alone, so src must be null or point to at least one readable byte.
// The five format bits and three zero bits of a descriptor header give at most 0x1F, which is why
// always_zero must stay zero.
lv_img_src_t lv_img_src_get_type(const void * src)
{
    if(src == nullptr) return LV_IMG_SRC_UNKNOWN;
    const auto first = *static_cast<const uint8_t *>(src);
    /* A descriptor starts with its colour format (below 0x20), a path with a printable letter,
     * a symbol with a UTF-8 lead byte. */
    if(first >= 0x20 && first <= 0x7F) return LV_IMG_SRC_FILE;
    if(first >= 0x80) return LV_IMG_SRC_SYMBOL;
    return LV_IMG_SRC_VARIABLE;
}

// The result is in bits, not bytes. Zero marks formats whose pixels cannot be addressed directly,
// such as the raw ones, and the built-in decoder turns those down by testing for it.
uint8_t lv_img_cf_get_px_size(lv_img_cf_t cf)
{
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR:
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
            return 32;
        case LV_IMG_CF_INDEXED_1BIT:
        case LV_IMG_CF_ALPHA_1BIT:
            return 1;
        case LV_IMG_CF_INDEXED_2BIT:
        case LV_IMG_CF_ALPHA_2BIT:
            return 2;
        case LV_IMG_CF_INDEXED_4BIT:
        case LV_IMG_CF_ALPHA_4BIT:
            return 4;
        case LV_IMG_CF_INDEXED_8BIT:
        case LV_IMG_CF_ALPHA_8BIT:
            return 8;
        default:
            return 0;
    }
}

bool lv_img_cf_is_chroma_keyed(lv_img_cf_t cf)
{
    return cf == LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED || cf == LV_IMG_CF_RAW_CHROMA_KEYED;
}

// Indexed formats count as having alpha because their palette entries are four bytes with an alpha
// byte of their own. Chroma-keyed formats do not count, as their transparency comes from a colour
// match.
bool lv_img_cf_has_alpha(lv_img_cf_t cf)
{
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
        case LV_IMG_CF_RAW_ALPHA:
        case LV_IMG_CF_INDEXED_1BIT:
        case LV_IMG_CF_INDEXED_2BIT:
        case LV_IMG_CF_INDEXED_4BIT:
        case LV_IMG_CF_INDEXED_8BIT:
        case LV_IMG_CF_ALPHA_1BIT:
        case LV_IMG_CF_ALPHA_2BIT:
        case LV_IMG_CF_ALPHA_4BIT:
        case LV_IMG_CF_ALPHA_8BIT:
            return true;
        default:
            return false;
    }
}

// Packed rows are rounded up to whole bytes, and indexed formats add a palette of four bytes per
// entry. A 10 x 3 image with 2-bit indexes takes 3 bytes per row, so 9 for the pixels plus 16 for
// the palette, 25 in all.
uint32_t lv_img_buf_get_img_size(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf)
{
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR:
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
            return LV_IMG_BUF_SIZE_TRUE_COLOR(w, h);
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
            return LV_IMG_BUF_SIZE_TRUE_COLOR_ALPHA(w, h);
        case LV_IMG_CF_ALPHA_1BIT:
            return LV_IMG_BUF_SIZE_ALPHA_1BIT(w, h);
        case LV_IMG_CF_ALPHA_2BIT:
            return LV_IMG_BUF_SIZE_ALPHA_2BIT(w, h);
        case LV_IMG_CF_ALPHA_4BIT:
            return LV_IMG_BUF_SIZE_ALPHA_4BIT(w, h);
        case LV_IMG_CF_ALPHA_8BIT:
            return LV_IMG_BUF_SIZE_ALPHA_8BIT(w, h);
        case LV_IMG_CF_INDEXED_1BIT:
            return LV_IMG_BUF_SIZE_INDEXED_1BIT(w, h);
        case LV_IMG_CF_INDEXED_2BIT:
            return LV_IMG_BUF_SIZE_INDEXED_2BIT(w, h);
        case LV_IMG_CF_INDEXED_4BIT:
            return LV_IMG_BUF_SIZE_INDEXED_4BIT(w, h);
        case LV_IMG_CF_INDEXED_8BIT:
            return LV_IMG_BUF_SIZE_INDEXED_8BIT(w, h);
        default:
            return 0;
    }
}

lv_img_dsc_t * lv_img_buf_alloc(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf)
{
    // The header stores each side in 11 bits, so 2047 is the largest value that fits; 2048 would
    // be stored as 0.
    if(w <= 0 || h <= 0 || w > 2047 || h > 2047) return nullptr;
    const uint32_t size = lv_img_buf_get_img_size(w, h, cf);
    // Raw and unknown formats have no size that follows from w and h, so they cannot be allocated
    // here.
    if(size == 0) return nullptr;
    auto * dsc = static_cast<lv_img_dsc_t *>(lv_mem_alloc(sizeof(lv_img_dsc_t)));
    if(dsc == nullptr) return nullptr;
    std::memset(dsc, 0, sizeof(*dsc));
    auto * data = static_cast<uint8_t *>(lv_mem_alloc(size));
    if(data == nullptr) {
        // The descriptor already exists at this point and would leak if only the pixel block
        // failed.
        lv_mem_free(dsc);
        return nullptr;
    }
    std::memset(data, 0, size);
    dsc->data = data;
    dsc->data_size = size;
    dsc->header.cf = cf;
    dsc->header.w = static_cast<uint32_t>(w);
    dsc->header.h = static_cast<uint32_t>(h);
    return dsc;
}

// Frees two blocks, so it fits descriptors whose data was allocated on its own, as
// lv_img_buf_alloc does, and not constant images.
void lv_img_buf_free(lv_img_dsc_t * dsc)
{
    if(dsc == nullptr) return;
    lv_mem_free(const_cast<uint8_t *>(dsc->data));
    lv_mem_free(dsc);
}

// Also checks that the pixel lies inside the image, so a true result means the byte offset
// computed by the callers stays within w * h pixels. It trusts the header and does not compare
// with data_size.
static bool is_true_color(const lv_img_dsc_t * dsc, lv_coord_t x, lv_coord_t y)
{
    if(dsc == nullptr || dsc->data == nullptr) return false;
    if(x < 0 || y < 0 || x >= static_cast<lv_coord_t>(dsc->header.w) || y >= static_cast<lv_coord_t>(dsc->header.h))
        return false;
    const lv_img_cf_t cf = dsc->header.cf;
    return cf == LV_IMG_CF_TRUE_COLOR || cf == LV_IMG_CF_TRUE_COLOR_ALPHA || cf == LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED;
}

// Returns the caller's colour unchanged when the pixel cannot be read. The stored alpha byte is
// replaced by 0xFF, so opacity has to be asked for separately.
lv_color_t lv_img_buf_get_px_color(const lv_img_dsc_t * dsc, lv_coord_t x, lv_coord_t y, lv_color_t color)
{
    if(!is_true_color(dsc, x, y)) return color;
    lv_color_t c;
    std::memcpy(&c, dsc->data + (static_cast<size_t>(y) * dsc->header.w + static_cast<size_t>(x)) * 4, 4);
    c.ch.alpha = 0xFF;
    return c;
}

lv_opa_t lv_img_buf_get_px_alpha(const lv_img_dsc_t * dsc, lv_coord_t x, lv_coord_t y)
{
    if(!is_true_color(dsc, x, y)) return LV_OPA_COVER;
    if(dsc->header.cf != LV_IMG_CF_TRUE_COLOR_ALPHA) return LV_OPA_COVER;
    // Alpha is the fourth byte of a pixel: at (3, 2) in an image 10 wide the pixel starts at (2 *
    // 10 + 3) * 4 = 92 and its alpha is byte 95.
    return dsc->data[(static_cast<size_t>(y) * dsc->header.w + static_cast<size_t>(x)) * 4 + 3];
}

void lv_img_buf_set_px_color(lv_img_dsc_t * dsc, lv_coord_t x, lv_coord_t y, lv_color_t c)
{
    if(!is_true_color(dsc, x, y)) return;
    auto * p = const_cast<uint8_t *>(dsc->data) + (static_cast<size_t>(y) * dsc->header.w + static_cast<size_t>(x)) * 4;
    // Setting a colour must not change the opacity of an image with alpha, so the old byte is
    // kept; in the other true-colour formats the byte is forced to 0xFF.
    const uint8_t alpha = p[3];
    std::memcpy(p, &c, 3);
    p[3] = dsc->header.cf == LV_IMG_CF_TRUE_COLOR_ALPHA ? alpha : 0xFF;
}

void lv_img_buf_set_px_alpha(lv_img_dsc_t * dsc, lv_coord_t x, lv_coord_t y, lv_opa_t opa)
{
    if(!is_true_color(dsc, x, y) || dsc->header.cf != LV_IMG_CF_TRUE_COLOR_ALPHA) return;
    const_cast<uint8_t *>(dsc->data)[(static_cast<size_t>(y) * dsc->header.w + static_cast<size_t>(x)) * 4 + 3] = opa;
}

void _lv_img_buf_get_transformed_area(lv_area_t * res, lv_coord_t w, lv_coord_t h, int16_t angle, uint16_t zoom,
                                      const lv_point_t * pivot)
{
    // An untransformed image gets its exact area, without the margin added at the end.
    if(angle == 0 && zoom == LV_IMG_ZOOM_NONE) {
        res->x1 = 0;
        res->y1 = 0;
        res->x2 = static_cast<lv_coord_t>(w - 1);
        res->y2 = static_cast<lv_coord_t>(h - 1);
        return;
    }
    // Angles are tenths of a degree, so 900 becomes pi / 2.
    const double rad = angle * M_PI / 1800.0;
    const double s = std::sin(rad);
    const double c = std::cos(rad);
    // The corners are outer edges, w and h rather than w - 1 and h - 1. At angle 0 and zoom 512, a
    // 100 x 50 image about pivot (50, 25) has x edges -50 and 150 and y edges -25 and 75, and the
    // margin makes that -52..152 and -27..77.
    const int32_t corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    int32_t minx = INT32_MAX, maxx = INT32_MIN, miny = INT32_MAX, maxy = INT32_MIN;
    for(const auto & p : corners) {
        /* Corners move in whole pixels, rounded down, as object sizes have always been measured. */
        int32_t x, y;
        if(angle == 0) {
            x = ((p[0] - pivot->x) * zoom >> 8) + pivot->x;
            y = ((p[1] - pivot->y) * zoom >> 8) + pivot->y;
        }
        else {
            const double xt = (p[0] - pivot->x) * zoom / 256.0;
            const double yt = (p[1] - pivot->y) * zoom / 256.0;
            x = static_cast<int32_t>(std::floor(xt * c - yt * s)) + pivot->x;
            y = static_cast<int32_t>(std::floor(xt * s + yt * c)) + pivot->y;
        }
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    /* Two pixels of margin for the filtered edge, as the object sizes rely on. */
    res->x1 = static_cast<lv_coord_t>(minx - 2);
    res->y1 = static_cast<lv_coord_t>(miny - 2);
    res->x2 = static_cast<lv_coord_t>(maxx + 2);
    res->y2 = static_cast<lv_coord_t>(maxy + 2);
}
}
