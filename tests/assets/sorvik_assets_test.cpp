/*
 * Checks sorvik's images and fonts against fixed expectations, along with the two functions that
 * pick a font for a display. Tables of cases go through the shared helpers for size, format and
 * metrics, while the image tests sample single pixels to catch a picture that is mirrored, shifted
 * or recoloured but still has the right size. The font choices are compared by pointer, so only
 * the very font object named in a row passes.
 */
#include "asset_checks.h"
#include "sorvik/assets/sorvik_assets.h"

using namespace asset_checks;

TEST(SorvikAssets, ImagesHaveTheirSizeFormatAndDataSize)
{
    const image_case cases[] = {
        {"img_orvane_wordmark", &img_orvane_wordmark, 480, 109, LV_IMG_CF_TRUE_COLOR, true},
        {"img_arrow_right", &img_arrow_right, 64, 64, LV_IMG_CF_TRUE_COLOR_ALPHA, false},
        {"img_mouse_cursor", &img_mouse_cursor, 16, 20, LV_IMG_CF_TRUE_COLOR_ALPHA, false},
    };
    for(const image_case & c : cases) expect_image(c);
    // Each size is width times height times four bytes, even for the wordmark, whose format
    // carries no alpha: 480 * 109 * 4 = 209280.
    EXPECT_EQ(img_orvane_wordmark.data_size, 209280u);
    EXPECT_EQ(img_arrow_right.data_size, 16384u);
    EXPECT_EQ(img_mouse_cursor.data_size, 1280u);
}

TEST(SorvikAssets, WordmarkIsDarkBlueOnWhite)
{
    const lv_img_dsc_t * img = &img_orvane_wordmark;
    // These are the four corners: 479 and 108 are the last column and row of the 480 by 109 image.
    for(uint32_t x : {0u, 479u})
        for(uint32_t y : {0u, 108u}) EXPECT_TRUE(near(pixel(img, x, y), 0xFFFFFF, 0)) << x << "," << y;
    EXPECT_TRUE(contains_colour(img, 0x29289D, 2));
}

TEST(SorvikAssets, ArrowIsGreyWithLightBlueOutline)
{
    const lv_img_dsc_t * img = &img_arrow_right;
    expect_shape_on_transparent_ground(img);
    expect_clear_border(img);
    EXPECT_EQ(pixel(img, 0, 0).a, 0);
    const bgra centre = pixel(img, 30, 32);
    EXPECT_EQ(centre.a, 0xFF);
    // Equal red, green and blue make a grey of whatever brightness.
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.g, centre.b);
    EXPECT_TRUE(contains_colour(img, 0xB9D7FC, 4));
    /* Points right: the tip column carries ink, the same distance from the left edge does not. */
    EXPECT_GT(pixel(img, 56, 32).a, 0);
    EXPECT_EQ(pixel(img, 2, 32).a, 0);
}

TEST(SorvikAssets, CursorTipIsInTheTopLeftCorner)
{
    const lv_img_dsc_t * img = &img_mouse_cursor;
    expect_shape_on_transparent_ground(img);
    EXPECT_GT(pixel(img, 0, 0).a, 0) << "the pointer position is the image's top-left pixel";
    EXPECT_EQ(pixel(img, 15, 0).a, 0);
    EXPECT_TRUE(near(pixel(img, 2, 8), 0xC8C8C8, 8));
}

TEST(SorvikAssets, FontsHaveTheirMetrics)
{
    const font_case cases[] = {
        {"font_mono_12", &font_mono_12, 4, 14, 3, -1, 0, 118}, {"font_mono_14", &font_mono_14, 4, 17, 4, -1, 0, 138},
        {"font_mono_16", &font_mono_16, 4, 19, 4, -1, 0, 158}, {"font_mono_18", &font_mono_18, 4, 21, 4, -1, 0, 177},
        {"font_mono_20", &font_mono_20, 4, 24, 5, -1, 1, 197}, {"font_mono_24", &font_mono_24, 4, 27, 6, -1, 1, 236},
        {"font_mono_28", &font_mono_28, 4, 33, 7, -1, 1, 276}, {"font_mono_32", &font_mono_32, 4, 37, 8, -2, 1, 315},
    };
    for(const font_case & c : cases) expect_font(c);
}

TEST(SorvikAssets, FontTableListsSixteenToTwentyEightAndCloses)
{
    const lb_demo_font_info expected[] = {
        {16, &font_mono_16}, {20, &font_mono_20}, {24, &font_mono_24}, {28, &font_mono_28}, {0, nullptr}};
    // The loop includes the closing row of size 0 and null font, so a table that lost its end
    // marker fails here.
    for(size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lb_demo_font_table[i].size, expected[i].size) << "row " << i;
        EXPECT_EQ(lb_demo_font_table[i].font, expected[i].font) << "row " << i;
    }
}

// Most rows sit on either side of a switch: 1165 still gets the 16 font and 1166 the 20 font.
// Narrow displays stay at 16, even at 320.
TEST(SorvikAssets, FontFollowsTheDisplayWidth)
{
    const struct {
        lv_coord_t width;
        const lv_font_t * font;
    } cases[] = {
        {320, &font_mono_16},  {800, &font_mono_16},  {1024, &font_mono_16}, {1165, &font_mono_16},
        {1166, &font_mono_20}, {1280, &font_mono_20}, {1366, &font_mono_20}, {1439, &font_mono_20},
        {1440, &font_mono_24}, {1714, &font_mono_24}, {1715, &font_mono_28}, {1920, &font_mono_28},
        {1988, &font_mono_28}, {1989, &font_mono_32}, {2560, &font_mono_32}, {2047, &font_mono_32},
    };
    for(const auto & c : cases) EXPECT_EQ(lb_demo_font_for_width(c.width), c.font) << "width " << c.width;
}

// The smaller result of the two sides wins. 1920x1080 gets the 28 font but 1920x480 only the 12,
// just as 800x480 does; 1280x1024 stays at 18 like 1280x720, because there the width is the limit.
TEST(SorvikAssets, ScreenFontFitsTheGridOnTheTighterSide)
{
    const struct {
        lv_coord_t w, h;
        const lv_font_t * font;
    } cases[] = {
        {800, 480, &font_mono_12},  {1024, 600, &font_mono_14},  {1280, 720, &font_mono_18},
        {1366, 768, &font_mono_20}, {1920, 1080, &font_mono_28}, {2560, 1440, &font_mono_32},
        {1920, 480, &font_mono_12}, /* a wide, low display: the height decides */
        {320, 240, &font_mono_12},  {1280, 1024, &font_mono_18},
    };
    for(const auto & c : cases) {
        EXPECT_EQ(lb_demo_font_for_display(c.w, c.h), c.font) << c.w << "x" << c.h;
    }
}
