/*
 * Checks how LVGL's bitmap font format turns a character into a glyph and a width. A test builds
 * character maps, and for kerning a pair list or class tables, wraps them in a Font and asks the
 * library for widths through the font's callbacks. Glyph widths differ, so a width shows which
 * glyph was picked.
 */
#include "lvgl.h"

#include <gtest/gtest.h>

namespace {

/* Three glyphs (ids 1..3), advances 8, 9 and 10 px; the cmaps and kerning under test point at them. */
const uint8_t bitmap[] = {0xFF, 0xFF, 0xFF, 0xFF};
// The second field is the advance in 1/16 px, hence 8 * 16 for 8 px. Id 0 is reserved for "no
// glyph".
const lv_font_fmt_txt_glyph_dsc_t glyphs[] = {
    {0, 0, 0, 0, 0, 0}, {0, 8 * 16, 2, 2, 0, 0}, {0, 9 * 16, 2, 2, 0, 0}, {0, 10 * 16, 2, 2, 0, 0}};

// Its pointers lead from font to dsc to cache inside the same object, so a copy would still point
// into the original. Maps and kerning tables are borrowed and must outlive it.
struct Font {
    lv_font_fmt_txt_glyph_cache_t cache{};
    lv_font_fmt_txt_dsc_t dsc{};
    lv_font_t font{};

    // kern is untyped: classes decides whether the library reads it as a pair list or as class
    // tables, so the two arguments must agree.
    Font(const lv_font_fmt_txt_cmap_t * cmaps, uint16_t cmap_num, const void * kern = nullptr, bool classes = false)
    {
        dsc.glyph_bitmap = bitmap;
        dsc.glyph_dsc = glyphs;
        dsc.cmaps = cmaps;
        dsc.cmap_num = cmap_num;
        dsc.bpp = 4;
        dsc.kern_dsc = kern;
        // The scale is in 1/16 too, so 16 leaves the kerning values unchanged.
        dsc.kern_scale = 16;
        dsc.kern_classes = classes ? 1 : 0;
        dsc.cache = &cache;
        font.get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt;
        font.get_glyph_bitmap = lv_font_get_bitmap_fmt_txt;
        font.line_height = 10;
        font.base_line = 2;
        font.dsc = &dsc;
    }
    // b is the character that follows; its kerning against a is part of the result.
    int width(uint32_t a, uint32_t b = 0) { return lv_font_get_glyph_width(&font, a, b); }
};

TEST(FontFormat, EveryCharacterMapKind)
{
    static const uint8_t full_ofs[] = {0, 2}; /* 'a' -> 1, 'b' -> 3 */
    static const uint16_t sparse_list[] = {0, 5, 0x100}; /* U+1000, U+1005, U+1100 */
    static const uint16_t sparse_ids[] = {3, 2, 1};
    // Sparse lists hold ascending offsets from the first code point. SPARSE_FULL adds the id at
    // the same index: U+1005 is index 1, so 0 + 2 is glyph 2, 9 px. SPARSE_TINY adds the index
    // itself: U+2100 is index 2, so 1 + 2 is glyph 3, 10 px.
    const lv_font_fmt_txt_cmap_t cmaps[] = {
        {'a', 2, 1, nullptr, full_ofs, 0, LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL},
        {0x1000, 0x101, 0, sparse_list, sparse_ids, 3, LV_FONT_FMT_TXT_CMAP_SPARSE_FULL},
        {0x2000, 0x101, 1, sparse_list, nullptr, 3, LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},
        {'x', 3, 1, nullptr, nullptr, 0, LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},
    };
    Font f(cmaps, 4);
    const struct {
        uint32_t letter;
        int width; /* 0: no glyph */
    } cases[] = {
        {'a', 8},    {'b', 10},    {'c', 0},    {0x1000, 10}, {0x1005, 9}, {0x1100, 8}, {0x1001, 0}, {0x2000, 8},
        {0x2005, 9}, {0x2100, 10}, {0x2003, 0}, {'x', 8},     {'y', 9},    {'z', 10},   {'w', 0},    {0x10FFFF, 0},
    };
    for(const auto & c : cases) {
        EXPECT_EQ(f.width(c.letter), c.width) << std::hex << c.letter;
        EXPECT_EQ(lv_font_get_glyph_bitmap(&f.font, c.letter) != nullptr, c.width != 0) << std::hex << c.letter;
    }
}

TEST(FontFormat, KerningByPairsAndByClasses)
{
    const lv_font_fmt_txt_cmap_t cmap = {'a', 3, 1, nullptr, nullptr, 0, LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY};

    static const uint8_t pair_ids[] = {1, 2, 2, 3}; /* (a,b) and (b,c), sorted */
    static const int8_t pair_values[] = {-32, 16}; /* in 1/16 px: -2 px and +1 px */
    lv_font_fmt_txt_kern_pair_t pairs{};
    pairs.glyph_ids = pair_ids;
    pairs.values = pair_values;
    pairs.pair_cnt = 2;
    // 0 means 8-bit ids, matching the type of pair_ids.
    pairs.glyph_ids_size = 0;
    Font by_pairs(&cmap, 1, &pairs);
    EXPECT_EQ(by_pairs.width('a', 'b'), 6);
    EXPECT_EQ(by_pairs.width('b', 'c'), 10);
    EXPECT_EQ(by_pairs.width('a', 'c'), 8);
    EXPECT_EQ(by_pairs.width('c', 'a'), 10);

    static const uint8_t left_map[] = {0, 1, 2, 0}; /* by glyph id */
    static const uint8_t right_map[] = {0, 0, 1, 1};
    // The index is (left - 1) * right_class_cnt + right - 1. For (b,c) that is 1, so 9 px - 48/16
    // gives 6.
    static const int8_t class_values[] = {-16, /* left 1, right 1 */ -48 /* left 2, right 1 */};
    lv_font_fmt_txt_kern_classes_t classes{};
    classes.class_pair_values = class_values;
    classes.left_class_mapping = left_map;
    classes.right_class_mapping = right_map;
    classes.left_class_cnt = 2;
    classes.right_class_cnt = 1;
    Font by_classes(&cmap, 1, &classes, true);
    EXPECT_EQ(by_classes.width('a', 'b'), 7);
    EXPECT_EQ(by_classes.width('b', 'c'), 6);
    EXPECT_EQ(by_classes.width('c', 'b'), 10) << "class 0 has no kerning";
    EXPECT_EQ(by_classes.width('a', 'a'), 8);
}

} // namespace
