/*
 * Draws rectangles, borders, outlines, gradients and shadows into small in-memory canvases and
 * checks the resulting pixels. A test usually starts from a solid-fill descriptor, changes the
 * fields it is about, passes it to lv_draw_rect with the canvas context, and reads pixels back.
 * Some tests probe coordinates worked out from the geometry; others draw the same shape in two
 * ways and require equal pixels. A canvas left unfilled can show which pixels were never written,
 * while one filled first gives translucent and anti-aliased edges a known colour to mix with. The
 * last test goes below rectangles and calls the software blend directly with its own source and
 * mask.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Opacity, radius, border and shadow settings stay at the library's defaults, so callers set only
// what they test. The exact-fill test relies on the default background opacity being full.
lv_draw_rect_dsc_t plain_rect(lv_color_t c)
{
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.bg_color = c;
    return d;
}

/* Widths and left edges around the fill's four- and sixty-four-pixel steps and its alignment. */
TEST(DrawRect, FillsExactlyItsAreaWithTheColour)
{
    const lv_draw_rect_dsc_t d = plain_rect(lv_color_hex(0x2A289D));
    for(int x1 : {0, 1, 2, 3, 5}) {
        for(int w : {1, 3, 7, 8, 13, 64, 67, 131}) {
            Canvas cv(140, 5);
            // Area corners are inclusive, hence the - 1: x1 = 5 with w = 131 covers columns 5 to
            // 135. That still fits the 140-pixel canvas, and rows 0 and 4 stay free to catch
            // writes above or below the area.
            const lv_area_t a = {static_cast<lv_coord_t>(x1), 1, static_cast<lv_coord_t>(x1 + w - 1), 3};
            lv_draw_rect(cv.ctx, &d, &a);
            for(int y = 0; y < cv.h; y++) {
                for(int x = 0; x < cv.w; x++) {
                    const bool in = x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
                    if(in) {
                        // Compares the whole pixel including its alpha byte, so a right colour
                        // with wrong alpha also fails.
                        ASSERT_EQ(cv.at(x, y).full, 0xFF2A289Du) << x << "," << y << " of " << x1 << "+" << w;
                    }
                    else {
                        ASSERT_TRUE(cv.untouched(x, y)) << x << "," << y << " of " << x1 << "+" << w;
                    }
                }
            }
        }
    }
}

TEST(DrawRect, BufferOffsetMapsScreenCoordinates)
{
    // The buffer covers screen columns 100 to 109 and rows 50 to 59, and pixels are read back in
    // screen coordinates too. Of the rectangle only 100 to 102 by 50 to 52 falls inside, so 103
    // and 53 are the first column and row that must stay unwritten.
    Canvas cv(10, 10, 100, 50);
    const lv_draw_rect_dsc_t d = plain_rect(lv_color_hex(0xFF0000));
    const lv_area_t a = {95, 45, 102, 52}; /* partly left of and above the buffer */
    lv_draw_rect(cv.ctx, &d, &a);
    EXPECT_EQ(cv.rgb(100, 50), 0xFF0000u);
    EXPECT_EQ(cv.rgb(102, 52), 0xFF0000u);
    EXPECT_TRUE(cv.untouched(103, 50));
    EXPECT_TRUE(cv.untouched(100, 53));
}

TEST(DrawRect, HalfOpacityMixesWithWhatIsBelow)
{
    Canvas cv(4, 4);
    cv.fill(lv_color_black());
    lv_draw_rect_dsc_t d = plain_rect(lv_color_white());
    d.bg_opa = LV_OPA_50;
    const lv_area_t a = {0, 0, 3, 3};
    lv_draw_rect(cv.ctx, &d, &a);
    // White at half opacity over black lands near 127; one step either way is allowed for
    // rounding.
    EXPECT_NEAR(cv.at(1, 1).ch.red, 127, 1);
    EXPECT_EQ(cv.at(1, 1).ch.red, cv.at(1, 1).ch.blue);
}

TEST(DrawRect, RoundedCornersAreAntiAliasedAndSymmetric)
{
    Canvas cv(40, 30);
    cv.fill(lv_color_white());
    lv_draw_rect_dsc_t d = plain_rect(lv_color_black());
    d.radius = 8;
    const lv_area_t a = {0, 0, 39, 29};
    lv_draw_rect(cv.ctx, &d, &a);

    EXPECT_EQ(cv.rgb(0, 0), 0xFFFFFFu) << "the corner itself stays clear";
    EXPECT_EQ(cv.rgb(20, 15), 0x000000u);
    EXPECT_EQ(cv.rgb(0, 15), 0x000000u) << "straight edges are solid";
    int partial = 0;
    for(int y = 0; y < 30; y++) {
        for(int x = 0; x < 40; x++) {
            const uint8_t v = cv.at(x, y).ch.red;
            // The rectangle fills the canvas, so column x mirrors to 39 - x and row y to 29 - y.
            // Comparing these pairs checks the four corners against one another without fixing
            // exact shades.
            EXPECT_EQ(v, cv.at(39 - x, y).ch.red) << x << "," << y;
            EXPECT_EQ(v, cv.at(x, 29 - y).ch.red) << x << "," << y;
            if(v != 0 && v != 255) partial++;
        }
    }
    EXPECT_GT(partial, 8) << "the curve has intermediate shades";
}

TEST(DrawRect, RoundedRectDrawnInStripsMatchesOneDrawnWhole)
{
    struct Case {
        lv_coord_t radius;
        lv_opa_t opa;
        lv_area_t area;
        lv_coord_t border; /* width, 0: none */
        lv_border_side_t sides;
    };
    const Case cases[] = {
        {8, LV_OPA_COVER, {3, 2, 36, 27}, 0, LV_BORDER_SIDE_FULL},
        {8, LV_OPA_50, {3, 2, 36, 27}, 0, LV_BORDER_SIDE_FULL},
        {LV_RADIUS_CIRCLE,
         LV_OPA_COVER,
         {5, 4, 32, 13},
         0,
         LV_BORDER_SIDE_FULL}, /* a pill: end rows have no full pixel */
        {LV_RADIUS_CIRCLE, LV_OPA_COVER, {10, 3, 29, 22}, 0, LV_BORDER_SIDE_FULL}, /* a circle */
        {8, LV_OPA_COVER, {3, 2, 36, 27}, 3, LV_BORDER_SIDE_FULL},
        {8, LV_OPA_50, {3, 2, 36, 27}, 3, LV_BORDER_SIDE_FULL},
        {2, LV_OPA_COVER, {3, 2, 36, 27}, 5, LV_BORDER_SIDE_FULL}, /* the inner edge is square */
        {6, LV_OPA_COVER, {3, 2, 36, 27}, 2, static_cast<lv_border_side_t>(LV_BORDER_SIDE_LEFT | LV_BORDER_SIDE_TOP)},
        {0, LV_OPA_70, {3, 2, 36, 27}, 4, LV_BORDER_SIDE_RIGHT},
    };
    for(const Case & c : cases) {
        for(const int strip : {1, 3, 7}) {
            for(const bool across : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", opa " << int(c.opa) << ", border "
                                                  << c.border << ", strip " << strip << (across ? " across" : " down"));
                lv_draw_rect_dsc_t d = plain_rect(lv_color_hex(0x1E90FF));
                d.radius = c.radius;
                d.bg_opa = c.opa;
                d.border_width = c.border;
                d.border_side = c.sides;
                d.border_color = lv_color_hex(0xB22222);
                d.border_opa = c.opa;
                // Both canvases start from the same white, because translucent fills and curved
                // edges mix with what is already there.
                Canvas whole(40, 30), strips(40, 30);
                whole.fill(lv_color_white());
                strips.fill(lv_color_white());
                lv_draw_rect(whole.ctx, &d, &c.area);
                // Strips must neither overlap nor leave gaps: a row covered twice at half opacity
                // would be mixed twice and differ from the whole drawing. With strip 7 across,
                // they start at 0, 7, 14, 21 and 28, and std::min cuts the last one to rows 28 and
                // 29.
                for(int k = 0; k < (across ? 30 : 40); k += strip) {
                    const auto lo = static_cast<lv_coord_t>(k);
                    const auto hi = static_cast<lv_coord_t>(std::min(across ? 29 : 39, k + strip - 1));
                    strips.clip = across ? lv_area_t{0, lo, 39, hi} : lv_area_t{lo, 0, hi, 29};
                    // The full area is passed again and only the clip moves, so the corners must
                    // come from the whole shape and not from the visible strip.
                    lv_draw_rect(strips.ctx, &d, &c.area);
                }
                for(int y = 0; y < 30; y++) {
                    for(int x = 0; x < 40; x++) ASSERT_EQ(strips.at(x, y).full, whole.at(x, y).full) << x << "," << y;
                }
            }
        }
    }
}

TEST(DrawRect, CircleRadiusIsClampedToTheShortSide)
{
    Canvas cv(20, 10);
    cv.fill(lv_color_white());
    lv_draw_rect_dsc_t d = plain_rect(lv_color_black());
    // The short side is 10, so the radius comes down to 5 and the top edge is straight from column
    // 5 to 14, which includes the probe at column 10.
    d.radius = LV_RADIUS_CIRCLE;
    const lv_area_t a = {0, 0, 19, 9};
    lv_draw_rect(cv.ctx, &d, &a);
    EXPECT_EQ(cv.rgb(10, 0), 0x000000u) << "a pill: the top middle is covered";
    EXPECT_EQ(cv.rgb(0, 0), 0xFFFFFFu);
    EXPECT_LT(cv.at(0, 5).ch.red, 128) << "the round end reaches the left edge at mid height";
}

TEST(DrawRect, BorderDrawsOnlyTheSelectedSides)
{
    struct Case {
        lv_border_side_t side;
        bool top, bottom, left, right;
    };
    const Case cases[] = {
        {LV_BORDER_SIDE_FULL, true, true, true, true},
        {LV_BORDER_SIDE_BOTTOM, false, true, false, false},
        {static_cast<lv_border_side_t>(LV_BORDER_SIDE_LEFT | LV_BORDER_SIDE_TOP), true, false, true, false},
    };
    for(const Case & c : cases) {
        Canvas cv(20, 20);
        // The background is white, so a side that is not selected shows white where the blue
        // border would be.
        lv_draw_rect_dsc_t d = plain_rect(lv_color_white());
        d.border_color = lv_color_hex(0x0000FF);
        d.border_width = 2;
        d.border_side = c.side;
        const lv_area_t a = {0, 0, 19, 19};
        lv_draw_rect(cv.ctx, &d, &a);
        const uint32_t blue = 0x0000FF, white = 0xFFFFFF;
        // Probes sit at the middle of a side, away from corners where two sides meet. With width 2
        // the border takes indices 0, 1, 18 and 19; 1 and 18 are its innermost pixels, 2 and 17
        // the first ones past it.
        EXPECT_EQ(cv.rgb(10, 1), c.top ? blue : white) << int(c.side);
        EXPECT_EQ(cv.rgb(10, 18), c.bottom ? blue : white) << int(c.side);
        EXPECT_EQ(cv.rgb(1, 10), c.left ? blue : white) << int(c.side);
        EXPECT_EQ(cv.rgb(18, 10), c.right ? blue : white) << int(c.side);
        EXPECT_EQ(cv.rgb(10, 2), white) << "the border is 2 px wide";
        EXPECT_EQ(cv.rgb(2, 10), white) << "the border is 2 px wide";
        EXPECT_EQ(cv.rgb(17, 10), white) << "the border is 2 px wide";
        EXPECT_EQ(cv.rgb(10, 10), white);
    }
}

TEST(DrawRect, OutlineLeavesItsPadEmpty)
{
    Canvas cv(30, 30);
    lv_draw_rect_dsc_t d = plain_rect(lv_color_white());
    // Going up from the object's top row 10, the pad of 3 takes rows 9 to 7, the outline rows 6
    // and 5, and row 4 is outside again.
    d.outline_width = 2;
    d.outline_pad = 3;
    d.outline_color = lv_color_hex(0xFF0000);
    const lv_area_t a = {10, 10, 19, 19};
    lv_draw_rect(cv.ctx, &d, &a);
    EXPECT_EQ(cv.rgb(15, 10), 0xFFFFFFu);
    EXPECT_TRUE(cv.untouched(15, 8)) << "pad";
    EXPECT_EQ(cv.rgb(15, 6), 0xFF0000u);
    EXPECT_EQ(cv.rgb(15, 5), 0xFF0000u);
    EXPECT_TRUE(cv.untouched(15, 4));
}

TEST(DrawRect, GradientEndsAreTheStopColours)
{
    for(lv_grad_dir_t dir : {LV_GRAD_DIR_VER, LV_GRAD_DIR_HOR}) {
        Canvas cv(16, 16);
        lv_draw_rect_dsc_t d = plain_rect(lv_color_hex(0xFF0000));
        d.bg_grad.dir = dir;
        d.bg_grad.stops[0].color = lv_color_hex(0xFF0000);
        d.bg_grad.stops[0].frac = 0;
        d.bg_grad.stops[1].color = lv_color_hex(0x0000FF);
        d.bg_grad.stops[1].frac = 255;
        d.bg_grad.stops_count = 2;
        const lv_area_t a = {0, 0, 15, 15};
        lv_draw_rect(cv.ctx, &d, &a);
        // The end probe is at 15 along the gradient's direction and 7 across it: (15, 7) when
        // horizontal, (7, 15) when vertical. The start probe uses 0 in place of 15.
        const int ex = dir == LV_GRAD_DIR_HOR ? 15 : 7;
        const int ey = dir == LV_GRAD_DIR_VER ? 15 : 7;
        EXPECT_EQ(cv.rgb(dir == LV_GRAD_DIR_HOR ? 0 : 7, dir == LV_GRAD_DIR_VER ? 0 : 7), 0xFF0000u);
        EXPECT_EQ(cv.rgb(ex, ey), 0x0000FFu);
        const lv_color_t mid = cv.at(dir == LV_GRAD_DIR_HOR ? 8 : 3, dir == LV_GRAD_DIR_VER ? 8 : 3);
        // Position 8 of 0 to 15 is about halfway, so red and blue should both be well above 60;
        // the loose bound leaves room for rounding.
        EXPECT_GT(mid.ch.red, 60);
        EXPECT_GT(mid.ch.blue, 60);
    }
}

TEST(DrawRect, ShadowShowsAroundTheObjectOnly)
{
    Canvas cv(40, 40);
    cv.fill(lv_color_white());
    lv_draw_rect_dsc_t d = plain_rect(lv_color_white());
    // With no background drawn, the canvas shows through, so white at (20, 17) proves the shadow
    // is left out beneath the object.
    d.bg_opa = LV_OPA_TRANSP;
    d.shadow_width = 6;
    d.shadow_ofs_y = 4;
    d.shadow_opa = LV_OPA_COVER;
    d.shadow_color = lv_color_black();
    const lv_area_t a = {10, 10, 29, 24};
    lv_draw_rect(cv.ctx, &d, &a);
    EXPECT_EQ(cv.rgb(20, 17), 0xFFFFFFu) << "nothing under the object";
    // The offset of 4 moves the shadow's bottom edge from row 24 to row 28. Row 26 is inside that
    // edge, row 29 just past it, and row 38 beyond the reach of the blur.
    EXPECT_LT(cv.at(20, 26).ch.red, 200) << "dark below it";
    EXPECT_EQ(cv.rgb(20, 38), 0xFFFFFFu) << "faded out further away";
    EXPECT_LT(cv.at(20, 26).ch.red, cv.at(20, 29).ch.red) << "fading with distance";
}

/* A shadow's coverage is kept once it is drawn again: after the draw that kept it was cut short
 * by a clip, and in another colour, it matches the same shadow drawn afresh lower down. */
TEST(DrawRect, ShadowDrawnAgainMatchesOneDrawnAfresh)
{
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.bg_opa = LV_OPA_TRANSP;
    d.radius = 8;
    d.shadow_width = 15;
    d.shadow_spread = 2;
    d.shadow_ofs_x = 4;
    d.shadow_ofs_y = 6;
    d.shadow_opa = LV_OPA_60;
    Canvas cv(160, 200);
    cv.fill(lv_color_white());
    // The same 80 by 50 rectangle, 100 rows apart. Offset, spread and blur keep each shadow within
    // its own half of the canvas, so the halves can be compared directly.
    const lv_area_t kept = {30, 20, 109, 69}, fresh = {30, 120, 109, 169};
    lv_draw_rect(cv.ctx, &d, &kept);
    cv.clip = {0, 0, 60, 99}; /* the draw that keeps it reaches only the left side */
    lv_draw_rect(cv.ctx, &d, &kept);
    for(lv_color_t c : {lv_color_black(), lv_color_hex(0x1E90FF)}) {
        d.shadow_color = c;
        // Lifts the narrow clip set above; otherwise the lower rectangle, which starts at row 120,
        // would be cut away entirely.
        cv.clip = cv.buf_area;
        cv.fill(lv_color_white());
        lv_draw_rect(cv.ctx, &d, &kept);
        lv_draw_rect(cv.ctx, &d, &fresh);
        ASSERT_TRUE(same_as_moved(cv, {0, 0, 159, 99}, 0, 100));
        // Two blank halves would match as well, so a minimum of painted pixels is required.
        EXPECT_GT(painted(cv, {0, 0, 159, 99}, 0xFFFFFFu), 1500);
    }
}

TEST(DrawRect, ShadowFadeIsCentredOnTheOffsetEdge)
{
    struct Case {
        lv_coord_t width;
        // Only tested for being above zero, to choose between the two sets of checks; the rows
        // themselves are written out there for an offset of 2.
        int crisp_rows; /* rows below the object at full strength; 0: fading */
    };
    /* Buttons' 2 px shadow is a crisp offset copy, 2 rows below and nothing at the sides; a
     * wide one is half strength where the offset edge runs. */
    const Case cases[] = {{1, 2}, {2, 2}, {11, 0}};
    for(const Case & c : cases) {
        Canvas cv(60, 60);
        cv.fill(lv_color_white());
        lv_draw_rect_dsc_t d = plain_rect(lv_color_white());
        d.shadow_width = c.width;
        d.shadow_ofs_y = 2;
        d.shadow_opa = LV_OPA_COVER;
        d.shadow_color = lv_color_black();
        const lv_area_t a = {20, 20, 39, 29};
        lv_draw_rect(cv.ctx, &d, &a);
        // Shadow strength read from a black shadow on white: 255 is full, 0 is none.
        auto dark = [&](int x, int y) { return 255 - cv.at(x, y).ch.red; };
        if(c.crisp_rows > 0) {
            EXPECT_EQ(dark(30, 30), 255) << c.width;
            EXPECT_EQ(dark(30, 31), 255) << c.width;
            EXPECT_EQ(dark(30, 32), 0) << c.width << ": nothing past the offset edge";
            EXPECT_EQ(dark(19, 25), 0) << c.width << ": nothing at the side";
            EXPECT_EQ(dark(40, 25), 0) << c.width;
        }
        else {
            /* The offset bottom edge is between rows 31 and 32. */
            EXPECT_NEAR(dark(30, 31) + dark(30, 32), 255, 8) << c.width;
            EXPECT_GT(dark(30, 31), 128);
            // Half of width 11 is 5.5 pixels: row 36 ends 5 pixels past the edge and still has
            // some shadow, while row 38 begins 6 pixels past it and has none.
            EXPECT_GT(dark(30, 36), 0) << "still fading half the width away";
            EXPECT_EQ(dark(30, 38), 0);
        }
    }
}

} // namespace

namespace {

// Source and mask are both 4 x 2, but the mask lies one column further right, so only columns 23
// to 25 are in both. A blend that indexed one buffer by the other's left edge would paint column
// 22 or pick a neighbouring colour.
TEST(DrawBlend, SourcePixelsThroughAMaskAtTheirOwnAreas)
{
    Canvas cv(10, 10, 20, 30);
    cv.fill(lv_color_black());
    const lv_area_t area = {22, 32, 25, 33}; /* 4 x 2 */
    lv_color_t src[8];
    // The red byte holds the index, so src[1] is 0x0100FF and a shift by one pixel shows. Blue
    // stays at 255, which keeps even src[0] apart from the black canvas.
    for(int i = 0; i < 8; i++) src[i] = lv_color_hex(0x0000FF + (static_cast<uint32_t>(i) << 16));
    const lv_area_t mask_area = {23, 32, 26, 33};
    lv_opa_t mask[8] = {255, 255, 0, 0, 255, 255, 255, 255};
    lv_draw_sw_blend_dsc_t d{};
    d.blend_area = &area;
    d.src_buf = src;
    d.mask_buf = mask;
    d.mask_area = &mask_area;
    // Marks the mask as having mixed values, so that it is applied pixel by pixel.
    d.mask_res = LV_DRAW_MASK_RES_CHANGED;
    d.opa = LV_OPA_COVER;
    lv_draw_sw_blend(cv.ctx, &d);
    EXPECT_EQ(cv.rgb(22, 32), 0u) << "outside the mask";
    EXPECT_EQ(cv.rgb(23, 32), rgb_of(src[1]));
    EXPECT_EQ(cv.rgb(24, 32), rgb_of(src[2]));
    EXPECT_EQ(cv.rgb(25, 32), 0u) << "mask 0";
    // Second row, fourth source column: source index 4 + 3 = 7, but mask index 4 + 2 = 6, since
    // the mask starts at column 23.
    EXPECT_EQ(cv.rgb(25, 33), rgb_of(src[7]));
    EXPECT_EQ(cv.rgb(26, 33), 0u) << "outside the source";
}

} // namespace
