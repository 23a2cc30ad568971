#include "orvane_test/gfx_harness.h"
#include "page_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FitCase {
    uint16_t w, h, target_w, target_h, zoom;
};

class FitZoom : public ::testing::TestWithParam<FitCase> {};

/* The image's size comes from an in-memory picture, laid out as the callers do it. */
TEST_P(FitZoom, LongerSideMeetsItsTarget)
{
    const FitCase c = GetParam();
    gfx_test::Harness h(320, 240);
    std::vector<uint8_t> pixels(size_t(c.w) * c.h * 4);
    lv_img_dsc_t dsc{};
    dsc.header.cf = LV_IMG_CF_TRUE_COLOR;
    dsc.header.w = c.w;
    dsc.header.h = c.h;
    dsc.data_size = uint32_t(pixels.size());
    dsc.data = pixels.data();
    lv_obj_t * img = lv_img_create(h.scr());
    lv_img_set_src(img, &dsc);
    lv_obj_update_layout(img);
    EXPECT_EQ(calc_fit_zoom(img, c.target_w, c.target_h), c.zoom) << c.w << " x " << c.h;
    lv_obj_del(img);
}

INSTANTIATE_TEST_SUITE_P(Domira, FitZoom,
                         ::testing::Values(
                             /* The header logo is shown at half size. */
                             FitCase{474, 60, 237, 30, 128},
                             /* A tie takes the height: 119 * 256 / 100 = 304.64. */
                             FitCase{100, 100, 209, 119, 304},
                             /* Thumbnails: wide ones by their width, tall ones by their height, cut not rounded. */
                             FitCase{1920, 1080, 209, 119, 27}, FitCase{600, 800, 209, 119, 38},
                             FitCase{800, 600, 209, 119, 66}, FitCase{320, 180, 209, 119, 167},
                             /* A tiny picture is enlarged; the factor still fits in 16 bits. */
                             FitCase{1, 1, 209, 119, 30464}));

TEST(FitZoomEmpty, PictureWithoutSizeKeepsFullSize)
{
    gfx_test::Harness h(320, 240);
    _lv_fs_init();
    lv_fs_stdio_init();
    lv_png_init();
    lv_obj_t * none = lv_img_create(h.scr());
    lv_obj_t * missing = lv_img_create(h.scr());
    lv_img_set_src(missing, "L:/nonexistent/domira/photo_9.png");
    lv_obj_update_layout(h.scr());
    ASSERT_EQ(lv_obj_get_width(missing), 0);
    EXPECT_EQ(calc_fit_zoom(none, 237, 30), LV_IMG_ZOOM_NONE);
    EXPECT_EQ(calc_fit_zoom(missing, 209, 119), LV_IMG_ZOOM_NONE);
    lv_obj_del(none);
    lv_obj_del(missing);
}

} // namespace
