/*
 * Checks a zero-filling allocator and a function that replaces the first occurrence of a pattern
 * in a text. Both are tested for their result and for how they report failure: the allocator with
 * a null pointer and a line on stderr, the replacement with -1 and an unchanged target. Blocks
 * from the allocator are released with std::free.
 */
#include "sorvik/lb_demo_common.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

/* Lets the huge request below fail with NULL instead of stopping the sanitizer. */
extern "C" const char * __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

TEST(LbDemoAlloc, ReturnsZeroFilledBlocks)
{
    for(size_t size : {size_t{1}, size_t{80}, size_t{6556}}) {
        auto * block = static_cast<unsigned char *>(lb_demo_alloc(size));
        ASSERT_NE(block, nullptr);
        for(size_t i = 0; i < size; ++i) {
            ASSERT_EQ(block[i], 0) << i;
        }
        std::free(block);
    }
    // A request for zero bytes must still give a pointer that can be freed, so that null means
    // failure and nothing else.
    void * empty = lb_demo_alloc(0);
    EXPECT_NE(empty, nullptr);
    std::free(empty);
}

TEST(LbDemoAlloc, ReportsExhaustion)
{
    testing::internal::CaptureStderr();
    void * block = lb_demo_alloc(SIZE_MAX / 2);
    const std::string err = testing::internal::GetCapturedStderr();
    /* The sanitizer may add its own warning line before ours. */
    const std::string expected = "ERROR!! malloc() failed.\n";
    // The length is checked first because the subtraction below is unsigned: with a shorter text
    // it would wrap to a huge offset and substr would throw.
    ASSERT_GE(err.size(), expected.size());
    EXPECT_EQ(err.substr(err.size() - expected.size()), expected);
    EXPECT_EQ(block, nullptr);
}

TEST(LbDemoReplaceFirst, ReplacesOnlyTheFirstOccurrence)
{
    struct replace_case {
        const char * text;
        const char * pattern;
        const char * replacement;
        const char * expected;
    };
    const replace_case cases[] = {
        {"grep x tolv_bench_XXXXXX", "tolv_bench_XXXXXX", "/tmp/tolv_bench_a1B2c3", "grep x /tmp/tolv_bench_a1B2c3"},
        {"aXbXc", "X", "YY", "aYYbXc"},
        {"X", "X", "", ""},
        {"abc", "abc", "longer text", "longer text"},
        {"use = false", "false", "true", "use = true"},
    };
    for(const replace_case & c : cases) {
        char dst[64];
        // The target starts full of '#', so a result written without its terminator shows up as
        // trailing '#' characters instead of passing thanks to a zeroed buffer.
        std::memset(dst, '#', sizeof dst);
        EXPECT_EQ(lb_demo_replace_first(dst, c.text, c.pattern, c.replacement), 0) << c.text;
        EXPECT_STREQ(dst, c.expected);
    }
}

TEST(LbDemoReplaceFirst, MissingPatternLeavesTheTargetUntouched)
{
    char dst[16] = "untouched";
    EXPECT_EQ(lb_demo_replace_first(dst, "grep x", "tolv_bench_XXXXXX", "/tmp/f"), -1);
    EXPECT_STREQ(dst, "untouched");
    // An empty text cannot hold a non-empty pattern, so it counts as a missing pattern and not as
    // an empty result.
    EXPECT_EQ(lb_demo_replace_first(dst, "", "a", "b"), -1);
    EXPECT_STREQ(dst, "untouched");
}

} // namespace
