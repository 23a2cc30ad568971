#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_raster.h"

using namespace lv_sw;

namespace {

/* Coverage of an n-bit glyph pixel spread over 0..255. */
constexpr uint8_t opa_of(uint32_t v, uint32_t bpp)
{
    switch(bpp) {
        case 1: return v ? 255 : 0;
        case 2: return static_cast<uint8_t>(v * 85);
        case 4: return static_cast<uint8_t>(v * 17);
        default: return static_cast<uint8_t>(v);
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

    const uint32_t mask = (1u << bpp) - 1u;
    const lv_opa_t opa = dsc->opa;
    /* The glyph is one bit stream, rows back to back. */
    for(int32_t y = a.y1; y <= a.y2; y++) {
        lv_color_t * row = t.row(y) - t.buf_area.x1;
        uint32_t bit = (static_cast<uint32_t>(y - gy) * g.box_w + static_cast<uint32_t>(a.x1 - gx)) * bpp;
        for(int32_t x = a.x1; x <= a.x2; x++, bit += bpp) {
            const uint32_t byte = bitmap[bit >> 3];
            const uint32_t shift = 8u - bpp - (bit & 7u);
            const uint8_t cov = opa_of((byte >> shift) & mask, bpp);
            if(cov == 0) continue;
            blend_px(row[x], dsc->color, opa >= LV_OPA_MAX ? cov : div255(static_cast<uint32_t>(cov) * opa));
        }
    }
}

}
