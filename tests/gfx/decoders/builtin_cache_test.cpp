/*
 * Tests how image descriptors held in memory are decoded, and when the image cache decodes, keeps
 * and closes them. The first two tests open descriptors directly and compare the resulting bytes.
 * The cache tests register small decoders that claim user formats and count their open and close
 * calls, so a cache hit shows as a count that stays the same. The counts live in one global that
 * the fixture resets before each test. Budget tests add a second decoder whose pictures claim to
 * be large, and mark frames to tell older pictures from current ones.
 */
#include <cstring>

#include "draw/lv_img_cache.h"
#include "draw/lv_img_decoder.h"
#include "image_files.h"

namespace {

using BuiltinDecoderTest = ImageDirTest;

TEST_F(BuiltinDecoderTest, TrueColourDescriptorIsUsedInPlace)
{
    // Four pixels of four bytes each, in the order blue, green, red, alpha. Both formats in the
    // loop use this layout, so one array serves them both.
    static const uint8_t pixels[2 * 2 * 4] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    for(lv_img_cf_t cf : {LV_IMG_CF_TRUE_COLOR, LV_IMG_CF_TRUE_COLOR_ALPHA}) {
        lv_img_dsc_t img{};
        img.header.cf = cf;
        img.header.w = 2;
        img.header.h = 2;
        img.data = pixels;
        img.data_size = sizeof(pixels);

        lv_img_header_t header;
        ASSERT_EQ(lv_img_decoder_get_info(&img, &header), LV_RES_OK);
        EXPECT_EQ(header.cf, cf);
        EXPECT_EQ(header.w, 2u);
        lv_img_decoder_dsc_t dsc;
        ASSERT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_OK);
        // The same address, not merely the same content: no copy is made, so the descriptor's data
        // has to stay alive as long as the image is open.
        EXPECT_EQ(dsc.img_data, pixels);
        uint8_t line[8];
        // Reads two pixels from x 0 in row 1. That row starts at 1 * 2 * 4 = 8 bytes, which is why
        // the comparison uses pixels + 8.
        ASSERT_EQ(lv_img_decoder_read_line(&dsc, 0, 1, 2, line), LV_RES_OK);
        EXPECT_EQ(std::memcmp(line, pixels + 8, 8), 0);
        // Two pixels from x 1 would end at x 3 in an image 2 wide, so the read is refused instead
        // of running past the row.
        EXPECT_EQ(lv_img_decoder_read_line(&dsc, 1, 1, 2, line), LV_RES_INV);
        lv_img_decoder_close(&dsc);
    }
}

TEST_F(BuiltinDecoderTest, AlphaAndIndexedDescriptorsExpandToArgb)
{
    /* 4-bit alpha: 0x0, 0xF, 0x8 (+ pad nibble) */
    static const uint8_t alpha4[] = {0x0F, 0x80};
    lv_img_dsc_t a{};
    a.header.cf = LV_IMG_CF_ALPHA_4BIT;
    a.header.w = 3;
    a.header.h = 1;
    a.data = alpha4;
    a.data_size = sizeof(alpha4);
    lv_img_decoder_dsc_t dsc;
    // The image carries only alpha, so the colour passed here fills the other channels. It is
    // stored blue first: byte 0 is 50 and byte 2 is 200.
    ASSERT_EQ(lv_img_decoder_open(&dsc, &a, lv_color_make(200, 100, 50), 0), LV_RES_OK);
    EXPECT_EQ(dsc.header.cf, LV_IMG_CF_TRUE_COLOR_ALPHA);
    // Four bits are stretched to eight by a factor of 17, so that 0xF reaches full 255 and 0x8
    // becomes 8 * 17 = 136. The high nibble of each byte is the left pixel.
    const uint8_t expected_alpha[] = {0, 255, 136};
    for(int i = 0; i < 3; i++) {
        EXPECT_EQ(dsc.img_data[i * 4 + 0], 50);
        EXPECT_EQ(dsc.img_data[i * 4 + 2], 200);
        EXPECT_EQ(dsc.img_data[i * 4 + 3], expected_alpha[i]);
    }
    lv_img_decoder_close(&dsc);

    /* 1-bit indexed: palette of two BGRA entries, then the bits 1,0,1 */
    static const uint8_t indexed1[] = {0, 0, 0, 0, 10, 20, 30, 255, 0b10100000};
    lv_img_dsc_t p{};
    p.header.cf = LV_IMG_CF_INDEXED_1BIT;
    p.header.w = 3;
    p.header.h = 1;
    p.data = indexed1;
    p.data_size = sizeof(indexed1);
    // The palette takes 2 * 4 = 8 bytes, so the pixel bits start in the ninth. They are read from
    // the highest bit down: 1, 0, 1 picks the second entry, the first, and the second again.
    ASSERT_EQ(lv_img_decoder_open(&dsc, &p, lv_color_black(), 0), LV_RES_OK);
    const uint8_t expected[] = {10, 20, 30, 255, 0, 0, 0, 0, 10, 20, 30, 255};
    EXPECT_EQ(std::memcmp(dsc.img_data, expected, sizeof(expected)), 0);
    lv_img_decoder_close(&dsc);
}

/* A decoder of its own, claiming one user format, that counts how often it really decodes. */
struct Counting {
    int opens = 0;
    int closes = 0;
};
// Global because the decoder callbacks are plain functions that have no access to the fixture.
Counting counting;
uint8_t counting_pixel[4] = {1, 2, 3, 4};

lv_res_t counting_info(lv_img_decoder_t *, const void * src, lv_img_header_t * header)
{
    const auto * img = static_cast<const lv_img_dsc_t *>(src);
    // A source is either a path or a descriptor. A path starts with a printable character, 0x20 or
    // above, while a descriptor's first byte stays below that. This has to be tested first, since
    // the header can be read only from a descriptor.
    if(*static_cast<const uint8_t *>(src) >= 0x20 || img->header.cf != LV_IMG_CF_USER_ENCODED_0) return LV_RES_INV;
    header->cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    header->w = 1;
    header->h = 1;
    return LV_RES_OK;
}

// Hands out a static buffer, so nothing is allocated and the close callback has nothing to free
// but only counts.
lv_res_t counting_open(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    counting.opens++;
    dsc->img_data = counting_pixel;
    return LV_RES_OK;
}

void counting_close(lv_img_decoder_t *, lv_img_decoder_dsc_t *)
{
    counting.closes++;
}

class ImageCacheTest : public ImageDirTest {
protected:
    void SetUp() override
    {
        // The base class sets up the decoder list, so it has to run before this decoder is
        // registered.
        ImageDirTest::SetUp();
        counting = Counting{};
        decoder = lv_img_decoder_create();
        lv_img_decoder_set_info_cb(decoder, counting_info);
        lv_img_decoder_set_open_cb(decoder, counting_open);
        lv_img_decoder_set_close_cb(decoder, counting_close);
        // The three descriptors have equal content and differ only in address, so the cache must
        // tell them apart by address.
        for(lv_img_dsc_t & img : images) {
            img = lv_img_dsc_t{};
            img.header.cf = LV_IMG_CF_USER_ENCODED_0;
            img.data = counting_pixel;
            img.data_size = 4;
        }
    }
    void TearDown() override
    {
        // Some tests shrink the cache, so its size is put back here for the tests that follow.
        lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE);
        lv_img_decoder_delete(decoder);
        ImageDirTest::TearDown();
    }

    lv_img_decoder_t * decoder = nullptr;
    lv_img_dsc_t images[3];
};

TEST_F(ImageCacheTest, ReopeningHitsTheCacheUntilInvalidated)
{
    _lv_img_cache_entry_t * e = _lv_img_cache_open(&images[0], lv_color_black(), 0);
    ASSERT_NE(e, nullptr);
    for(int i = 0; i < 5; i++) EXPECT_EQ(_lv_img_cache_open(&images[0], lv_color_black(), 0), e);
    EXPECT_EQ(counting.opens, 1);

    /* another colour is another decoded picture (alpha-only images bake the colour in) */
    EXPECT_NE(_lv_img_cache_open(&images[0], lv_color_white(), 0), nullptr);
    EXPECT_EQ(counting.opens, 2);

    // Invalidation goes by source alone and drops both colour variants at once, hence two closes.
    lv_img_cache_invalidate_src(&images[0]);
    EXPECT_EQ(counting.closes, 2);
    EXPECT_NE(_lv_img_cache_open(&images[0], lv_color_black(), 0), nullptr);
    EXPECT_EQ(counting.opens, 3);
}

TEST_F(ImageCacheTest, FullCacheReplacesTheLeastUsedEntry)
{
    lv_img_cache_set_size(2);
    _lv_img_cache_open(&images[0], lv_color_black(), 0);
    // With the call before it, images[0] has now been used 11 times and images[1] will be used
    // once, so use decides which one goes, not age: images[0] is the older.
    for(int i = 0; i < 10; i++) _lv_img_cache_open(&images[0], lv_color_black(), 0);
    _lv_img_cache_open(&images[1], lv_color_black(), 0);
    _lv_img_cache_open(&images[2], lv_color_black(), 0); /* evicts images[1], the less used */
    EXPECT_EQ(counting.opens, 3);
    EXPECT_EQ(counting.closes, 1);

    _lv_img_cache_open(&images[0], lv_color_black(), 0);
    EXPECT_EQ(counting.opens, 3);
    // Proves which entry was evicted: images[0] came back without decoding, while this one has to
    // be decoded again.
    _lv_img_cache_open(&images[1], lv_color_black(), 0);
    EXPECT_EQ(counting.opens, 4);
}

/* Pictures the decoder holds pixels for, each a little over a third of the budget: two fit it,
 * three do not. */
lv_res_t sized_info(lv_img_decoder_t *, const void * src, lv_img_header_t * header)
{
    const auto * img = static_cast<const lv_img_dsc_t *>(src);
    if(*static_cast<const uint8_t *>(src) >= 0x20 || img->header.cf != LV_IMG_CF_USER_ENCODED_1) return LV_RES_INV;
    header->cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    header->w = 1024;
    // Budget bytes divided by 4 bytes per pixel and 1024 pixels per row give the rows that fit,
    // and the + 1 takes each picture just over a third. With a budget of 12 MiB, for example, 3072
    // rows fit: 1025 per picture makes 2050 for two and 3075 for three.
    header->h = LV_IMG_CACHE_DECODED_BUDGET / 4 / 1024 / 3 + 1;
    return LV_RES_OK;
}

// Differs from the buffer the descriptors point to, unlike in counting_open(), which returns the
// source's own data. It is far smaller than the header claims, so these pictures may be opened but
// their pixels must not be read.
uint8_t held_pixels[4];

lv_res_t sized_open(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    counting.opens++;
    dsc->img_data = held_pixels;
    return LV_RES_OK;
}

class ImageCacheBudgetTest : public ImageCacheTest {
protected:
    void SetUp() override
    {
        ImageCacheTest::SetUp();
        sized = lv_img_decoder_create();
        lv_img_decoder_set_info_cb(sized, sized_info);
        lv_img_decoder_set_open_cb(sized, sized_open);
        lv_img_decoder_set_close_cb(sized, counting_close);
        for(lv_img_dsc_t & img : big) {
            img = lv_img_dsc_t{};
            img.header.cf = LV_IMG_CF_USER_ENCODED_1;
            img.data = counting_pixel;
            img.data_size = 4;
        }
    }
    void TearDown() override
    {
        lv_img_decoder_delete(sized);
        ImageCacheTest::TearDown();
    }
    // True says only that the cache gave an entry. Whether it was decoded for this call shows in
    // counting.opens.
    bool opens(int i) { return _lv_img_cache_open(&big[i], lv_color_black(), 0) != nullptr; }

    lv_img_decoder_t * sized = nullptr;
    lv_img_dsc_t big[4];
};

TEST_F(ImageCacheBudgetTest, PicturesOfEarlierFramesAreLetGoOldestFirstPastTheBudget)
{
    _lv_img_cache_frame_begin();
    ASSERT_TRUE(opens(0));
    _lv_img_cache_frame_begin();
    ASSERT_TRUE(opens(1));
    ASSERT_TRUE(opens(0)); /* big[0] is now the more recently drawn */
    EXPECT_EQ(counting.closes, 0);
    // Both pictures were last drawn in the second frame, so the order within that frame decides:
    // big[1] was opened before big[0] and goes first when big[2] needs room.
    _lv_img_cache_frame_begin();
    ASSERT_TRUE(opens(2));
    EXPECT_EQ(counting.closes, 1);
    ASSERT_TRUE(opens(0));
    EXPECT_EQ(counting.opens, 3) << "big[0] was kept, big[1] let go";
    // This goes over the budget again, but big[2] and big[0] were both drawn in the current frame
    // and stay.
    ASSERT_TRUE(opens(1));
    EXPECT_EQ(counting.opens, 4);
    /* Pictures that cost the cache nothing are never let go for it. */
    ASSERT_NE(_lv_img_cache_open(&images[0], lv_color_black(), 0), nullptr);
    _lv_img_cache_frame_begin();
    ASSERT_TRUE(opens(3));
    ASSERT_NE(_lv_img_cache_open(&images[0], lv_color_black(), 0), nullptr);
    // Five decodes up to the new frame plus one for big[3]. The small picture was still cached,
    // although its last use was a frame earlier.
    EXPECT_EQ(counting.opens, 6);
}

TEST_F(ImageCacheBudgetTest, WhatOneFrameDrawsIsKeptHoweverLarge)
{
    _lv_img_cache_frame_begin();
    // No new frame starts between the rounds, so all four pictures stay although three already
    // exceed the budget: 12 requests, 4 decodes.
    for(int round = 0; round < 3; round++)
        for(int i = 0; i < 4; i++) ASSERT_TRUE(opens(i));
    EXPECT_EQ(counting.opens, 4);
    EXPECT_EQ(counting.closes, 0);
}

TEST_F(ImageCacheTest, SettingTheSameSizeKeepsEntriesAndDeletingADecoderClosesThem)
{
    _lv_img_cache_open(&images[0], lv_color_black(), 0);
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE);
    _lv_img_cache_open(&images[0], lv_color_black(), 0);
    EXPECT_EQ(counting.opens, 1);

    lv_img_decoder_delete(decoder);
    // The decoder is gone, so TearDown() must not be handed the old pointer again.
    decoder = nullptr;
    EXPECT_EQ(counting.closes, 1);
    // With its decoder removed, no other one claims this format, so the open fails.
    EXPECT_EQ(_lv_img_cache_open(&images[0], lv_color_black(), 0), nullptr);
}

} // namespace
