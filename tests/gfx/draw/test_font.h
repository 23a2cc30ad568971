#ifndef TESTS_GFX_DRAW_TEST_FONT_H
#define TESTS_GFX_DRAW_TEST_FONT_H

#include "lvgl.h"

#include <array>
#include <vector>

/* A font of printable ASCII where every glyph is a solid 4 x 4 block advancing 10 px (the
 * space is empty), line height 12, base line 2, at a chosen bit depth. Exact numbers make
 * layout checks plain. */
struct TestFont {
    static constexpr int advance = 10;
    static constexpr int box = 4;
    static constexpr int line_height = 12;
    static constexpr int base_line = 2;

    std::vector<uint8_t> bitmap;
    std::array<lv_font_fmt_txt_glyph_dsc_t, 97> glyphs{};
    lv_font_fmt_txt_cmap_t cmap{};
    lv_font_fmt_txt_glyph_cache_t cache{};
    lv_font_fmt_txt_dsc_t dsc{};
    lv_font_t font{};

    explicit TestFont(uint16_t bpp = 4)
    {
        bitmap.assign(static_cast<size_t>(box * box * bpp / 8), 0xFF);
        for(size_t i = 1; i < glyphs.size(); i++) {
            lv_font_fmt_txt_glyph_dsc_t & g = glyphs[i];
            g.bitmap_index = 0;
            g.adv_w = advance * 16;
            const bool space = i == 1;
            g.box_w = space ? 0 : box;
            g.box_h = space ? 0 : box;
            g.ofs_x = 0;
            g.ofs_y = 0;
        }
        cmap.range_start = 0x20;
        cmap.range_length = 96;
        cmap.glyph_id_start = 1;
        cmap.type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY;
        dsc.glyph_bitmap = bitmap.data();
        dsc.glyph_dsc = glyphs.data();
        dsc.cmaps = &cmap;
        dsc.cmap_num = 1;
        dsc.bpp = bpp;
        dsc.cache = &cache;
        font.get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt;
        font.get_glyph_bitmap = lv_font_get_bitmap_fmt_txt;
        font.line_height = line_height;
        font.base_line = base_line;
        font.dsc = &dsc;
    }
    TestFont(const TestFont &) = delete;
    TestFont & operator=(const TestFont &) = delete;

    /* Top of a glyph's box for a line starting at y. */
    static int glyph_top(int line_y) { return line_y + line_height - base_line - box; }
};

#endif
