/*
 * Checks how image decoding behaves when an allocation is refused, for a PNG and a JPEG holding
 * the same pixels. Each test arms a refusal at a growing step, makes its decoder calls, asks
 * whether the refusal was still unused, and disarms it. An unused refusal ends the loop, because
 * by then every allocation of that round has had its turn. The first test compares results, memory
 * in use and captured stderr against a clean run; the second uses a cut PNG and looks only at
 * which messages appear.
 */
#include <png.h>

#include <cstring>
#include <sstream>

#include "draw/lv_img_cache.h"
#include "draw/lv_img_decoder.h"
#include "image_files.h"
#include "misc/lv_mem.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "orvane_test/lv_mem_probe.h"

namespace {

using DecoderOutOfMemoryTest = ImageDirTest;

// Edge length of both pictures: 768 bytes of RGB go in, and 16 * 16 * 4 = 1024 bytes of decoded
// pixels are expected back.
constexpr uint32_t side = 16;

using orvane_test::lv_mem_failure_still_pending;
using orvane_test::lv_mem_used_bytes;

std::vector<uint8_t> rgb_pattern()
{
    std::vector<uint8_t> px;
    // The cast keeps the low byte, so sample 20 is 260 - 256 = 4. As 13 is odd, 256 samples pass
    // before the sequence repeats, which leaves no two neighbouring pixels alike.
    for(uint32_t i = 0; i < side * side * 3; i++) px.push_back(static_cast<uint8_t>(i * 13));
    return px;
}

/* Lines of a captured stderr text that mention none of the allowed texts. */
std::vector<std::string> lines_without(const std::string & text, std::initializer_list<std::string> allowed)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // Empty text yields no lines at all, so silence compares equal to an empty vector. A blank
    // line inside the text is returned as unexpected.
    for(std::string line; std::getline(in, line);) {
        bool ok = false;
        for(const std::string & a : allowed) ok = ok || line.find(a) != std::string::npos;
        if(!ok) out.push_back(line);
    }
    return out;
}

// Returns a copy taken while the descriptor is open, or an empty vector when the open fails;
// callers have to check the size.
std::vector<uint8_t> decoded_pixels(const std::string & path)
{
    lv_img_decoder_dsc_t dsc;
    if(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0) != LV_RES_OK) return {};
    std::vector<uint8_t> px(dsc.img_data, dsc.img_data + side * side * 4);
    lv_img_decoder_close(&dsc);
    return px;
}

/* Looking a file up, opening it and opening it through the cache, with each allocation refused
 * in turn: the call that meets it answers as a failed allocation (LV_RES_INV, no entry) and
 * says "out of memory", the others give the real picture, and nothing is kept. */
TEST_F(DecoderOutOfMemoryTest, EveryRefusedBlockFailsOneCallCleanly)
{
    PngRecipe recipe{side, side, PNG_COLOR_TYPE_RGB, 8, rgb_pattern(), {}, {}};
    const std::string files[] = {put("photo.png", encode_png(recipe)),
                                 put("photo.jpg", encode_jpeg(side, side, 3, rgb_pattern()))};
    for(const std::string & path : files) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> reference = decoded_pixels(path);
        // With an empty reference the later memcmp would compare zero bytes and pass whatever was
        // decoded.
        ASSERT_EQ(reference.size(), side * side * 4);
        // One cached open before the baseline is read lets anything the library sets up once and
        // keeps be counted in it, instead of showing as growth in the first round.
        ASSERT_NE(_lv_img_cache_open(path.c_str(), lv_color_black(), 0), nullptr);
        lv_img_cache_invalidate_src(nullptr);
        const size_t baseline = lv_mem_used_bytes();

        testing::internal::CaptureStderr();
        int steps = 0;
        int failed_calls = 0;
        for(int n = 0; n < 100; n++) {
            // The countdown runs across all three calls below, so as n grows the refusal moves
            // from the lookup to the open and then to the cached open.
            lv_mem_test_fail_after(n);
            lv_img_header_t header;
            const lv_res_t info = lv_img_decoder_get_info(path.c_str(), &header);
            lv_img_decoder_dsc_t dsc;
            const lv_res_t open = lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0);
            const std::vector<uint8_t> opened =
                open == LV_RES_OK ? std::vector<uint8_t>(dsc.img_data, dsc.img_data + reference.size())
                                  : std::vector<uint8_t>{};
            if(open == LV_RES_OK) lv_img_decoder_close(&dsc);
            _lv_img_cache_entry_t * entry = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
            // Has to be read before the next line disarms the refusal. True means the three calls
            // finished without reaching it.
            const bool complete = lv_mem_failure_still_pending();
            lv_mem_test_fail_after(-1);

            // Adds three booleans. One refusal can spoil one call, so 2 would mean that a failure
            // carried over into a later call.
            const int failed = (info != LV_RES_OK) + (open != LV_RES_OK) + (entry == nullptr);
            EXPECT_LE(failed, 1) << "one refused block failed several calls at step " << n;
            if(complete) {
                EXPECT_EQ(failed, 0);
            }
            failed_calls += failed;
            EXPECT_EQ(header.w, info == LV_RES_OK ? side : 0u) << "step " << n;
            if(open == LV_RES_OK) {
                EXPECT_EQ(opened, reference) << "step " << n;
            }
            else {
                EXPECT_EQ(dsc.img_data, nullptr);
                EXPECT_EQ(dsc.src, nullptr);
            }
            if(entry != nullptr) {
                EXPECT_EQ(std::memcmp(entry->dec_dsc.img_data, reference.data(), reference.size()), 0) << n;
            }
            // The cache entry holds memory of its own, so it is dropped before usage is compared
            // with the baseline.
            lv_img_cache_invalidate_src(nullptr);
            EXPECT_EQ(lv_mem_used_bytes(), baseline) << "leak after a failure at step " << n;
            // If no round completes, this ends at 99 and the check after the loop fails.
            steps = n;
            if(complete) break;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines_mentioning(err, path + ": out of memory"), failed_calls) << err;
        EXPECT_EQ(lines_without(err, {"out of memory"}), std::vector<std::string>{}) << err;
        EXPECT_GE(failed_calls, 4) << "reading, decoding and the registry copy all take memory";
        EXPECT_LT(steps, 99) << "the calls never completed";
    }
}

/* Running out of memory says nothing about the file, so it must not take the one line a broken
 * file gets: once memory is back, the real reason is still reported. */
TEST_F(DecoderOutOfMemoryTest, RealReasonIsStillReportedAfterAnOutOfMemoryLine)
{
    PngRecipe recipe{side, side, PNG_COLOR_TYPE_RGB, 8, rgb_pattern(), {}, {}};
    std::vector<uint8_t> png = encode_png(recipe);
    // The closing IEND chunk takes 12 bytes, so the other 18 come off the data before it. The
    // start of the file stays intact.
    png.resize(png.size() - 30);
    const std::string path = put("cut.png", png);

    testing::internal::CaptureStderr();
    for(int n = 0; n < 100; n++) {
        lv_mem_test_fail_after(n);
        lv_img_decoder_dsc_t dsc;
        // This open fails in every round, either from the refusal or from the cut data, so only
        // the message tells the two apart.
        EXPECT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_INV);
        const bool complete = lv_mem_failure_still_pending();
        lv_mem_test_fail_after(-1);
        if(complete) break;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string reason = path + ": the PNG data is truncated or corrupt";
    EXPECT_GE(lines_mentioning(err, path + ": out of memory"), 2) << err;
    EXPECT_GE(lines_mentioning(err, reason), 1) << err;
    EXPECT_EQ(lines_without(err, {"out of memory", reason}), std::vector<std::string>{}) << err;

    // The loop's last round has already reported the cut data, so a fresh capture must stay empty.
    testing::internal::CaptureStderr();
    lv_img_decoder_dsc_t dsc;
    EXPECT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_INV);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the reason is told once";
}

} // namespace
