/*
 * Measures the built-in default font through the library's font and text calls. Single glyph
 * lookups check metrics, symbols and what a missing character yields, while text widths check
 * weight and kerning, which show only in the sum over several letters. Fixed metrics are compared
 * exactly, and values that depend on rounding or on the outline get a narrow range.
 */
#include "lvgl.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Decodes the first character of a UTF-8 string: the two bytes c2 b0 give 0xB0. The decoder moves
// i past that character, and the new position is dropped.
uint32_t code_point(const char * utf8)
{
    uint32_t i = 0;
    return _lv_txt_encoded_next(utf8, &i);
}

TEST(DefaultFont, MetricsOfMontserrat14)
{
    const lv_font_t * f = LV_FONT_DEFAULT;
    ASSERT_EQ(f, &lv_font_montserrat_14);
    EXPECT_EQ(lv_font_get_line_height(f), 16);
    EXPECT_EQ(f->base_line, 3);
    EXPECT_EQ(f->fallback, nullptr);

    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(f, &g, 'A', 0));
    EXPECT_EQ(g.bpp, 4);
    EXPECT_EQ(g.resolved_font, f);
    EXPECT_GE(g.adv_w, 8);
    EXPECT_LE(g.adv_w, 11);
    EXPECT_GE(g.box_h, 9) << "cap height of a 14 px face";
    EXPECT_LE(g.box_h, 11);
    EXPECT_NE(lv_font_get_glyph_bitmap(f, 'A'), nullptr);
}

TEST(DefaultFont, MediumWeightSetsTextAsWideAsUpstream)
{
    /* Upstream's default face is the 500 weight, which sets this line 232 px wide; Regular
     * sets it about 5 px narrower, so labels sized to their text and wrapped lines would
     * come out differently from what programs were laid out against. */
    const char * line = "Status: an error text and normal";
    const lv_coord_t w =
        lv_txt_get_width(line, static_cast<uint32_t>(strlen(line)), LV_FONT_DEFAULT, 0, LV_TEXT_FLAG_NONE);
    // The range allows 2 px either way around 232. The narrower weight, at about 227, still falls
    // outside it.
    EXPECT_GE(w, 230);
    EXPECT_LE(w, 234);
}

TEST(DefaultFont, KerningPullsPairsTogether)
{
    /* The face's kerning lives in extension lookups that a plain conversion drops. */
    for(const char * pair : {"To", "Te", "LT"}) {
        // Measures the two letters one at a time, the second by starting one byte further on. Any
        // difference from the width of the whole pair is the kerning.
        const lv_coord_t apart = lv_txt_get_width(pair, 1, LV_FONT_DEFAULT, 0, LV_TEXT_FLAG_NONE) +
                                 lv_txt_get_width(pair + 1, 1, LV_FONT_DEFAULT, 0, LV_TEXT_FLAG_NONE);
        EXPECT_LT(lv_txt_get_width(pair, 2, LV_FONT_DEFAULT, 0, LV_TEXT_FLAG_NONE), apart) << pair;
    }
}

TEST(DefaultFont, HasTheSymbolsAndTheDegreeSign)
{
    const char * present[] = {LV_SYMBOL_OK,        LV_SYMBOL_RIGHT,   LV_SYMBOL_WIFI,     LV_SYMBOL_USB,
                              LV_SYMBOL_BLUETOOTH, LV_SYMBOL_SD_CARD, LV_SYMBOL_NEW_LINE, LV_SYMBOL_BACKSPACE,
                              LV_SYMBOL_BULLET,    "\xc2\xb0"};
    for(const char * s : present) {
        lv_font_glyph_dsc_t g;
        EXPECT_TRUE(lv_font_get_glyph_dsc(LV_FONT_DEFAULT, &g, code_point(s), 0)) << std::hex << code_point(s);
        EXPECT_GT(g.box_w, 0);
        EXPECT_GT(g.adv_w, 0);
    }
}

TEST(DefaultFont, MissingGlyphTakesNoRoom)
{
    lv_font_glyph_dsc_t g;
    // An ideograph and an accented letter are ordinary characters that the face lacks; the third
    // value is the library's placeholder symbol.
    for(uint32_t letter : {0x4E00u, 0xE9u, static_cast<uint32_t>(code_point(LV_SYMBOL_DUMMY))}) {
        EXPECT_FALSE(lv_font_get_glyph_dsc(LV_FONT_DEFAULT, &g, letter, 0)) << std::hex << letter;
        EXPECT_EQ(g.adv_w, 0);
        EXPECT_EQ(lv_font_get_glyph_bitmap(LV_FONT_DEFAULT, letter), nullptr);
    }
    // The literal is split because a hex escape takes in all hex digits that follow, and the final
    // a is one. The length counts bytes: one for each a and two for the accented letter.
    EXPECT_EQ(lv_txt_get_width("a\xc3\xa9"
                               "a",
                               4, LV_FONT_DEFAULT, 0, LV_TEXT_FLAG_NONE),
              2 * lv_font_get_glyph_width(LV_FONT_DEFAULT, 'a', 0));
}

TEST(DefaultFont, FallbackFontSuppliesMissingGlyphs)
{
    // Both fonts are copies, so the shared font stays unchanged. They have the same glyph data,
    // and only the address in resolved_font tells which of them answered.
    lv_font_t primary = lv_font_montserrat_14;
    lv_font_t fallback = lv_font_montserrat_14;
    primary.get_glyph_dsc = [](const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t) { return false; };
    primary.fallback = &fallback;
    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(&primary, &g, 'A', 0));
    EXPECT_EQ(g.resolved_font, &fallback);
}

TEST(DefaultFont, TabIsTwoSpaces)
{
    /* Rounded once from the doubled fractional advance. */
    const int tab = lv_font_get_glyph_width(LV_FONT_DEFAULT, '\t', 0);
    // Rounding the space and the tab separately can put them one pixel apart. An advance of 3.6
    // gives a space of 4 and a tab of 7, while 3.4 gives 3 and 7.
    const int space = lv_font_get_glyph_width(LV_FONT_DEFAULT, ' ', 0);
    EXPECT_GE(tab, 2 * space - 1);
    EXPECT_LE(tab, 2 * space + 1);
    EXPECT_GT(space, 0);
}

} // namespace
