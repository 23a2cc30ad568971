/*
 * Pins the built-in chart samples to known numbers, so that a changed, lost or shifted value shows
 * up as a failed test. Three of the tests work on the copy that series() makes from the array and
 * CHART_SAMPLE_COUNT; the fiftieth-sample test reads the array directly. Both ends, a coarse grid,
 * the five extremes and the largest step are each checked on their own.
 */
#include "sample_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int> series()
{
    return {chart_sample_series, chart_sample_series + CHART_SAMPLE_COUNT};
}

TEST(SampleSeries, StartsAndEndsWithTheFixedSamples)
{
    const std::vector<int> head = {-2,  2,   0,    -15,  -39,  -63,  -71,  -68,  -67,  -69,
                                   -84, -95, -104, -107, -108, -107, -107, -107, -107, -114};
    const std::vector<int> tail = {60, 65, 70, 74, 76, 79, 82, 79, 75, 62};
    const std::vector<int> s = series();
    // Asserted, because the iterator sums below need at least 20 samples.
    ASSERT_EQ(s.size(), 1001u);
    EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 20), head);
    EXPECT_EQ(std::vector<int>(s.end() - 10, s.end()), tail);
}

TEST(SampleSeries, EveryFiftiethSample)
{
    const int expected[] = {-2, 12, -1, -153, 86, 114, 40, 49, -13, 0, 236, 2, -10, 8, -20, 21, -19, 10, -41, -178, 62};
    // The last step reads index 20 * 50 = 1000, the final sample of 1001.
    for(int i = 0; i <= 20; ++i) EXPECT_EQ(chart_sample_series[i * 50], expected[i]) << "index " << i * 50;
}

TEST(SampleSeries, PeaksAndTroughsWhereTheyBelong)
{
    struct extreme {
        int index, value;
        bool peak;
    };
    const extreme extremes[] = {
        {116, 730, true}, {914, 743, true}, {170, -620, false}, {474, -920, false}, {969, -623, false}};
    const std::vector<int> s = series();
    for(const extreme & e : extremes) {
        EXPECT_EQ(s[e.index], e.value) << "index " << e.index;
        /* Each is the one extreme of its own swing. */
        const auto from = s.begin() + std::max(0, e.index - 25);
        // The end is exclusive, so index 116 is searched from 91 to 141.
        const auto to = s.begin() + std::min(1001, e.index + 26);
        const auto found = e.peak ? std::max_element(from, to) : std::min_element(from, to);
        EXPECT_EQ(found - s.begin(), e.index);
        // max_element and min_element return the first of equal values, so only the count rules
        // out a second one.
        EXPECT_EQ(std::count(from, to, e.value), 1) << "index " << e.index;
    }
    EXPECT_EQ(std::max_element(s.begin(), s.end()) - s.begin(), 914);
    EXPECT_EQ(std::min_element(s.begin(), s.end()) - s.begin(), 474);
    /* Away from those swings the curve stays between the lower peak and the higher trough. */
    for(int i = 0; i < 1001; ++i) {
        // The same reach as the window above: 141 is still near 116, 142 is not.
        const bool near = std::any_of(std::begin(extremes), std::end(extremes),
                                      [&](const extreme & e) { return std::abs(i - e.index) <= 25; });
        if(!near) {
            EXPECT_LT(s[i], 730) << "index " << i;
            EXPECT_GT(s[i], -620) << "index " << i;
        }
    }
}

TEST(SampleSeries, RangeAndLargestStep)
{
    const std::vector<int> s = series();
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -920);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 743);
    int largest = 0;
    for(size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_EQ(largest, 236);
}

} // namespace
