#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

#include <cstring>

using namespace lv_sw;

namespace {

/* The label's colour split once per glyph for the packed blend of every pixel. */
struct Ink {
    uint32_t opaque; /* the colour with full alpha */
    uint32_t rb;
    uint32_t g;
    explicit Ink(lv_color_t c) : opaque(c.full | 0xFF000000u), rb(c.full & 0x00FF00FFu), g((c.full >> 8) & 0xFFu) {}

    void put(lv_color_t & d, uint32_t a) const
    {
        if(a >= 255) {
            d.full = opaque;
            return;
        }
        if(a == 0) return;
        const uint32_t na = 255 - a;
        const uint32_t dv = d.full;
        d.full = 0xFF000000u | mix_rb(rb * a, dv, na) | mix_g(g * a, dv, na);
    }
};

/* Two 4-bit coverages of one byte, the first in the high nibble. */
inline void put_pair(lv_color_t * dst, uint32_t byte, const Ink & ink, const uint8_t * table)
{
    if(byte >> 4) ink.put(dst[0], table[byte >> 4]);
    if(byte & 0x0Fu) ink.put(dst[1], table[byte & 0x0Fu]);
}

/* One row of a 4-bit glyph from its first whole byte on. Most of a glyph's box is empty, so
 * four bytes (eight pixels) are tested at once before any is looked at. */
void blit_row4(lv_color_t * dst, const uint8_t * src, int32_t n, const Ink & ink, const uint8_t * table)
{
    for(; n >= 8; n -= 8, src += 4, dst += 8) {
        uint32_t word;
        std::memcpy(&word, src, sizeof word);
        if(word == 0) continue;
        put_pair(dst, src[0], ink, table);
        put_pair(dst + 2, src[1], ink, table);
        put_pair(dst + 4, src[2], ink, table);
        put_pair(dst + 6, src[3], ink, table);
    }
    for(; n >= 2; n -= 2, src++, dst += 2) {
        if(*src != 0) put_pair(dst, *src, ink, table);
    }
    if(n > 0 && (*src >> 4) != 0) ink.put(*dst, table[*src >> 4]);
}

/* One glyph's pixels: a bit stream of bpp-bit coverages, rows back to back. The coverage of
 * each value, already scaled by the label's opacity, comes from a small table. */
template<uint32_t bpp>
void blit_glyph(const Target & t, const lv_area_t & a, int32_t gx, int32_t gy, uint32_t box_w, const uint8_t * bitmap,
                lv_color_t color, lv_opa_t opa)
{
    constexpr uint32_t mask = (1u << bpp) - 1u;
    uint8_t table[1u << bpp];
    for(uint32_t v = 0; v <= mask; v++) {
        const uint32_t cov = v * 255u / mask;
        table[v] = opa >= LV_OPA_MAX ? static_cast<uint8_t>(cov) : div255(cov * opa);
    }
    const Ink ink(color);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const Row row = t.screen_row(y);
        uint32_t bit = (static_cast<uint32_t>(y - gy) * box_w + static_cast<uint32_t>(a.x1 - gx)) * bpp;
        if constexpr(bpp == 4) {
            const uint8_t * src = &bitmap[bit >> 3];
            lv_color_t * dst = &row[a.x1];
            int32_t n = a.x2 - a.x1 + 1;
            if((bit & 7u) != 0) {
                const uint32_t v = *src++ & 0x0Fu;
                if(v != 0) ink.put(*dst, table[v]);
                dst++;
                n--;
            }
            blit_row4(dst, src, n, ink, table);
            continue;
        }
        for(int32_t x = a.x1; x <= a.x2; x++, bit += bpp) {
            const uint32_t v = (static_cast<uint32_t>(bitmap[bit >> 3]) >> (8u - bpp - (bit & 7u))) & mask;
            if(v != 0) ink.put(row[x], table[v]);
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

    switch(bpp) {
        case 1: blit_glyph<1>(t, a, gx, gy, g.box_w, bitmap, dsc->color, dsc->opa); break;
        case 2: blit_glyph<2>(t, a, gx, gy, g.box_w, bitmap, dsc->color, dsc->opa); break;
        case 4: blit_glyph<4>(t, a, gx, gy, g.box_w, bitmap, dsc->color, dsc->opa); break;
        default: blit_glyph<8>(t, a, gx, gy, g.box_w, bitmap, dsc->color, dsc->opa); break;
    }
}

}
