/*
 * Encodes tiny PNGs from known samples, decodes them through the LVGL image decoder calls and
 * compares the result byte by byte with hand-written pixels. png_cases supplies a recipe and the
 * expected pixels for each colour format, and the first test takes every case through header
 * query, open, comparison, single-line read and close. The other tests cover PNG bytes held in
 * memory, reuse of cache entries and repeated initialisation. The image cache keeps its entries
 * between calls, so those tests compare entry pointers and invalidate a source when they need a
 * fresh decode.
 */
#include <png.h>

#include <cstring>

#include "draw/lv_img_cache.h"
#include "draw/lv_img_decoder.h"
#include "decoders/lv_png.h"
#include "decoders/lv_sjpg.h"
#include "image_files.h"

namespace {

// Members stand in the byte order of a decoded pixel, blue first and alpha last. Opaque red is
// therefore {0, 0, 255, 255}, whereas the PNG samples of the recipes list red first.
struct Bgra {
    uint8_t b, g, r, a;
};

struct PngCase {
    const char * name;
    // Filled in the order width, height, colour type, bit depth, packed sample bytes, palette as
    // RGB triplets, palette alphas. The last two stay empty outside the palette case.
    PngRecipe recipe;
    std::vector<Bgra> expected; /* row by row */
    // Largest difference allowed per channel. It is 0 up to 8 bits and 1 for 16-bit samples,
    // because 0x8000 falls at about 127.5 on the 0 to 255 scale and may round either way.
    int tolerance;
};

/* Each case is a tiny picture in one of the PNG colour types and depths, with the exact
 * 32-bit pixels it must turn into. */
std::vector<PngCase> png_cases()
{
    std::vector<PngCase> cases;
    // The third pixel has alpha 0 yet must keep blue at 255, so colour is neither cleared nor
    // multiplied by alpha. The fourth only changes order: {10, 20, 30, 40} becomes {30, 20, 10,
    // 40}.
    cases.push_back({"rgba8",
                     {2,
                      2,
                      PNG_COLOR_TYPE_RGBA,
                      8,
                      {255, 0, 0, 255, 0, 255, 0, 128, /* row 2 */ 0, 0, 255, 0, 10, 20, 30, 40},
                      {},
                      {}},
                     {{0, 0, 255, 255}, {0, 255, 0, 128}, {255, 0, 0, 0}, {30, 20, 10, 40}},
                     0});
    // The source has no alpha channel, so each pixel must come out with alpha 255.
    cases.push_back({"rgb8",
                     {3, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 200, 100, 50, 255, 255, 255}, {}, {}},
                     {{3, 2, 1, 255}, {50, 100, 200, 255}, {255, 255, 255, 255}},
                     0});
    /* 2-bit indices 0,1,2,3 packed into one byte; entry 3 transparent, entry 1 half */
    cases.push_back({"palette2_trns",
                     {4,
                      1,
                      PNG_COLOR_TYPE_PALETTE,
                      2,
                      {0b00011011},
                      {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9},
                      {255, 128, 255, 0}},
                     {{0, 0, 255, 255}, {0, 255, 0, 128}, {255, 0, 0, 255}, {9, 9, 9, 0}},
                     0});
    // One grey sample has to fill blue, green and red alike, with alpha set to 255.
    cases.push_back({"grey8",
                     {2, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255, 17}, {}, {}},
                     {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}, {17, 17, 17, 255}},
                     0});
    cases.push_back({"grey_alpha8",
                     {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 255, 50, 100}, {}, {}},
                     {{200, 200, 200, 255}, {50, 50, 50, 100}},
                     0});
    // Bits are taken from the top of the byte, so 0b10100000 gives 1, 0, 1 and five zeros. A set
    // bit must expand to 255, not stay at 1.
    cases.push_back({"grey1",
                     {8, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}, {}, {}},
                     {{255, 255, 255, 255},
                      {0, 0, 0, 255},
                      {255, 255, 255, 255},
                      {0, 0, 0, 255},
                      {0, 0, 0, 255},
                      {0, 0, 0, 255},
                      {0, 0, 0, 255},
                      {0, 0, 0, 255}},
                     0});
    /* big-endian 16-bit samples: white, mid grey-ish red, black */
    cases.push_back({"rgb16",
                     {3,
                      1,
                      PNG_COLOR_TYPE_RGB,
                      16,
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0},
                      {},
                      {}},
                     {{255, 255, 255, 255}, {0, 0, 128, 255}, {0, 0, 0, 255}},
                     1});
    cases.push_back({"rgba16",
                     {1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}, {}, {}},
                     {{0, 0, 255, 255}},
                     1});
    return cases;
}

using PngDecoderTest = ImageDirTest;

TEST_F(PngDecoderTest, EveryColourTypeBecomesBgraWithAlpha)
{
    for(const PngCase & c : png_cases()) {
        // Names the case in each failure message below, since all formats share the same
        // assertions. A failed ASSERT leaves the whole test, so the cases after it do not run.
        SCOPED_TRACE(c.name);
        const std::string path = put(std::string(c.name) + ".png", encode_png(c.recipe));

        lv_img_header_t header;
        ASSERT_EQ(lv_img_decoder_get_info(path.c_str(), &header), LV_RES_OK);
        EXPECT_EQ(header.w, c.recipe.w);
        EXPECT_EQ(header.h, c.recipe.h);
        EXPECT_EQ(header.cf, LV_IMG_CF_TRUE_COLOR_ALPHA);

        lv_img_decoder_dsc_t dsc;
        ASSERT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_OK);
        ASSERT_NE(dsc.img_data, nullptr);
        EXPECT_EQ(dsc.header.cf, LV_IMG_CF_TRUE_COLOR_ALPHA);
        for(size_t i = 0; i < c.expected.size(); i++) {
            // Rows follow each other without padding at four bytes a pixel, so i simply runs on
            // across rows. In the 2 x 2 rgba8 case pixel 2 starts at byte 8, the left end of the
            // second row.
            const uint8_t * px = dsc.img_data + i * 4;
            const Bgra & e = c.expected[i];
            EXPECT_NEAR(px[0], e.b, c.tolerance) << "pixel " << i;
            EXPECT_NEAR(px[1], e.g, c.tolerance) << "pixel " << i;
            EXPECT_NEAR(px[2], e.r, c.tolerance) << "pixel " << i;
            EXPECT_NEAR(px[3], e.a, c.tolerance) << "pixel " << i;
        }

        /* lines can also be fetched one at a time */
        std::vector<uint8_t> line(c.recipe.w * 4);
        // Fetches the last row at full width, which must equal the whole-image buffer from byte (h
        // - 1) * w * 4 on, byte 8 for a 2 x 2 RGBA picture. The descriptor has to be open still,
        // as both sides of the comparison go through it.
        ASSERT_EQ(lv_img_decoder_read_line(&dsc, 0, static_cast<lv_coord_t>(c.recipe.h - 1),
                                           static_cast<lv_coord_t>(c.recipe.w), line.data()),
                  LV_RES_OK);
        EXPECT_EQ(std::memcmp(line.data(), dsc.img_data + (c.recipe.h - 1) * c.recipe.w * 4, line.size()), 0);
        lv_img_decoder_close(&dsc);
    }
}

TEST_F(PngDecoderTest, PngBytesInADescriptorDecodeLikeAFile)
{
    const std::vector<uint8_t> bytes = encode_png({1, 1, PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40}, {}, {}});
    lv_img_dsc_t img{};
    // Marks the data as an encoded file and not as pixels. The header's width and height stay
    // zero, so the width of 1 checked below can only come from the PNG itself.
    img.header.cf = LV_IMG_CF_RAW_ALPHA;
    // The descriptor merely points at the vector, which must outlive the decoder calls.
    img.data = bytes.data();
    img.data_size = static_cast<uint32_t>(bytes.size());

    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info(&img, &header), LV_RES_OK);
    EXPECT_EQ(header.w, 1u);
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_OK);
    EXPECT_EQ(dsc.img_data[0], 30);
    EXPECT_EQ(dsc.img_data[3], 40);
    lv_img_decoder_close(&dsc);
}

TEST_F(PngDecoderTest, SecondCacheOpenOfAFileDoesNotDecodeAgain)
{
    const std::string path = put("cached.png", encode_png({2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {}, {}}));
    _lv_img_cache_entry_t * first = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
    ASSERT_NE(first, nullptr);
    // Kept so that the second open can be shown to reuse the decoded buffer itself and not just
    // the same entry.
    const uint8_t * pixels = first->dec_dsc.img_data;

    /* a different buffer with the same text is the same file */
    const std::string same_path = path;
    _lv_img_cache_entry_t * second = _lv_img_cache_open(same_path.c_str(), lv_color_black(), 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->dec_dsc.img_data, pixels);
    /* a recolour does not change a photo's pixels, so it is no reason to decode again */
    EXPECT_EQ(_lv_img_cache_open(path.c_str(), lv_color_white(), 0), first);

    /* after invalidation the changed file is read afresh */
    put("cached.png", encode_png({1, 1, PNG_COLOR_TYPE_RGB, 8, {9, 9, 9}, {}, {}}));
    // The entry was opened through path, so dropping it through same_path needs a match by text
    // and not by address. The width tells the two pictures apart: 2 before the change, 1 after it.
    // The pixels pointer is not used past this call, which ends the decoded image it came from.
    lv_img_cache_invalidate_src(same_path.c_str());
    _lv_img_cache_entry_t * third = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->dec_dsc.header.w, 1u);
}

TEST_F(PngDecoderTest, RepeatedInitsKeepOneDecoderPerFormat)
{
    const std::string path = put("once.png", encode_png({1, 1, PNG_COLOR_TYPE_GRAY, 8, {7}, {}, {}}));
    _lv_img_cache_entry_t * before = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
    ASSERT_NE(before, nullptr);
    // Copied out of the entry, because the entry is invalidated before the comparison at the end.
    lv_img_decoder_t * decoder = before->dec_dsc.decoder;

    for(int i = 0; i < 3; i++) {
        _lv_img_decoder_init();
        lv_png_init();
        lv_split_jpeg_init();
    }
    /* nothing was re-registered or flushed: the cached entry and its decoder are the same */
    _lv_img_cache_entry_t * after = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
    EXPECT_EQ(after, before);
    // A null source drops every cached image. The open that follows goes straight to the decoder
    // list, so a duplicate registered by the loop could show up as a different decoder pointer.
    lv_img_cache_invalidate_src(nullptr);
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_OK);
    EXPECT_EQ(dsc.decoder, decoder);
    lv_img_decoder_close(&dsc);
}

} // namespace
