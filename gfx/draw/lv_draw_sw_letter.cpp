#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

using namespace lv_sw;

namespace {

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
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const Row row = t.screen_row(y);
        uint32_t bit = (static_cast<uint32_t>(y - gy) * box_w + static_cast<uint32_t>(a.x1 - gx)) * bpp;
        if constexpr(bpp == 4) {
            /* Two pixels a byte, the most common format: read each byte once and step over
             * empty pairs, which most of a glyph's box is. */
            const uint8_t * src = &bitmap[bit >> 3];
            lv_color_t * dst = &row[a.x1];
            int32_t n = a.x2 - a.x1 + 1;
            if((bit & 7u) != 0 && n > 0) {
                const uint32_t v = *src++ & 0x0Fu;
                if(v != 0) blend_px(*dst, color, table[v]);
                dst++;
                n--;
            }
            for(; n >= 2; n -= 2, src++, dst += 2) {
                const uint32_t byte = *src;
                if(byte == 0) continue;
                if(byte >> 4) blend_px(dst[0], color, table[byte >> 4]);
                if(byte & 0x0Fu) blend_px(dst[1], color, table[byte & 0x0Fu]);
            }
            if(n > 0 && (*src >> 4) != 0) blend_px(*dst, color, table[*src >> 4]);
            continue;
        }
        for(int32_t x = a.x1; x <= a.x2; x++, bit += bpp) {
            const uint32_t v = (static_cast<uint32_t>(bitmap[bit >> 3]) >> (8u - bpp - (bit & 7u))) & mask;
            if(v != 0) blend_px(row[x], color, table[v]);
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
