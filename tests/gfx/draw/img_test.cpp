#include "canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/* An image whose left half is red and right half blue. */
struct SplitImage {
    std::vector<uint32_t> px;
    lv_img_dsc_t dsc{};

    SplitImage(int w, int h, lv_img_cf_t cf = LV_IMG_CF_TRUE_COLOR, uint8_t alpha = 0xFF)
        : px(static_cast<size_t>(w * h))
    {
        for(int y = 0; y < h; y++) {
            for(int x = 0; x < w; x++) {
                // Each word is 0xAARRGGBB. With w = 8 the split falls at 4: columns 0 to 3 are
                // red, 4 to 7 blue.
                px[static_cast<size_t>(y * w + x)] =
                    (static_cast<uint32_t>(alpha) << 24) | (x < w / 2 ? 0xFF0000u : 0x0000FFu);
            }
        }
        dsc.header.cf = cf;
        dsc.header.w = static_cast<uint32_t>(w);
        dsc.header.h = static_cast<uint32_t>(h);
        dsc.data_size = static_cast<uint32_t>(px.size() * 4);
        dsc.data = reinterpret_cast<const uint8_t *>(px.data());
    }
};

// Zoom counts in 1/256, so 256 is actual size and 512 is double. The pivot is relative to the
// image's top-left corner: {4, 4} is the middle of an 8 x 8 image wherever it is drawn.
lv_draw_img_dsc_t img_dsc(uint16_t zoom = LV_IMG_ZOOM_NONE, lv_point_t pivot = {0, 0})
{
    lv_draw_img_dsc_t d;
    lv_draw_img_dsc_init(&d);
    d.zoom = zoom;
    d.pivot = pivot;
    return d;
}

TEST(DrawImg, TransformedAreaFollowsZoomWithItsMargin)
{
    struct Case {
        uint16_t zoom;
        lv_coord_t w;
    };
    /* Upstream sizes a 64 x 64 image about its centre to these widths. */
    const Case cases[] = {{256, 64}, {128, 37}, {512, 133}};
    // Scaling 64 by 128/256 gives 32 and by 512/256 gives 128, and both expected sizes are 5
    // larger, which is the margin. At 256 the size stays exactly 64, with none.
    for(const Case & c : cases) {
        lv_area_t a;
        const lv_point_t pivot = {32, 32};
        _lv_img_buf_get_transformed_area(&a, 64, 64, 0, c.zoom, &pivot);
        EXPECT_EQ(lv_area_get_width(&a), c.w) << c.zoom;
        EXPECT_EQ(lv_area_get_height(&a), c.w) << c.zoom;
    }
}

TEST(DrawImg, UnzoomedCopiesPixelsInPlace)
{
    SplitImage img(8, 4);
    Canvas cv(16, 8);
    const lv_draw_img_dsc_t d = img_dsc();
    const lv_area_t a = {2, 2, 9, 5};
    lv_draw_img(cv.ctx, &d, &a, &img.dsc);
    EXPECT_EQ(cv.rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(cv.rgb(5, 5), 0xFF0000u);
    EXPECT_EQ(cv.rgb(6, 2), 0x0000FFu);
    EXPECT_EQ(cv.rgb(9, 5), 0x0000FFu);
    EXPECT_EQ(cv.at(9, 5).ch.alpha, 0xFF);
    // These three probes lie one pixel beyond the right, bottom and left edges.
    EXPECT_TRUE(cv.untouched(10, 2));
    EXPECT_TRUE(cv.untouched(2, 6));
    EXPECT_TRUE(cv.untouched(1, 2));
}

TEST(DrawImg, ClippedPartShowsTheMatchingPixels)
{
    for(lv_img_cf_t cf : {LV_IMG_CF_TRUE_COLOR, LV_IMG_CF_TRUE_COLOR_ALPHA}) {
        SplitImage img(8, 4, cf);
        Canvas cv(16, 8);
        // The clip starts three columns into the image, so x 5 must show source column 3, the last
        // red one. A draw that restarted the source at the clip corner would still be red at x 6.
        cv.clip = {5, 3, 8, 4}; /* the seam between red (x 2..5) and blue (x 6..9) */
        const lv_draw_img_dsc_t d = img_dsc();
        const lv_area_t a = {2, 2, 9, 5};
        lv_draw_img(cv.ctx, &d, &a, &img.dsc);
        EXPECT_EQ(cv.rgb(5, 3), 0xFF0000u) << int(cf);
        EXPECT_EQ(cv.rgb(6, 4), 0x0000FFu) << int(cf);
        EXPECT_EQ(cv.rgb(8, 3), 0x0000FFu) << int(cf);
        EXPECT_TRUE(cv.untouched(4, 3)) << int(cf);
        EXPECT_TRUE(cv.untouched(9, 3)) << int(cf);
        EXPECT_TRUE(cv.untouched(6, 5)) << int(cf);
    }
}

TEST(DrawImg, ZoomSamplesTheScaledImage)
{
    struct Case {
        uint16_t zoom;
        int red_x, blue_x, outside_x;
    };
    /* An 8 x 8 image from the top-left pivot: 2x covers 0..15, half covers 0..3. */
    const Case cases[] = {{512, 3, 12, 17}, {128, 0, 3, 5}};
    for(const Case & c : cases) {
        SplitImage img(8, 8);
        Canvas cv(24, 24);
        cv.fill(lv_color_white());
        const lv_draw_img_dsc_t d = img_dsc(c.zoom);
        const lv_area_t a = {0, 0, 7, 7};
        lv_draw_img(cv.ctx, &d, &a, &img.dsc);
        // The probed row has to lie inside the scaled image. Half size leaves only rows 0 to 3, so
        // row 1 is used there.
        const int y = c.zoom == 512 ? 6 : 1;
        EXPECT_EQ(cv.rgb(c.red_x, y), 0xFF0000u) << c.zoom;
        EXPECT_EQ(cv.rgb(c.blue_x, y), 0x0000FFu) << c.zoom;
        EXPECT_EQ(cv.rgb(c.outside_x, y), 0xFFFFFFu) << c.zoom;
        /* Doubled, the red|blue seam between source columns 3 and 4 is the one pixel whose centre
         * maps between their centres. */
        const lv_color_t seam = cv.at(c.zoom == 512 ? 7 : 2, y);
        EXPECT_EQ(cv.at(c.outside_x, y).ch.alpha, 0xFF);
        // Doubled, the centre of pixel 7 maps to 7.5 / 2 = 3.75, between the centres of source
        // columns 3 and 4 at 3.5 and 4.5, so both colours must be present.
        if(c.zoom == 512) {
            EXPECT_GT(seam.ch.red, 0) << "bilinear filtering blends across the seam";
            EXPECT_GT(seam.ch.blue, 0);
        }
    }
}

/* An 8 x 8 image whose red channel (opaque) or alpha (white pixels) climbs by 32 a pixel,
 * across or down. */
struct RampImage {
    std::vector<uint32_t> px;
    lv_img_dsc_t dsc{};

    RampImage(lv_img_cf_t cf, bool down) : px(64)
    {
        for(int y = 0; y < 8; y++) {
            for(int x = 0; x < 8; x++) {
                // Runs from 0 to 7 * 32 = 224 and so fits into one byte.
                const uint32_t v = static_cast<uint32_t>((down ? y : x) * 32);
                // The ramp goes into red for the opaque format and into alpha over white for the
                // other. On a black background the second also shows as a red value close to v, so
                // one test can read both.
                px[static_cast<size_t>(y * 8 + x)] =
                    cf == LV_IMG_CF_TRUE_COLOR ? 0xFF000000u | (v << 16) : (v << 24) | 0xFFFFFFu;
            }
        }
        dsc.header.cf = cf;
        dsc.header.w = 8;
        dsc.header.h = 8;
        dsc.data_size = 64 * 4;
        dsc.data = reinterpret_cast<const uint8_t *>(px.data());
    }
};

TEST(DrawImg, DoubledImageIsInterpolatedNotRepeated)
{
    /* Repeating each pixel twice draws a smooth edge as two-pixel stair steps; a filtered
     * zoom puts a value between every pair of source pixels, in colour and in alpha alike. */
    for(lv_img_cf_t cf : {LV_IMG_CF_TRUE_COLOR, LV_IMG_CF_TRUE_COLOR_ALPHA}) {
        for(bool down : {false, true}) {
            RampImage img(cf, down);
            Canvas cv(20, 20);
            cv.fill(lv_color_black());
            const lv_draw_img_dsc_t d = img_dsc(512);
            const lv_area_t a = {0, 0, 7, 7};
            lv_draw_img(cv.ctx, &d, &a, &img.dsc);
            std::vector<int> line;
            // Output pixels 0 and 15 are left out: their centres map to 0.25 and 7.75, outside the
            // outermost source centres at 0.5 and 7.5, where there is no second neighbour to blend
            // with.
            for(int i = 1; i < 15; i++) line.push_back(down ? cv.at(5, i).ch.red : cv.at(i, 5).ch.red);
            for(size_t i = 1; i < line.size(); i++) {
                // A source step of 32 spread over two output pixels gives 16 each. Plain
                // repetition would alternate between 0 and 32 and fail; the 2 leaves room for
                // rounding.
                EXPECT_NEAR(line[i] - line[i - 1], 16, 2)
                    << "cf " << int(cf) << (down ? " down" : " across") << ", pixel " << i + 1;
            }
        }
    }
}

TEST(DrawImg, ZoomAboutTheCentreGrowsBothWays)
{
    SplitImage img(8, 8);
    Canvas cv(32, 32);
    cv.fill(lv_color_white());
    const lv_draw_img_dsc_t d = img_dsc(512, {4, 4});
    // The pivot lands on screen at 12 + 4 = 16. Doubled about it, the image covers 8 to 23 instead
    // of 12 to 19, so x 9 and x 22 are inside and x 6 is not.
    const lv_area_t a = {12, 12, 19, 19};
    lv_draw_img(cv.ctx, &d, &a, &img.dsc);
    EXPECT_EQ(cv.rgb(9, 16), 0xFF0000u) << "left of the unzoomed area";
    EXPECT_EQ(cv.rgb(22, 16), 0x0000FFu) << "right of it";
    EXPECT_EQ(cv.rgb(6, 16), 0xFFFFFFu);
}

TEST(DrawImg, RotationTurnsClockwiseAboutThePivot)
{
    SplitImage img(8, 8); /* red left, blue right */
    Canvas cv(20, 20);
    cv.fill(lv_color_white());
    lv_draw_img_dsc_t d = img_dsc(LV_IMG_ZOOM_NONE, {4, 4});
    // Angles are in tenths of a degree, so this is a quarter turn. About the pivot at (10, 10) it
    // brings the red half above the centre and the blue half below; a turn the other way would
    // swap them.
    d.angle = 900;
    const lv_area_t a = {6, 6, 13, 13};
    lv_draw_img(cv.ctx, &d, &a, &img.dsc);
    EXPECT_EQ(cv.rgb(10, 7), 0xFF0000u) << "the left half turns to the top";
    EXPECT_EQ(cv.rgb(10, 12), 0x0000FFu);
    EXPECT_EQ(cv.rgb(10, 3), 0xFFFFFFu);
}

TEST(DrawImg, AlphaAndOpacityBlendOverTheBackground)
{
    struct Case {
        uint8_t alpha;
        lv_opa_t opa;
        int expect_red;
    };
    // Over black, the red that remains is about 255 * alpha/255 * opa/255. Alpha 128 at full cover
    // gives 128, and half opacity on an opaque pixel lands within the tolerance of 2.
    const Case cases[] = {
        {255, LV_OPA_COVER, 255}, {0, LV_OPA_COVER, 0}, {255, LV_OPA_50, 128}, {128, LV_OPA_COVER, 128}};
    for(const Case & c : cases) {
        SplitImage img(4, 4, LV_IMG_CF_TRUE_COLOR_ALPHA, c.alpha);
        Canvas cv(8, 8);
        cv.fill(lv_color_black());
        lv_draw_img_dsc_t d = img_dsc();
        d.opa = c.opa;
        const lv_area_t a = {0, 0, 3, 3};
        lv_draw_img(cv.ctx, &d, &a, &img.dsc);
        EXPECT_NEAR(cv.at(0, 0).ch.red, c.expect_red, 2) << int(c.alpha) << "/" << int(c.opa);
        // Blending a translucent image must leave the opaque background opaque.
        EXPECT_EQ(cv.at(0, 0).ch.alpha, 0xFF);
    }
}

TEST(DrawImg, RecolourTintsThePixels)
{
    SplitImage img(4, 4);
    Canvas cv(8, 8);
    lv_draw_img_dsc_t d = img_dsc();
    d.recolor = lv_color_hex(0x00FF00);
    // At full strength the tint replaces the red entirely; a lower value would leave a mixture.
    d.recolor_opa = LV_OPA_COVER;
    const lv_area_t a = {0, 0, 3, 3};
    lv_draw_img(cv.ctx, &d, &a, &img.dsc);
    EXPECT_EQ(cv.rgb(0, 0), 0x00FF00u);
}

/* An image turned a full circle is drawn through the transformed path, so the plain one must
 * blend to the same bits: opaque and clear runs, lone pixels of every alpha, each format, opacity
 * and recolour, over a background of many shades and a clip that cuts runs apart. */
TEST(DrawImg, PlainDrawMatchesTheTransformedPathToTheBit)
{
    constexpr int w = 37;
    constexpr int h = 5;
    std::vector<uint32_t> argb(w * h);
    std::vector<uint8_t> alpha8(w * h);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for(int i = 0; i < w * h; i++) {
        /* eight-pixel stretches opaque, clear or mixed, so runs and lone pixels both occur */
        const uint32_t kind = (i / 8) % 3;
        const uint32_t a = kind == 0 ? 0xFF : kind == 1 ? 0 : next() >> 24;
        argb[static_cast<size_t>(i)] = (a << 24) | (next() & 0xFFFFFFu);
        alpha8[static_cast<size_t>(i)] = static_cast<uint8_t>(next() >> 24);
    }
    argb[3] = LV_COLOR_CHROMA_KEY.full | 0xFF000000u;
    struct Case {
        lv_img_cf_t cf;
        lv_opa_t opa;
        lv_opa_t recolor_opa;
    };
    const Case cases[] = {
        {LV_IMG_CF_TRUE_COLOR_ALPHA, LV_OPA_COVER, LV_OPA_TRANSP},
        {LV_IMG_CF_TRUE_COLOR_ALPHA, LV_OPA_60, LV_OPA_TRANSP},
        {LV_IMG_CF_TRUE_COLOR_ALPHA, LV_OPA_COVER, LV_OPA_40},
        {LV_IMG_CF_TRUE_COLOR, LV_OPA_70, LV_OPA_50},
        {LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED, LV_OPA_COVER, LV_OPA_TRANSP},
        {LV_IMG_CF_ALPHA_8BIT, LV_OPA_80, LV_OPA_COVER},
    };
    for(const Case & c : cases) {
        lv_img_dsc_t img{};
        img.header.cf = c.cf;
        img.header.w = w;
        img.header.h = h;
        img.data = c.cf == LV_IMG_CF_ALPHA_8BIT ? alpha8.data() : reinterpret_cast<const uint8_t *>(argb.data());
        img.data_size = c.cf == LV_IMG_CF_ALPHA_8BIT ? w * h : w * h * 4;
        Canvas plain(w + 4, h + 2);
        Canvas turned(w + 4, h + 2);
        for(size_t i = 0; i < plain.px.size(); i++) {
            plain.px[i].full = 0xFF000000u | (static_cast<uint32_t>(i) * 0x0B1D2Fu);
            turned.px[i] = plain.px[i];
        }
        plain.clip = turned.clip = {5, 0, static_cast<lv_coord_t>(w - 3), static_cast<lv_coord_t>(h + 1)};
        lv_draw_img_dsc_t d = img_dsc(LV_IMG_ZOOM_NONE, {w / 2, h / 2});
        d.opa = c.opa;
        d.recolor = lv_color_hex(0x3C8AE1);
        d.recolor_opa = c.recolor_opa;
        const lv_area_t a = {2, 1, w + 1, h};
        lv_draw_img(plain.ctx, &d, &a, &img);
        d.angle = 3600;
        lv_draw_img(turned.ctx, &d, &a, &img);
        for(size_t i = 0; i < plain.px.size(); i++) {
            ASSERT_EQ(plain.px[i].full, turned.px[i].full) << "format " << int(c.cf) << ", opacity " << int(c.opa)
                                                           << ", recolour " << int(c.recolor_opa) << ", pixel " << i;
        }
    }
}

/* A zoomed or turned picture drawn again the same way comes from what it came to before: each
 * draw matches the first to the bit, and once the program says the pixels changed, the next
 * draw shows the new ones. */
TEST(DrawImg, PictureDrawnAgainTheSameWayMatchesAndFollowsAChange)
{
    constexpr int w = 23;
    constexpr int h = 17;
    std::vector<uint32_t> px(w * h);
    for(int i = 0; i < w * h; i++) px[static_cast<size_t>(i)] = ((i * 7u) % 256u) << 24 | (i * 0x050A0Fu & 0xFFFFFFu);
    lv_img_dsc_t img{};
    img.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    img.header.w = w;
    img.header.h = h;
    img.data_size = w * h * 4;
    img.data = reinterpret_cast<const uint8_t *>(px.data());
    struct Case {
        uint16_t zoom;
        int16_t angle;
        lv_opa_t opa;
    };
    const Case cases[] = {
        {180, 0, LV_OPA_COVER}, {600, 0, LV_OPA_60}, {256, 300, LV_OPA_COVER}, {200, 1250, LV_OPA_70}};
    for(const Case & c : cases) {
        lv_draw_img_dsc_t d = img_dsc(c.zoom, {w / 2, h / 3});
        d.angle = c.angle;
        d.opa = c.opa;
        const lv_area_t a = {30, 25, 30 + w - 1, 25 + h - 1};
        auto draw = [&] {
            auto cv = std::make_unique<Canvas>(90, 70);
            for(size_t i = 0; i < cv->px.size(); i++) cv->px[i].full = 0xFF000000u | static_cast<uint32_t>(i * 977u);
            lv_draw_img(cv->ctx, &d, &a, &img);
            return cv;
        };
        const auto first = draw();
        for(int again = 0; again < 2; again++) {
            const auto later = draw();
            ASSERT_EQ(later->px.size(), first->px.size());
            for(size_t i = 0; i < first->px.size(); i++) {
                ASSERT_EQ(later->px[i].full, first->px[i].full)
                    << "zoom " << c.zoom << ", angle " << c.angle << ", draw " << again + 2 << ", pixel " << i;
            }
        }
        /* the same pixels changed in place and reported; a picture that was never kept shows them */
        for(uint32_t & p : px) p ^= 0x00FFFFFFu;
        lv_img_cache_invalidate_src(&img);
        const auto changed = draw();
        lv_img_cache_invalidate_src(&img);
        const auto fresh = draw();
        bool differs = false;
        for(size_t i = 0; i < fresh->px.size(); i++) {
            ASSERT_EQ(changed->px[i].full, fresh->px[i].full) << "zoom " << c.zoom << ", pixel " << i;
            differs = differs || changed->px[i].full != first->px[i].full;
        }
        EXPECT_TRUE(differs) << "zoom " << c.zoom;
        for(uint32_t & p : px) p ^= 0x00FFFFFFu;
        lv_img_cache_invalidate_src(&img);
    }
}

/* A program's own pixels may change in place, or be freed and their memory reused by another
 * picture, without telling the library: a zoomed picture drawn again shows what is there now,
 * whether its pixels are on the heap or in the program's own writable data. */
TEST(DrawImg, ZoomedPictureShowsItsPixelsAsTheyAreNowWithoutBeingTold)
{
    constexpr int w = 16;
    constexpr int h = 12;
    static uint32_t in_data[w * h];
    std::vector<uint32_t> on_heap(w * h);
    for(uint32_t * px : {on_heap.data(), in_data}) {
        auto paint = [&](uint32_t seed) {
            for(int i = 0; i < w * h; i++) px[i] = 0xFF000000u | ((static_cast<uint32_t>(i) * seed) & 0xFFFFFFu);
        };
        lv_img_dsc_t img{};
        img.header.cf = LV_IMG_CF_TRUE_COLOR;
        img.header.w = w;
        img.header.h = h;
        img.data_size = w * h * 4;
        img.data = reinterpret_cast<const uint8_t *>(px);
        const lv_draw_img_dsc_t d = img_dsc(384, {0, 0});
        const lv_area_t a = {4, 4, 4 + w - 1, 4 + h - 1};
        auto draw = [&] {
            auto cv = std::make_unique<Canvas>(40, 40);
            cv->fill(lv_color_black());
            lv_draw_img(cv->ctx, &d, &a, &img);
            return cv;
        };
        paint(0x010203u);
        const auto before = draw();
        draw(); /* drawn the same way twice: kept */
        paint(0x0A0B0Cu);
        const auto now = draw();
        lv_img_cache_invalidate_src(&img);
        const auto fresh = draw();
        /* Both would agree as well if neither drew, or if both showed the old pixels. */
        size_t changed = 0;
        for(size_t i = 0; i < fresh->px.size(); i++) {
            ASSERT_EQ(now->px[i].full, fresh->px[i].full) << (px == in_data ? "data" : "heap") << " pixel " << i;
            changed += before->px[i].full != fresh->px[i].full;
        }
        EXPECT_GT(changed, static_cast<size_t>(w * h)) << (px == in_data ? "data" : "heap");
    }
}

TEST(DrawImg, TruncatedDescriptorIsNotRead)
{
    SplitImage img(8, 8);
    // An 8 x 8 image at four bytes a pixel needs 256 bytes, so the stated size contradicts the
    // header and the draw must refuse it.
    img.dsc.data_size = 16; /* claims 8 x 8 but holds 4 pixels */
    Canvas cv(40, 40);
    const lv_draw_img_dsc_t d = img_dsc();
    const lv_area_t a = {0, 0, 7, 7};
    lv_draw_img(cv.ctx, &d, &a, &img.dsc);
    EXPECT_EQ(cv.rgb(0, 0), 0xFFFFFFu) << "an empty white box shows the failure";
}

TEST(DrawImg, IndexedImageThroughTheBuiltInDecoder)
{
    _lv_img_decoder_init();
    /* 8 x 1, one bit per pixel: a palette of two BGRA entries, then the pixel bits. */
    static const uint8_t data[] = {0x00, 0x00, 0xFF, 0xFF, /* index 0: red */
                                   0xFF, 0x00, 0x00, 0xFF, /* index 1: blue */
                                   0x0F};
    lv_img_dsc_t img{};
    img.header.cf = LV_IMG_CF_INDEXED_1BIT;
    img.header.w = 8;
    img.header.h = 1;
    // Two palette entries of four bytes plus one byte of pixels make 9. Bits are read from the
    // top, so 0x0F gives four zeros, red at x 1 to 4, then four ones, blue at x 5 to 8.
    img.data_size = sizeof(data);
    img.data = data;
    Canvas cv(10, 3);
    lv_draw_img_dsc_t d = img_dsc();
    const lv_area_t a = {1, 1, 8, 1};
    lv_draw_img(cv.ctx, &d, &a, &img);
    EXPECT_EQ(cv.rgb(1, 1), 0xFF0000u);
    EXPECT_EQ(cv.rgb(4, 1), 0xFF0000u);
    EXPECT_EQ(cv.rgb(5, 1), 0x0000FFu);
    EXPECT_EQ(cv.rgb(8, 1), 0x0000FFu);
    EXPECT_TRUE(cv.untouched(9, 1));
    // The descriptor lives on the stack, so a cache entry that refers to it must go before the
    // test returns and its address can be reused.
    lv_img_cache_invalidate_src(&img);
}

TEST(DrawImg, SourceTypeFromItsFirstByte)
{
    SplitImage img(2, 2);
    // All sources arrive as untyped pointers, so the content has to tell them apart: a path begins
    // with printable ASCII such as 'L', a symbol with a UTF-8 lead byte. Null must be answered
    // without being read.
    EXPECT_EQ(lv_img_src_get_type(&img.dsc), LV_IMG_SRC_VARIABLE);
    EXPECT_EQ(lv_img_src_get_type("L:/usr/share/x.png"), LV_IMG_SRC_FILE);
    EXPECT_EQ(lv_img_src_get_type(LV_SYMBOL_OK), LV_IMG_SRC_SYMBOL);
    EXPECT_EQ(lv_img_src_get_type(nullptr), LV_IMG_SRC_UNKNOWN);
}

} // namespace
