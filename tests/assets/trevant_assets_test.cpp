/*
 * Checks Trevant's cursor picture and three fonts against fixed sizes and metrics, through the
 * same shared helpers as the other asset tests; the opaque or partly opaque top-left pixel is
 * where the cursor points.
 */
#include "asset_checks.h"
#include "trevant/assets/trevant_assets.h"

using namespace asset_checks;

TEST(TrevantAssets, CursorHasItsSizeAndFormat)
{
    expect_image({"img_mouse_cursor", &img_mouse_cursor, 16, 20, LV_IMG_CF_TRUE_COLOR_ALPHA, false});
    EXPECT_EQ(img_mouse_cursor.data_size, 1280u);
    EXPECT_GT(pixel(&img_mouse_cursor, 0, 0).a, 0);
}

TEST(TrevantAssets, FontsHaveTheirMetrics)
{
    const font_case cases[] = {
        {"font_mono_15", &font_mono_15, 1, 16, 3, -1, 0, 148},
        {"font_mono_24", &font_mono_24, 4, 27, 6, -1, 1, 236},
        {"font_mono_28", &font_mono_28, 4, 33, 7, -1, 1, 276},
    };
    for(const font_case & c : cases) expect_font(c);
}
