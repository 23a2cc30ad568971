#include "canvas.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "orvane_test/lv_mem_probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvane_test::lv_mem_failure_still_pending;
using orvane_test::lv_mem_used_bytes;

/* 8 x 8 pixels with alpha, which the compositor must convert (premultiply) before it zooms them. */
struct ArgbImage {
    uint32_t px[64];
    lv_img_dsc_t dsc{};
    ArgbImage()
    {
        // Alpha runs from 40 to 229, so no pixel is fully clear or fully opaque. The red byte ends
        // at 4 * 63 = 252 and does not spill into alpha.
        for(uint32_t i = 0; i < 64; i++) px[i] = ((40 + i * 3) << 24) | (i * 4 << 16) | 0x80FF;
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = 8;
        dsc.header.h = 8;
        dsc.data_size = sizeof(px);
        // The descriptor points into this same object, so a copied ArgbImage would still refer to
        // the pixels of the one it was copied from.
        dsc.data = reinterpret_cast<const uint8_t *>(px);
    }
};

/* 8 x 8, two bits per pixel: the built-in decoder expands it, and the cache keeps the result. */
struct IndexedImage {
    // Four palette colours of 4 bytes come first, then 8 rows of 2 bytes, 32 bytes in all.
    uint8_t data[4 * 4 + 16];
    lv_img_dsc_t dsc{};
    // A smaller size makes the descriptor claim fewer bytes than the picture needs. The test
    // passes 8, less than the palette alone, to get a picture that cannot be opened.
    explicit IndexedImage(uint32_t size = sizeof(data))
    {
        const uint8_t palette[16] = {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0x40, 0x40, 0x40, 0x80};
        for(int i = 0; i < 16; i++) data[i] = palette[i];
        for(int i = 0; i < 16; i++) data[16 + i] = static_cast<uint8_t>(0x1B + 37 * i);
        dsc.header.cf = LV_IMG_CF_INDEXED_2BIT;
        dsc.header.w = 8;
        dsc.header.h = 8;
        dsc.data_size = size;
        dsc.data = data;
    }
};

// Shared by the scene and the error picture, so that the two can be compared pixel by pixel.
constexpr lv_area_t indexed_area = {44, 1, 51, 8};

/* Four draw calls side by side, each taking memory on its own path: an anti-aliased polygon, a
 * rounded rectangle with a horizontal gradient, a slightly zoomed image with alpha, and an
 * indexed image through the cache. */
void draw_scene(Canvas & cv, const ArgbImage & argb, const IndexedImage & indexed)
{
    lv_draw_rect_dsc_t poly;
    lv_draw_rect_dsc_init(&poly);
    poly.bg_color = lv_color_hex(0x30A050);
    const lv_point_t pts[] = {{1, 1}, {14, 3}, {6, 17}};
    lv_draw_polygon(cv.ctx, &poly, pts, 3);

    lv_draw_rect_dsc_t grad;
    lv_draw_rect_dsc_init(&grad);
    grad.radius = 4;
    grad.bg_grad.dir = LV_GRAD_DIR_HOR;
    grad.bg_grad.stops_count = 2;
    grad.bg_grad.stops[0] = {lv_color_hex(0xFF0000), 0};
    grad.bg_grad.stops[1] = {lv_color_hex(0x0000FF), 255};
    const lv_area_t rect = {17, 1, 30, 17};
    lv_draw_rect(cv.ctx, &grad, &rect);

    lv_draw_img_dsc_t img;
    lv_draw_img_dsc_init(&img);
    img.zoom = 272; /* 8.5 pixels wide, inside x 32..42 */
    img.pivot = {4, 4};
    const lv_area_t argb_area = {33, 1, 40, 8};
    lv_draw_img(cv.ctx, &img, &argb_area, &argb.dsc);
    lv_draw_img_dsc_init(&img);
    lv_draw_img(cv.ctx, &img, &indexed_area, &indexed.dsc);
}

enum class Region { as_reference, untouched, other };

// Classifies columns x1 to x2, both included, over the full height. Equality with the reference is
// decided first, so a strip that is blank in both canvases counts as matching and not as
// untouched.
Region compare(const Canvas & cv, const Canvas & ref, int x1, int x2)
{
    bool same = true;
    bool untouched = true;
    for(int y = 0; y < cv.h; y++) {
        for(int x = x1; x <= x2; x++) {
            same = same && cv.at(x, y).full == ref.at(x, y).full;
            untouched = untouched && cv.untouched(x, y);
        }
    }
    return same ? Region::as_reference : untouched ? Region::untouched : Region::other;
}

class DrawOutOfMemory : public ::testing::Test {
protected:
    void SetUp() override { _lv_img_decoder_init(); }
    // A null source drops all cached pictures. The images are locals of the test body and already
    // destroyed here, so entries that refer to them must not survive into the next test.
    void TearDown() override { lv_img_cache_invalidate_src(nullptr); }
};

TEST_F(DrawOutOfMemory, EachRefusedBlockLeavesItsDrawCallUndrawnAndNothingTaken)
{
    const ArgbImage argb;
    const IndexedImage indexed;
    Canvas reference(64, 20);
    draw_scene(reference, argb, indexed);
    /* What a picture that cannot be opened shows in place of the indexed one. */
    const IndexedImage broken(8);
    Canvas error_box(64, 20);
    lv_draw_img_dsc_t img;
    lv_draw_img_dsc_init(&img);
    lv_draw_img(error_box.ctx, &img, &indexed_area, &broken.dsc);
    ASSERT_NE(compare(error_box, reference, 43, 63), Region::as_reference);
    lv_img_cache_invalidate_src(nullptr);
    const size_t baseline = lv_mem_used_bytes();

    struct Part {
        const char * name;
        int x1, x2;
        bool may_show_error;
    };
    const Part parts[] = {
        {"polygon", 0, 15, false}, {"gradient", 16, 31, false}, {"argb", 32, 42, false}, {"indexed", 43, 63, true}};
    int steps = 0;
    int optional_refusals = 0;
    for(int n = 0; n < 100; n++) {
        Canvas cv(64, 20);
        lv_mem_test_fail_after(n);
        draw_scene(cv, argb, indexed);
        const bool complete = lv_mem_failure_still_pending();
        lv_mem_test_fail_after(-1);

        int failed_parts = 0;
        for(const Part & p : parts) {
            const Region r = compare(cv, reference, p.x1, p.x2);
            if(r == Region::as_reference) continue;
            failed_parts++;
            const bool error_shown = p.may_show_error && compare(cv, error_box, p.x1, p.x2) == Region::as_reference;
            EXPECT_TRUE(r == Region::untouched || error_shown) << p.name << " half drawn at step " << n;
        }
        /* A refused block that only the kept copy of the zoomed picture wanted (the copy, or the
         * conversion that fills it) leaves the whole scene drawn; any other leaves exactly one
         * draw call undrawn. */
        if(!complete && failed_parts == 0) optional_refusals++;
        else EXPECT_EQ(failed_parts, complete ? 0 : 1) << "step " << n;
        lv_img_cache_invalidate_src(nullptr);
        EXPECT_EQ(lv_mem_used_bytes(), baseline) << "leak after a failure at step " << n;
        steps = n;
        if(complete) break;
    }
    EXPECT_GE(steps, 5) << "every part of the scene takes memory";
    EXPECT_LE(optional_refusals, 2);
    EXPECT_LT(steps, 99) << "the scene never drew completely";
}

TEST_F(DrawOutOfMemory, CacheKeepsItsPicturesWhenANewSizeCannotBeHad)
{
    const IndexedImage indexed;
    _lv_img_cache_entry_t * entry = _lv_img_cache_open(&indexed.dsc, lv_color_black(), 0);
    ASSERT_NE(entry, nullptr);
    // Kept to compare addresses later: a second decode could give equal pixels, but the unchanged
    // pointer shows that the first result is still in use.
    const uint8_t * pixels = entry->dec_dsc.img_data;
    const size_t before = lv_mem_used_bytes();

    lv_mem_test_fail_after(0);
    // The first allocation of the resize is refused, so the old cache must stay as it was, size
    // and contents.
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE + 3);
    lv_mem_test_fail_after(-1);
    EXPECT_EQ(lv_mem_used_bytes(), before);
    /* Still the same slot with the same decoded pixels: a hit, not a second decode. */
    EXPECT_EQ(entry->dec_dsc.img_data, pixels);
    EXPECT_EQ(_lv_img_cache_open(&indexed.dsc, lv_color_black(), 0), entry);
    EXPECT_EQ(lv_mem_used_bytes(), before);

    // With memory available the resize may move the slots, so entry is not used from here on. The
    // second call restores the default size for later tests.
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE + 3);
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE);
    ASSERT_NE(_lv_img_cache_open(&indexed.dsc, lv_color_black(), 0), nullptr);
}

TEST_F(DrawOutOfMemory, DecoderThatCannotBeRegisteredIsNotCreated)
{
    const IndexedImage indexed;
    std::vector<lv_img_decoder_t *> made;
    int refused = 0;
    /* Enough decoders that the registry has to grow at least once. */
    for(int k = 0; k < 8; k++) {
        // No upper bound is needed: n grows by one per refusal, and once it passes the blocks that
        // a creation takes, the creation succeeds and leaves the loop.
        for(int n = 0;; n++) {
            const size_t before = lv_mem_used_bytes();
            lv_mem_test_fail_after(n);
            lv_img_decoder_t * d = lv_img_decoder_create();
            lv_mem_test_fail_after(-1);
            if(d != nullptr) {
                made.push_back(d);
                break;
            }
            refused++;
            EXPECT_EQ(lv_mem_used_bytes(), before) << "decoder " << k << " step " << n;
            /* Walks the registry: a freed decoder left in it would be read here. */
            lv_img_header_t header;
            EXPECT_EQ(lv_img_decoder_get_info(&indexed.dsc, &header), LV_RES_OK);
        }
    }
    // With n = 0 the first block of a creation is refused, which alone gives 8 refusals for 8
    // decoders. Anything above that comes from a later block, such as the registry's growth.
    EXPECT_GT(refused, 8) << "growing the registry never failed";
    for(lv_img_decoder_t * d : made) lv_img_decoder_delete(d);
}

} // namespace
