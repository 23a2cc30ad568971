#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

#include <cstring>

using namespace lv_sw;

namespace {

/* The label's colour and opacity prepared for each coverage value of a glyph. Text mostly
 * lies on a plain background, so each value remembers the last pixel it was blended onto and
 * the result, and the next identical pixel is a copy. Kept from one letter to the next while
 * colour, opacity and bit depth stay. */
class Ink {
public:
    void prepare(lv_color_t c, lv_opa_t opa, uint32_t bpp)
    {
        if(ready_ && c.full == color_ && opa == opa_ && bpp == bpp_) return;
        ready_ = true;
        color_ = c.full;
        opa_ = opa;
        bpp_ = bpp;
        opaque_ = c.full | 0xFF000000u;
        rb_ = c.full & 0x00FF00FFu;
        g_ = (c.full >> 8) & 0xFFu;
        const uint32_t mask = (1u << bpp) - 1u;
        for(uint32_t v = 0; v <= mask; v++) {
            const uint32_t cov = v * 255u / mask;
            alpha_[v] = opa >= LV_OPA_MAX ? static_cast<uint8_t>(cov) : div255(cov * opa);
            seen_[v] = 0;
            result_[v] = alpha_[v] == 0 || alpha_[v] == 255 ? 0 : mix(0, alpha_[v]);
        }
    }

    void put(lv_color_t & d, uint32_t v)
    {
        const uint32_t a = alpha_[v];
        if(a >= 255) {
            d.full = opaque_;
            return;
        }
        const uint32_t dv = d.full;
        if(dv == seen_[v]) {
            d.full = result_[v];
            return;
        }
        if(a == 0) return;
        seen_[v] = dv;
        result_[v] = d.full = mix(dv, a);
    }

private:
    uint32_t mix(uint32_t dv, uint32_t a) const
    {
        const uint32_t na = 255 - a;
        return mix_over(rb_ * a, g_ * a, dv, na);
    }

    bool ready_ = false;
    uint32_t color_ = 0;
    lv_opa_t opa_ = 0;
    uint32_t bpp_ = 0;
    uint32_t opaque_ = 0, rb_ = 0, g_ = 0;
    uint8_t alpha_[256] = {};
    uint32_t seen_[256] = {};
    uint32_t result_[256] = {};
};

Ink ink;

/* Two 4-bit coverages of one byte, the first in the high nibble. */
inline void put_pair(lv_color_t * dst, uint32_t byte)
{
    if(byte >> 4) ink.put(dst[0], byte >> 4);
    if(byte & 0x0Fu) ink.put(dst[1], byte & 0x0Fu);
}

/* One row of a 4-bit glyph from its first whole byte on. Most of a glyph's box is empty, so
 * four bytes (eight pixels) are tested at once before any is looked at. */
void blit_row4(lv_color_t * dst, const uint8_t * src, int32_t n)
{
    for(; n >= 8; n -= 8, src += 4, dst += 8) {
        uint32_t word;
        std::memcpy(&word, src, sizeof word);
        if(word == 0) continue;
        put_pair(dst, src[0]);
        put_pair(dst + 2, src[1]);
        put_pair(dst + 4, src[2]);
        put_pair(dst + 6, src[3]);
    }
    for(; n >= 2; n -= 2, src++, dst += 2) {
        if(*src != 0) put_pair(dst, *src);
    }
    if(n > 0 && (*src >> 4) != 0) ink.put(*dst, *src >> 4);
}

/* One glyph's pixels: a bit stream of bpp-bit coverages, rows back to back. */
template <uint32_t bpp>
void blit_glyph(const Target & t, const lv_area_t & a, int32_t gx, int32_t gy, uint32_t box_w, const uint8_t * bitmap)
{
    constexpr uint32_t mask = (1u << bpp) - 1u;
    const uint32_t row_bits = box_w * bpp;
    uint32_t row_bit = (static_cast<uint32_t>(a.y1 - gy) * box_w + static_cast<uint32_t>(a.x1 - gx)) * bpp;
    const int32_t n_row = a.x2 - a.x1 + 1;
    for(int32_t y = a.y1; y <= a.y2; y++, row_bit += row_bits) {
        lv_color_t * row_dst = t.at(a.x1, y);
        uint32_t bit = row_bit;
        if constexpr(bpp == 4) {
            const uint8_t * src = &bitmap[bit >> 3];
            lv_color_t * dst = row_dst;
            int32_t n = n_row;
            if((bit & 7u) != 0) {
                const uint32_t v = *src++ & 0x0Fu;
                if(v != 0) ink.put(*dst, v);
                dst++;
                n--;
            }
            blit_row4(dst, src, n);
            continue;
        }
        const Row row{row_dst, a.x1};
        for(int32_t x = a.x1; x <= a.x2; x++, bit += bpp) {
            const uint32_t v = (static_cast<uint32_t>(bitmap[bit >> 3]) >> (8u - bpp - (bit & 7u))) & mask;
            if(v != 0) ink.put(row[x], v);
        }
    }
}

} // namespace

extern "C" {

void lv_sw_draw_letter(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_point_t * pos_p,
                       uint32_t letter)
{
    Target t;
    if(!target_of(draw_ctx, t)) return;
    const lv_font_t * font = dsc->font != nullptr ? dsc->font : LV_FONT_DEFAULT;
    lv_font_glyph_dsc_t g;
    if(!lv_font_get_glyph_dsc(font, &g, letter, '\0')) return; /* missing glyphs draw nothing */
    if(g.box_w == 0 || g.box_h == 0 || g.resolved_font == nullptr) return;
    const uint32_t bpp = g.bpp;
    if(bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8) return;

    const int32_t gx = pos_p->x + g.ofs_x;
    const int32_t gy = pos_p->y + (font->line_height - font->base_line) - g.box_h - g.ofs_y;
    const lv_area_t box = {static_cast<lv_coord_t>(gx), static_cast<lv_coord_t>(gy),
                           static_cast<lv_coord_t>(gx + g.box_w - 1), static_cast<lv_coord_t>(gy + g.box_h - 1)};
    lv_area_t a;
    if(!clip_to(t, box, a)) return;
    const uint8_t * bitmap = lv_font_get_glyph_bitmap(g.resolved_font, letter);
    if(bitmap == nullptr) return;

    ink.prepare(dsc->color, dsc->opa, bpp);
    switch(bpp) {
        case 1:
            blit_glyph<1>(t, a, gx, gy, g.box_w, bitmap);
            break;
        case 2:
            blit_glyph<2>(t, a, gx, gy, g.box_w, bitmap);
            break;
        case 4:
            blit_glyph<4>(t, a, gx, gy, g.box_w, bitmap);
            break;
        default:
            blit_glyph<8>(t, a, gx, gy, g.box_w, bitmap);
            break;
    }
}
}
