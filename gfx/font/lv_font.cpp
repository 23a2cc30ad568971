/*
 * Finds and measures glyphs through a font's own callbacks. The descriptor look-up walks the
 * fallback chain and records the font that answered in resolved_font; the bitmap look-up asks just
 * the font it is given, so it needs that resolved font, not the head of the chain.
 */
#include "lv_font.h"

extern "C" {

const uint8_t * lv_font_get_glyph_bitmap(const lv_font_t * font_p, uint32_t letter)
{
    if(font_p == nullptr || font_p->get_glyph_bitmap == nullptr) return nullptr;
    return font_p->get_glyph_bitmap(font_p, letter);
}

bool lv_font_get_glyph_dsc(const lv_font_t * font_p, lv_font_glyph_dsc_t * dsc_out, uint32_t letter,
                           uint32_t letter_next)
{
    dsc_out->resolved_font = nullptr;
    for(const lv_font_t * f = font_p; f != nullptr; f = f->fallback) {
        // A font may answer with a placeholder; that counts as a miss and the walk goes on.
        if(f->get_glyph_dsc != nullptr && f->get_glyph_dsc(f, dsc_out, letter, letter_next) &&
           !dsc_out->is_placeholder) {
            dsc_out->resolved_font = f;
            return true;
        }
    }
    /* A glyph no font in the chain has takes no room and draws nothing. */
    dsc_out->resolved_font = nullptr;
    dsc_out->adv_w = 0;
    dsc_out->box_w = 0;
    dsc_out->box_h = font_p != nullptr ? static_cast<uint16_t>(font_p->line_height) : 0;
    dsc_out->ofs_x = 0;
    dsc_out->ofs_y = 0;
    dsc_out->bpp = 1;
    dsc_out->is_placeholder = 1;
    return false;
}

uint16_t lv_font_get_glyph_width(const lv_font_t * font, uint32_t letter, uint32_t letter_next)
{
    if(font == nullptr) return 0;
    lv_font_glyph_dsc_t g;
    lv_font_get_glyph_dsc(font, &g, letter, letter_next);
    return g.adv_w;
}
}
