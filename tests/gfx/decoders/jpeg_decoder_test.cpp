/*
 * Encodes small JPEGs of known colours, decodes them through the library and compares single
 * pixels. JPEG is lossy, so colours may differ slightly, while alpha must be exactly 255. The
 * images arrive as a file, as a file with a misleading name, as CMYK and as bytes in a descriptor.
 * The decoded data has 4 bytes per pixel in the order blue, green, red, alpha, so pixel (x, y)
 * starts at (y * width + x) * 4.
 */
#include <cstdlib>

#include "draw/lv_img_decoder.h"
#include "image_files.h"

namespace {

using JpegDecoderTest = ImageDirTest;

/* 32 x 16: left half pure red, right half pure blue, so block edges never mix the colours. */
std::vector<uint8_t> two_halves_rgb()
{
    std::vector<uint8_t> px;
    for(int y = 0; y < 16; y++) {
        for(int x = 0; x < 32; x++) {
            // With libjpeg's default halved chroma, a coding unit covers 16 x 16 pixels, so the
            // change at x = 16 falls exactly between two units.
            const bool left = x < 16;
            px.push_back(left ? 255 : 0);
            px.push_back(0);
            px.push_back(left ? 0 : 255);
        }
    }
    return px;
}

void expect_pixel_near(const uint8_t * px, int b, int g, int r)
{
    EXPECT_NEAR(px[0], b, 12);
    EXPECT_NEAR(px[1], g, 12);
    EXPECT_NEAR(px[2], r, 12);
    EXPECT_EQ(px[3], 255);
}

TEST_F(JpegDecoderTest, ColourJpegBecomesOpaqueTrueColour)
{
    const std::string path = put("photo.jpg", encode_jpeg(32, 16, 3, two_halves_rgb()));

    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info(path.c_str(), &header), LV_RES_OK);
    EXPECT_EQ(header.w, 32u);
    EXPECT_EQ(header.h, 16u);
    EXPECT_EQ(header.cf, LV_IMG_CF_TRUE_COLOR);

    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_OK);
    ASSERT_NE(dsc.img_data, nullptr);
    // Row 8, column 4 lies in the left half, so red is expected; column 27 below lies in the blue
    // half.
    expect_pixel_near(dsc.img_data + (8 * 32 + 4) * 4, 0, 0, 255);
    expect_pixel_near(dsc.img_data + (8 * 32 + 27) * 4, 255, 0, 0);
    lv_img_decoder_close(&dsc);
}

TEST_F(JpegDecoderTest, GreyJpegAndJpegNamedLikeAPng)
{
    std::vector<uint8_t> grey(16 * 16, 90);
    /* content decides, not the name */
    const std::string path = put("grey.png", encode_jpeg(16, 16, 1, grey));
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_OK);
    EXPECT_EQ(dsc.header.cf, LV_IMG_CF_TRUE_COLOR);
    expect_pixel_near(dsc.img_data + (5 * 16 + 5) * 4, 90, 90, 90);
    lv_img_decoder_close(&dsc);
}

TEST_F(JpegDecoderTest, CmykJpegIsConvertedToRgb)
{
    /* inverted CMYK: 255 means no ink, so (255, 0, 0, 255) is full magenta and yellow: red */
    std::vector<uint8_t> px;
    // Four components per pixel make 16 * 16 * 4 = 1024 bytes.
    for(int i = 0; i < 16 * 16; i++) px.insert(px.end(), {255, 0, 0, 255});
    const std::string path = put("cmyk.jpg", encode_jpeg(16, 16, 4, px));
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_OK);
    expect_pixel_near(dsc.img_data + (8 * 16 + 8) * 4, 0, 0, 255);
    lv_img_decoder_close(&dsc);
}

TEST_F(JpegDecoderTest, JpegBytesInARawDescriptor)
{
    // The descriptor only points at these bytes, so the vector must stay alive until the image is
    // closed.
    const std::vector<uint8_t> bytes = encode_jpeg(32, 16, 3, two_halves_rgb());
    lv_img_dsc_t img{};
    // Width and height stay 0 here, so the 32 checked below can only come from the JPEG data
    // itself.
    img.header.cf = LV_IMG_CF_RAW;
    img.data = bytes.data();
    img.data_size = static_cast<uint32_t>(bytes.size());
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_OK);
    EXPECT_EQ(dsc.header.w, 32u);
    expect_pixel_near(dsc.img_data + (2 * 32 + 2) * 4, 0, 0, 255);
    lv_img_decoder_close(&dsc);
}

} // namespace
