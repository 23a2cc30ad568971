/*
 * Checks how an image object sizes itself, draws when zoomed and handles different kinds of
 * source. TestImage builds pictures in memory with a red square in the middle, so tests can tell
 * image from background by single pixels. Layout has to be brought up to date before a size is
 * read, which size_of does, and a frame has to be refreshed before pixels are read.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx_test::Harness;

/* A 64 x 64 image with alpha: an opaque red square on a transparent field. */
struct TestImage {
    std::vector<uint8_t> data;
    lv_img_dsc_t dsc{};
    TestImage(int w, int h)
    {
        // All bytes zero means fully transparent, so only the square needs to be written.
        data.assign((size_t)w * h * 4, 0);
        for(int y = h / 4; y < h * 3 / 4; y++) {
            for(int x = w / 4; x < w * 3 / 4; x++) {
                uint8_t * p = &data[((size_t)y * w + x) * 4];
                // The bytes run blue, green, red, alpha.
                p[0] = 0x00;
                p[1] = 0x00;
                p[2] = 0xFF;
                p[3] = 0xFF;
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = (uint32_t)w;
        dsc.header.h = (uint32_t)h;
        dsc.data_size = (uint32_t)data.size();
        // The descriptor points into this object's own vector and the image object keeps the
        // descriptor's address, so a TestImage must outlive its use and must not be copied.
        dsc.data = data.data();
    }
};

lv_point_t size_of(lv_obj_t * o)
{
    lv_obj_update_layout(o);
    return {lv_obj_get_width(o), lv_obj_get_height(o)};
}

TEST(Img, RealSizeModeFollowsZoomOnlyWhenTheSizeIsRecomputed)
{
    Harness h(400, 300);
    TestImage pic(64, 64);

    lv_obj_t * before = lv_img_create(h.scr());
    lv_img_set_size_mode(before, LV_IMG_SIZE_MODE_REAL);
    // A zoom of 256 is full size, so 512 doubles; the real size of 133 is slightly more than the
    // plain 128.
    lv_img_set_zoom(before, 512);
    lv_img_set_src(before, &pic.dsc);
    lv_point_t s = size_of(before);
    EXPECT_EQ(s.x, 133);
    EXPECT_EQ(s.y, 133);

    lv_obj_t * after = lv_img_create(h.scr());
    lv_img_set_src(after, &pic.dsc);
    lv_obj_update_layout(after);
    lv_img_set_zoom(after, 512);
    lv_img_set_size_mode(after, LV_IMG_SIZE_MODE_REAL);
    s = size_of(after);
    EXPECT_EQ(s.x, 64) << "zoom after the source alone keeps the old size";
    // Asking for content size again makes the object recompute its size, now with the zoom
    // included.
    lv_obj_set_size(after, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    s = size_of(after);
    EXPECT_EQ(s.x, 133);

    // Without the real size mode, zoom changes only the drawing and the object stays 64 wide.
    lv_obj_t * virt = lv_img_create(h.scr());
    lv_img_set_zoom(virt, 512);
    lv_img_set_src(virt, &pic.dsc);
    EXPECT_EQ(size_of(virt).x, 64);
}

TEST(Img, ZoomedImageIsDrawnAroundItsCentre)
{
    Harness h(200, 200);
    TestImage pic(64, 64);
    lv_obj_t * img = lv_img_create(h.scr());
    lv_img_set_src(img, &pic.dsc);
    lv_img_set_zoom(img, 512);
    // Puts the pivot at 68 + 32 = 100, so the doubled square covers 68 to 131.
    lv_obj_set_pos(img, 68, 68);
    h.refresh();
    /* The red square (16..47 of the image) doubles about the pivot at 32: 0..63 around 100. */
    EXPECT_EQ(h.pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(h.pixel(70, 70), 0xFF0000u);
    EXPECT_EQ(h.pixel(66, 66), 0xF5F5F5u);
}

TEST(Img, ZoomedEdgeIsFilteredByDefault)
{
    /* An image object filters as the draw layer can: a hard edge doubled becomes one pixel of
     * half and half, with pixel centres mapped to pixel centres, not a repeated pixel. */
    Harness h(200, 200);
    TestImage pic(64, 64);
    lv_obj_t * img = lv_img_create(h.scr());
    EXPECT_TRUE(lv_img_get_antialias(img));
    lv_img_set_src(img, &pic.dsc);
    lv_img_set_zoom(img, 512);
    lv_obj_set_pos(img, 68, 68);
    h.refresh();
    // Green is 0 in the red square and 0xF5 in the background, so it measures how much background
    // is mixed into a pixel.
    auto green = [&](lv_coord_t x) { return (int)((h.pixel(x, 100) >> 8) & 0xFF); };
    EXPECT_EQ(green(66), 0xF5);
    EXPECT_NEAR(green(67), 0xF5 / 2, 6);
    EXPECT_EQ(green(68), 0);
    EXPECT_EQ(green(69), 0);

    lv_img_set_antialias(img, false);
    h.refresh();
    // Without filtering, a pixel is either square or background, never a blend.
    for(lv_coord_t x = 66; x <= 69; x++) EXPECT_TRUE(green(x) == 0xF5 || green(x) == 0) << "unfiltered at " << x;
}

TEST(Img, SourceKindsAndBrokenSources)
{
    Harness h(200, 200);
    TestImage pic(20, 10);
    lv_obj_t * img = lv_img_create(h.scr());
    lv_img_set_src(img, &pic.dsc);
    EXPECT_EQ(lv_img_get_src(img), &pic.dsc);
    EXPECT_EQ(size_of(img).x, 20);

    std::string path = "L:/nonexistent/dir/missing.png";
    lv_img_set_src(img, path.c_str());
    EXPECT_NE(lv_img_get_src(img), path.c_str()) << "a path is copied";
    EXPECT_EQ(std::string(static_cast<const char *>(lv_img_get_src(img))), path);
    EXPECT_EQ(size_of(img).x, 0) << "an unreadable file shows nothing";
    h.refresh();

    lv_img_set_src(img, LV_SYMBOL_OK);
    lv_point_t s = size_of(img);
    EXPECT_GT(s.x, 0);
    // A symbol is drawn as text, so its height is the font's line height.
    EXPECT_EQ(s.y, lv_font_get_line_height(&lv_font_montserrat_14));

    lv_img_set_src(img, nullptr);
    EXPECT_EQ(lv_img_get_src(img), nullptr);
    h.refresh();
}

} // namespace
