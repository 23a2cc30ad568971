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

/* An application block of `payload` bytes (and fill bytes before the next marker) right after
 * the start marker, as cameras put their metadata before the frame header. */
std::vector<uint8_t> with_metadata(std::vector<uint8_t> jpeg, size_t payload, size_t fill = 0)
{
    std::vector<uint8_t> block = {0xFF, 0xE1, static_cast<uint8_t>((payload + 2) >> 8),
                                  static_cast<uint8_t>(payload + 2)};
    block.resize(block.size() + payload, 0x45);
    block.insert(block.end(), fill, 0xFF);
    jpeg.insert(jpeg.begin() + 2, block.begin(), block.end());
    return jpeg;
}

/* The size comes from the frame header wherever metadata puts it; a file that ends before it is
 * refused when asked for the size, and one that ends after it when it is opened. */
TEST_F(JpegDecoderTest, SizeIsReadFromTheFrameHeaderAlone)
{
    const std::vector<uint8_t> plain = encode_jpeg(32, 16, 3, two_halves_rgb());
    const std::vector<uint8_t> behind = with_metadata(plain, 20000, 3);
    const struct {
        const char * name;
        std::vector<uint8_t> bytes;
        bool sized;
        bool opens;
    } cases[] = {
        {"plain.jpg", plain, true, true},
        {"behind_metadata.jpg", behind, true, true},
        {"cut_in_metadata.jpg", std::vector<uint8_t>(behind.begin(), behind.begin() + 9000), false, false},
        {"cut_after_header.jpg", std::vector<uint8_t>(behind.begin(), behind.end() - 200), true, false},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = put(c.name, c.bytes);
        testing::internal::CaptureStderr();
        lv_img_header_t header;
        EXPECT_EQ(lv_img_decoder_get_info(path.c_str(), &header), c.sized ? LV_RES_OK : LV_RES_INV);
        EXPECT_EQ(header.w, c.sized ? 32u : 0u);
        EXPECT_EQ(header.h, c.sized ? 16u : 0u);
        lv_img_decoder_dsc_t dsc;
        const lv_res_t open = lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0);
        EXPECT_EQ(open, c.opens ? LV_RES_OK : LV_RES_INV);
        if(open == LV_RES_OK) {
            expect_pixel_near(dsc.img_data + (8 * 32 + 4) * 4, 0, 0, 255);
            lv_img_decoder_close(&dsc);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("truncated or corrupt") != std::string::npos, !c.opens) << err;
    }
}

} // namespace
