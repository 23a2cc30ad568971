/*
 * Checks the small helpers the rest of the library builds on: fixed-point math, the memory
 * wrapper, binary search and formatted printing. The math tests compare results with known values,
 * many of them in tables that print the failing input. The memory tests share one global
 * allocator, so they free what they take, and the monitor test compares differences against a
 * first reading instead of absolute numbers. The failure hook is global too, and a test that arms
 * it must use it up or switch it off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "misc/lv_math.h"
#include "misc/lv_mem.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "misc/lv_printf.h"
#include "misc/lv_utils.h"

namespace {

TEST(Math, SineAndCosineAtKnownAngles)
{
    struct Case {
        int16_t deg;
        int16_t sin;
    };
    // Sine is scaled so that 1.0 is 32767, which puts sin 30 at about 16384. Angles outside 0 to
    // 359 wrap: 450 is 90, and -330 is 30.
    const Case cases[] = {{0, 0},        {30, 16384}, {90, 32767},  {180, 0},      {270, -32767},
                          {-90, -32767}, {360, 0},    {450, 32767}, {210, -16384}, {-330, 16384}};
    for(const Case & c : cases) EXPECT_NEAR(lv_trigo_sin(c.deg), c.sin, 1) << c.deg;
    EXPECT_EQ(lv_trigo_cos(0), 32767);
    EXPECT_NEAR(lv_trigo_cos(120), -16384, 1);
}

TEST(Math, SqrtGivesIntegerAndEightBitFraction)
{
    struct Case {
        uint32_t x;
        uint16_t i;
        uint16_t f;
    };
    // The fraction counts 1/256 steps: the root of 2 is 1.41421, and 0.41421 * 256 = 106.04, so f
    // is 106. The largest input has a root just under 65536, giving 65535 and 255.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {16, 4, 0}, {2, 1, 106}, {1000000, 1000, 0}, {0xFFFFFFFFu, 65535, 255}};
    for(const Case & c : cases) {
        lv_sqrt_res_t r;
        // The mask is the highest result bit tried. 0x8000 covers the full 16-bit root; a smaller
        // mask is too low for the last case.
        lv_sqrt(c.x, &r, 0x8000);
        EXPECT_EQ(r.i, c.i) << c.x;
        EXPECT_EQ(r.f, c.f) << c.x;
    }
}

TEST(Math, MapClampsAndHandlesReversedRanges)
{
    EXPECT_EQ(lv_map(5, 0, 10, 0, 100), 50);
    EXPECT_EQ(lv_map(-5, 0, 10, 0, 100), 0);
    EXPECT_EQ(lv_map(15, 0, 10, 0, 100), 100);
    EXPECT_EQ(lv_map(5, 0, 10, 100, 0), 50);
    // With the input range reversed, 2 lies 8 of 10 steps from the start at 10, so it maps to 80.
    EXPECT_EQ(lv_map(2, 10, 0, 0, 100), 80);
    // An empty input range would divide by zero; the clamp answers first with the upper output
    // value.
    EXPECT_EQ(lv_map(3, 3, 3, 0, 100), 100);
    // The product inside is about 4.2e18, far beyond 32 bits, so the calculation has to be done in
    // 64.
    EXPECT_EQ(lv_map(2000000000, 0, 2100000000, 0, 2100000000), 2000000000);
}

TEST(Math, BezierEndpointsAndAtan2Quadrants)
{
    EXPECT_EQ(lv_bezier3(0, 0, 50, 952, 1024), 0u);
    EXPECT_EQ(lv_bezier3(1024, 0, 50, 952, 1024), 1024u);
    // t runs from 0 to 1024. Halfway, the weights are 1, 3, 3, 1 over 8: (0 + 1536 + 1536 + 1024)
    // / 8 = 512.
    EXPECT_EQ(lv_bezier3(512, 0, 512, 512, 1024), 512u);
    // The first argument points along 0 degrees and the second along 90, unlike C's atan2, where
    // (1, 0) is 90 degrees. Results run from 0 upwards and are not negative, so (1, -1) is 315.
    EXPECT_EQ(lv_atan2(1, 0), 0);
    EXPECT_EQ(lv_atan2(0, 1), 90);
    EXPECT_EQ(lv_atan2(-1, 0), 180);
    EXPECT_EQ(lv_atan2(0, -1), 270);
    EXPECT_EQ(lv_atan2(1, -1), 315);
}

TEST(Math, MinMaxClampAbs)
{
    EXPECT_EQ(LV_MIN(3, -2), -2);
    EXPECT_EQ(LV_MAX3(1, 7, 4), 7);
    EXPECT_EQ(LV_CLAMP(0, 300, 255), 255);
    EXPECT_EQ(LV_CLAMP(0, -3, 255), 0);
    EXPECT_EQ(LV_ABS(-9), 9);
    EXPECT_EQ(lv_pow(3, 4), 81);
    for(int i = 0; i < 100; i++) {
        // Both bounds are inclusive.
        const uint32_t r = lv_rand(10, 12);
        EXPECT_GE(r, 10u);
        EXPECT_LE(r, 12u);
    }
}

TEST(Mem, ZeroSizeAndNullAreHarmless)
{
    // A zero-size request returns a non-null pointer, so callers can keep treating null as out of
    // memory.
    void * z = lv_mem_alloc(0);
    EXPECT_NE(z, nullptr);
    lv_mem_free(z);
    lv_mem_free(nullptr);
    // Growing a zero-size result must yield a real block that is freed like any other.
    void * grown = lv_mem_realloc(lv_mem_alloc(0), 16);
    ASSERT_NE(grown, nullptr);
    lv_mem_free(grown);
}

TEST(Mem, FullFrameIsOneBlockAndReallocKeepsData)
{
    // 8,294,400 bytes in one block, then twice that.
    const size_t frame = 1920u * 1080u * 4u;
    auto * p = static_cast<uint8_t *>(lv_mem_alloc(frame));
    ASSERT_NE(p, nullptr);
    lv_memset(p, 0xAB, frame);
    p = static_cast<uint8_t *>(lv_mem_realloc(p, frame * 2));
    ASSERT_NE(p, nullptr);
    // The last byte of the old size shows that the whole frame was carried over, not just its
    // start.
    EXPECT_EQ(p[frame - 1], 0xAB);
    lv_memset_00(p, 8);
    EXPECT_EQ(p[7], 0);
    lv_mem_free(p);
}

TEST(Mem, FailureHookFailsExactlyTheChosenAllocation)
{
    // The number is how many allocations still succeed: a and b pass, c fails, and the hook is
    // then spent, so d passes.
    lv_mem_test_fail_after(2);
    void * a = lv_mem_alloc(8);
    void * b = lv_mem_alloc(8);
    void * c = lv_mem_alloc(8);
    void * d = lv_mem_alloc(8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    lv_mem_free(a);
    lv_mem_free(b);
    lv_mem_free(d);

    lv_mem_test_fail_after(0);
    // A negative count switches off a failure that is armed but not yet used.
    lv_mem_test_fail_after(-1);
    void * e = lv_mem_alloc(8);
    EXPECT_NE(e, nullptr);
    lv_mem_free(e);
}

TEST(Mem, MonitorCountsLiveBlocksAndThePeak)
{
    lv_mem_monitor_t before;
    lv_mem_monitor(&before);
    void * a = lv_mem_alloc(1000);
    void * b = lv_mem_alloc(3000);
    b = lv_mem_realloc(b, 5000);
    lv_mem_monitor_t during;
    lv_mem_monitor(&during);
    lv_mem_free(a);
    lv_mem_free(b);
    lv_mem_monitor_t after;
    lv_mem_monitor(&after);

    // Blocks held from before this test are taken out of the sums by this base value.
    const uint32_t used_before = before.total_size - before.free_size;
    EXPECT_EQ(during.total_size, before.total_size);
    // 1000 + 5000: a reallocated block counts with its new size, not with 3000 added, and remains
    // one block in used_cnt.
    EXPECT_EQ(during.total_size - during.free_size, used_before + 6000);
    EXPECT_EQ(during.used_cnt, before.used_cnt + 2);
    EXPECT_GE(during.max_used, used_before + 6000);
    EXPECT_EQ(after.free_size, before.free_size);
    EXPECT_EQ(after.used_cnt, before.used_cnt);
    // Freeing does not lower the peak.
    EXPECT_GE(after.max_used, during.max_used);
    EXPECT_LE(after.used_pct, during.used_pct);
}

// The sign tells the search which way to go, negative meaning that the key is smaller. Plain
// subtraction does here because the test values are small and cannot overflow.
int32_t compare_ints(const void * key, const void * elem)
{
    return *static_cast<const int *>(key) - *static_cast<const int *>(elem);
}

TEST(Utils, BsearchFindsPresentAndRejectsAbsent)
{
    const int sorted[] = {1, 4, 9, 16, 25};
    for(int k : {1, 9, 25}) {
        auto * hit = static_cast<const int *>(_lv_utils_bsearch(&k, sorted, 5, sizeof(int), compare_ints));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(*hit, k);
    }
    // One key below the array, one in a gap and one above it.
    for(int k : {0, 5, 30}) EXPECT_EQ(_lv_utils_bsearch(&k, sorted, 5, sizeof(int), compare_ints), nullptr);
    // The key is in the array, but with a length of 0 nothing may be looked at.
    EXPECT_EQ(_lv_utils_bsearch(&sorted[0], sorted, 0, sizeof(int), compare_ints), nullptr);
}

TEST(Printf, FormatsAndTruncates)
{
    char buf[8];
    // Returns the full length the text would need, 3 + 8 = 11, while the 8-byte buffer gets 7
    // characters and the terminator.
    EXPECT_EQ(lv_snprintf(buf, sizeof(buf), "%d-%s", 42, "abcdefgh"), 11);
    EXPECT_STREQ(buf, "42-abcd");
    EXPECT_EQ(lv_snprintf(buf, sizeof(buf), "%" LV_PRIu32, static_cast<uint32_t>(7)), 1);
    EXPECT_STREQ(buf, "7");
}

} // namespace
