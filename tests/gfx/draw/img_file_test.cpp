/*
 * Registers a decoder for invented paths and checks that lv_draw_img shows the same pixels whether
 * it receives a full buffer or single rows, and that a failed open gives a white box. The suite
 * fills the pixels and installs the callbacks once. For each source, info accepts the path, open
 * picks the way of delivery from its text, and read_line serves the case without a buffer.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

/* A decoder of made-up "Z:" paths: "Z:whole" gives its pixels at once, "Z:lines" line by line,
 * anything else fails to open. Every pixel is opaque green. */
constexpr int img_w = 6, img_h = 4;
uint32_t pixels[img_w * img_h];

bool ours(const void * src)
{
    // The type test must come first, as only a path may be read as text by strncmp.
    return lv_img_src_get_type(src) == LV_IMG_SRC_FILE && std::strncmp(static_cast<const char *>(src), "Z:", 2) == 0;
}

lv_res_t info(lv_img_decoder_t *, const void * src, lv_img_header_t * header)
{
    // Any "Z:" path passes here, "Z:broken" included, so its failure arises in open and not in the
    // header query.
    if(!ours(src)) return LV_RES_INV;
    header->cf = LV_IMG_CF_TRUE_COLOR;
    header->w = img_w;
    header->h = img_h;
    return LV_RES_OK;
}

lv_res_t open(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    const std::string path = static_cast<const char *>(dsc->src);
    if(path.find("whole") != std::string::npos) {
        dsc->img_data = reinterpret_cast<const uint8_t *>(pixels);
        return LV_RES_OK;
    }
    if(path.find("lines") != std::string::npos) {
        // Success with a null buffer means that the rows have to be fetched through read_line.
        dsc->img_data = nullptr;
        return LV_RES_OK;
    }
    return LV_RES_INV;
}

lv_res_t read_line(lv_img_decoder_t *, lv_img_decoder_dsc_t *, lv_coord_t x, lv_coord_t y, lv_coord_t len,
                   uint8_t * buf)
{
    std::memcpy(buf, &pixels[y * img_w + x], static_cast<size_t>(len) * 4);
    return LV_RES_OK;
}

class DrawImgFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for(uint32_t & p : pixels) p = 0xFF00FF00u;
        decoder = lv_img_decoder_create();
        lv_img_decoder_set_info_cb(decoder, info);
        lv_img_decoder_set_open_cb(decoder, open);
        lv_img_decoder_set_read_line_cb(decoder, read_line);
    }
    static void TearDownTestSuite()
    {
        // Cached images may still refer to the decoder, so they are dropped before it is deleted.
        lv_img_cache_invalidate_src(nullptr);
        lv_img_decoder_delete(decoder);
    }
    static lv_img_decoder_t * decoder;
};
lv_img_decoder_t * DrawImgFile::decoder = nullptr;

TEST_F(DrawImgFile, DecodedPixelsAreDrawnWholeOrLineByLine)
{
    for(const char * path : {"Z:whole", "Z:lines"}) {
        Canvas cv(10, 10);
        lv_draw_img_dsc_t d;
        lv_draw_img_dsc_init(&d);
        const lv_area_t a = {1, 1, 40, 40}; /* larger than the image: its own size wins */
        lv_draw_img(cv.ctx, &d, &a, path);
        EXPECT_EQ(cv.rgb(1, 1), 0x00FF00u) << path;
        // Last pixel of the image: 1 + 6 - 1 = 6 across and 1 + 4 - 1 = 4 down. The next column
        // and row must stay untouched.
        EXPECT_EQ(cv.rgb(6, 4), 0x00FF00u) << path;
        EXPECT_TRUE(cv.untouched(7, 4)) << path;
        EXPECT_TRUE(cv.untouched(6, 5)) << path;
    }
}

TEST_F(DrawImgFile, UnreadableFileShowsAnEmptyBox)
{
    // Keeps anything printed about the failed open out of the test output; the captured text is
    // discarded.
    testing::internal::CaptureStderr();
    Canvas cv(60, 40);
    lv_draw_img_dsc_t d;
    lv_draw_img_dsc_init(&d);
    const lv_area_t a = {0, 0, 59, 39};
    lv_draw_img(cv.ctx, &d, &a, "Z:broken");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cv.rgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(cv.rgb(59, 39), 0xFFFFFFu);
}

} // namespace
