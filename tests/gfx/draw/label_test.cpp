/*
 * Draws short texts with a test font whose glyphs are solid boxes and checks chosen pixels to see
 * where glyphs land and in which colour. The tests go through bit depths, recolour commands,
 * alignment, wrapping and clipping, with label_with supplying the settings each one alters. Two of
 * them compare whole canvases, one clipped against unclipped text and one hinted against unhinted
 * scrolling. Measured text sizes are checked as well, since lv_txt_get_size must treat recolour
 * commands as the drawing does.
 */
#include "canvas.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

lv_draw_label_dsc_t label_with(const lv_font_t * font, lv_color_t color)
{
    lv_draw_label_dsc_t d;
    lv_draw_label_dsc_init(&d);
    d.font = font;
    d.color = color;
    return d;
}

TEST(DrawLabel, GlyphsOfEveryBitDepthAreDrawnSolid)
{
    for(uint16_t bpp : {1, 2, 4, 8}) {
        TestFont tf(bpp);
        Canvas cv(30, 14);
        cv.fill(lv_color_white());
        const lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_hex(0x102030));
        const lv_area_t a = {0, 0, 29, 13};
        lv_draw_label(cv.ctx, &d, &a, "ab", nullptr);
        const int top = TestFont::glyph_top(0);
        // Glyph boxes are 4 px wide and start 10 px apart, so these are the first and last columns
        // of 'a' (0 and 3) and of 'b' (10 and 13). Rows top and top + 3 are the first and last of
        // the box.
        for(int x : {0, 3, 10, 13}) {
            EXPECT_EQ(cv.rgb(x, top), 0x102030u) << "bpp " << bpp << " x " << x;
            EXPECT_EQ(cv.rgb(x, top + 3), 0x102030u) << "bpp " << bpp << " x " << x;
        }
        EXPECT_EQ(cv.rgb(4, top), 0xFFFFFFu) << "beyond the glyph box";
        EXPECT_EQ(cv.rgb(0, top - 1), 0xFFFFFFu);
        EXPECT_EQ(cv.rgb(0, top + 4), 0xFFFFFFu) << "the base line lies below the box";
    }
}

TEST(DrawLabel, RecolourCommandColoursItsTextOnly)
{
    TestFont tf;
    Canvas cv(60, 14);
    cv.fill(lv_color_white());
    lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    d.flag = LV_TEXT_FLAG_RECOLOR;
    const lv_area_t a = {0, 0, 59, 13};
    lv_draw_label(cv.ctx, &d, &a, "#ff0000 a#b", nullptr);
    const int top = TestFont::glyph_top(0);
    // Only 'a' and 'b' are laid out: 'a' starts at x 0 in red, 'b' at x 10 in the label's black
    // again, and x 21 is already past the text.
    EXPECT_EQ(cv.rgb(1, top), 0xFF0000u) << "the command itself takes no room";
    EXPECT_EQ(cv.rgb(11, top), 0x000000u);
    EXPECT_EQ(cv.rgb(21, top), 0xFFFFFFu) << "two glyphs only";
}

TEST(DrawLabel, RecolourIsLiteralWithoutTheFlag)
{
    TestFont tf;
    lv_point_t with, without;
    lv_txt_get_size(&with, "#ff0000 a#", &tf.font, 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_RECOLOR);
    lv_txt_get_size(&without, "#ff0000 a#", &tf.font, 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    EXPECT_EQ(with.x, TestFont::advance);
    // Without the flag all ten characters of "#ff0000 a#" count; with it only the 'a' does.
    EXPECT_EQ(without.x, 10 * TestFont::advance);
}

TEST(DrawLabel, AlignmentPlacesEachLineInTheWidth)
{
    struct Case {
        lv_text_align_t align;
        int first_x;
    };
    /* "ab" is 20 px wide in a 60 px box. */
    const Case cases[] = {{LV_TEXT_ALIGN_LEFT, 0}, {LV_TEXT_ALIGN_CENTER, 20}, {LV_TEXT_ALIGN_RIGHT, 40}};
    for(const Case & c : cases) {
        TestFont tf;
        Canvas cv(60, 14);
        lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
        d.align = c.align;
        const lv_area_t a = {0, 0, 59, 13};
        lv_draw_label(cv.ctx, &d, &a, "ab", nullptr);
        const int top = TestFont::glyph_top(0);
        // Probes the column just left of the first glyph. Left alignment has none, as 0 - 1 is
        // negative, so the last column, 59, is checked instead and must be empty too.
        EXPECT_TRUE(cv.untouched(c.first_x - 1 < 0 ? 59 : c.first_x - 1, top)) << int(c.align);
        EXPECT_EQ(cv.rgb(c.first_x, top), 0u) << int(c.align);
    }
}

TEST(DrawLabel, WrapsIntoLinesWithLineSpace)
{
    TestFont tf;
    Canvas cv(40, 40);
    lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    d.line_space = 3;
    const lv_area_t a = {0, 0, 34, 39};
    lv_draw_label(cv.ctx, &d, &a, "aa bb", nullptr); /* 50 px in 35: two lines */
    // The second line starts one line height plus the 3 px of line space further down. The first
    // holds "aa " at 30 px, since another glyph would need 40 of the 35.
    const int second = TestFont::glyph_top(TestFont::line_height + 3);
    EXPECT_EQ(cv.rgb(0, TestFont::glyph_top(0)), 0u);
    EXPECT_TRUE(cv.untouched(30, TestFont::glyph_top(0))) << "the space ends the first line";
    EXPECT_EQ(cv.rgb(0, second), 0u);
    EXPECT_EQ(cv.rgb(10, second), 0u);
}

TEST(DrawLabel, NothingOutsideTheClip)
{
    TestFont tf;
    Canvas cv(40, 20);
    cv.clip = {5, 5, 14, 12};
    const lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    const lv_area_t a = {0, 0, 39, 19};
    lv_draw_label(cv.ctx, &d, &a, "aaaa\naaaa", nullptr);
    for(int y = 0; y < 20; y++) {
        for(int x = 0; x < 40; x++) {
            const bool in = x >= 5 && x <= 14 && y >= 5 && y <= 12;
            if(!in) {
                EXPECT_TRUE(cv.untouched(x, y)) << x << "," << y;
            }
        }
    }
    // Without this check a label that drew nothing would pass. Column 10 starts the second glyph
    // and lies inside the clip.
    EXPECT_EQ(cv.rgb(10, TestFont::glyph_top(0)), 0u);
}

TEST(DrawLabel, ClippedGlyphsKeepTheirPixels)
{
    /* Glyph rows pack two pixels a byte and odd-width glyphs start rows mid-byte: a clip
     * edge at any column must show exactly what the whole text shows there. */
    const lv_draw_label_dsc_t d = label_with(LV_FONT_DEFAULT, lv_color_black());
    const lv_area_t a = {0, 0, 59, 19};
    const char * text = "Wig&M%";
    Canvas whole(60, 20);
    whole.fill(lv_color_white());
    lv_draw_label(whole.ctx, &d, &a, text, nullptr);
    for(lv_coord_t x1 = 0; x1 < 8; x1++) {
        // Narrow, wider and open-ended clips are tried at each of eight left edges, 24 in all, so
        // that a clip edge falls on both even and odd columns within glyphs.
        for(lv_coord_t x2 : {lv_coord_t(x1 + 4), lv_coord_t(x1 + 9), lv_coord_t(59)}) {
            Canvas part(60, 20);
            part.fill(lv_color_white());
            part.clip = {x1, 0, x2, 19};
            lv_draw_label(part.ctx, &d, &a, text, nullptr);
            for(int y = 0; y < 20; y++) {
                for(int x = 0; x < 60; x++) {
                    // Inside the clip the pixel must equal the one drawn without a clip; outside
                    // it the white fill must remain.
                    const uint32_t want = x >= x1 && x <= x2 ? whole.rgb(x, y) : 0xFFFFFFu;
                    ASSERT_EQ(part.rgb(x, y), want) << "clip " << x1 << ".." << x2 << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace

namespace {

TEST(DrawLabel, LongTextDrawsTheSameWithAHint)
{
    TestFont tf;
    std::string text;
    // Every third line differs from its neighbours, so that drawing from the wrong line can show
    // up as a pixel difference.
    for(int i = 0; i < 400; i++) text += (i % 3 ? "ab ba\n" : "b a\n");
    const lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    // A line_start of -1 marks the hint as empty, which makes the first draw search from the top
    // of the text.
    lv_draw_label_hint_t hint = {-1, 0, 0};
    /* Scroll positions: the hint is made, reused, then dropped after a long jump. */
    for(int top : {-2000, -2012, -2100, -4000, -300}) {
        // 400 lines of 12 px make the area 4800 px tall. A top of -2000 scrolls 2000 / 12 = 166
        // whole lines out above the canvas, -300 only 25.
        const lv_area_t a = {0, static_cast<lv_coord_t>(top), 59, static_cast<lv_coord_t>(top + 400 * 12 - 1)};
        Canvas plain(60, 50), hinted(60, 50);
        lv_draw_label(plain.ctx, &d, &a, text.c_str(), nullptr);
        lv_draw_label(hinted.ctx, &d, &a, text.c_str(), &hint);
        int drawn = 0;
        for(size_t i = 0; i < plain.px.size(); i++) {
            // The hint may only shorten the search for the first visible line, never change a
            // pixel.
            ASSERT_EQ(plain.px[i].full, hinted.px[i].full) << "top " << top << " pixel " << i;
            if(plain.px[i].full != Canvas::sentinel) drawn++;
        }
        // Two blank canvases would compare equal, so something must have been drawn at each
        // position.
        EXPECT_GT(drawn, 0) << top;
    }
    EXPECT_GE(hint.line_start, 0) << "a hint was kept";
}

} // namespace

namespace {

TEST(DrawLabel, StaysInsideItsArea)
{
    TestFont tf;
    Canvas cv(40, 20);
    lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    d.flag = LV_TEXT_FLAG_EXPAND; /* one line however narrow the area */
    const lv_area_t a = {0, 0, 11, 7}; /* cuts the second glyph (10..13) and the glyph bottoms (6..9) */
    lv_draw_label(cv.ctx, &d, &a, "aa", nullptr);
    // Last pixel of the area in both directions and part of the second glyph. The next two probes
    // lie one column and one row further, where the glyphs would continue if the area did not cut
    // them.
    EXPECT_EQ(cv.rgb(11, 7), 0u);
    EXPECT_TRUE(cv.untouched(12, 7));
    EXPECT_TRUE(cv.untouched(0, 8));
    // Limiting the text to its area must not leak into the caller's context, or whatever is drawn
    // next would be cut as well.
    EXPECT_EQ(cv.clip.x2, 39) << "the caller's clip is left as it was";
    EXPECT_EQ(cv.ctx->clip_area, &cv.clip);
}

} // namespace

namespace {

TEST(DrawLabel, RecolourGoesOnOverALineBreak)
{
    TestFont tf;
    Canvas cv(40, 40);
    cv.fill(lv_color_white());
    lv_draw_label_dsc_t d = label_with(&tf.font, lv_color_black());
    d.flag = LV_TEXT_FLAG_RECOLOR;
    const lv_area_t a = {0, 0, 34, 39};
    const char * text = "#ff0000 aa bb# cc"; /* lines: "aa ", "bb# ", "cc" */
    lv_draw_label(cv.ctx, &d, &a, text, nullptr);
    const int h = TestFont::line_height;
    EXPECT_EQ(cv.rgb(0, TestFont::glyph_top(0)), 0xFF0000u);
    // The second line starts in the middle of the command, so the red set on the first line has to
    // be carried over the break.
    EXPECT_EQ(cv.rgb(10, TestFont::glyph_top(h)), 0xFF0000u) << "the continued part keeps its colour";
    EXPECT_EQ(cv.rgb(0, TestFont::glyph_top(2 * h)), 0x000000u) << "and the closing # ends it";
    EXPECT_EQ(cv.rgb(10, TestFont::glyph_top(2 * h)), 0x000000u) << "nothing after it is swallowed";

    lv_point_t size;
    // The limit of 35 equals the width of the area 0 to 34, so the text breaks at the same places.
    // The widest line is two letters and a space, 3 advances, and the command characters add
    // nothing.
    lv_txt_get_size(&size, text, &tf.font, 0, 0, 35, LV_TEXT_FLAG_RECOLOR);
    EXPECT_EQ(size.y, 3 * h) << "measured as drawn";
    EXPECT_EQ(size.x, 3 * TestFont::advance);
}

} // namespace
