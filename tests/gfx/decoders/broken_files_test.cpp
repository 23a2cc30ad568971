#include <png.h>

#include <functional>

#include "draw/lv_img_cache.h"
#include "draw/lv_img_decoder.h"
#include "image_files.h"
#include "orvane_test/lv_mem_test_hooks.h"

namespace {

// The 12288 bytes form a ramp that wraps at 256: 0, 7, 14 and so on up to 252, then 3.
std::vector<uint8_t> small_png()
{
    PngRecipe recipe{64, 64, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}};
    for(uint32_t i = 0; i < 64 * 64 * 3; i++) recipe.rows.push_back(static_cast<uint8_t>(i * 7));
    return encode_png(recipe);
}

std::vector<uint8_t> small_jpeg()
{
    std::vector<uint8_t> px;
    for(uint32_t i = 0; i < 64 * 64 * 3; i++) px.push_back(static_cast<uint8_t>(i * 13));
    return encode_jpeg(64, 64, 3, px);
}

// Takes the vector by value, so the caller's image stays whole for the next case. Since resize
// pads with zeros, keep must not exceed the length for this to be a cut.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// XOR with a non-zero value is certain to change the byte. The index is not checked, so it must
// lie inside the vector.
std::vector<uint8_t> flip_byte(std::vector<uint8_t> bytes, size_t at)
{
    bytes[at] ^= 0x5A;
    return bytes;
}

/* A PNG whose header claims a size the image header cannot hold. */
std::vector<uint8_t> png_too_wide()
{
    // One row of 3000 grey bytes is a well-formed PNG, so the width above 2047 is the only ground
    // for refusing it.
    PngRecipe recipe{3000, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(3000, 0), {}, {}};
    return encode_png(recipe);
}

struct BrokenCase {
    const char * name;
    std::function<std::vector<uint8_t>()> bytes; /* nullptr: the file does not exist */
    const char * reason = ""; /* part of the line that says why */
    bool header_intact = false; /* the size can be read, the picture cannot */
};

class BrokenFileTest : public ImageDirTest {};

/* Each broken file must give no picture and one line on stderr naming it, however often the
 * library asks (widgets ask for the size, drawing opens through the cache, twice here). Asking for
 * the size reads only the header, so a file whose header is intact is refused when it is opened. */
TEST_F(BrokenFileTest, NoPictureAndExactlyOneLineNamingTheFile)
{
    const std::vector<uint8_t> png = small_png();
    const std::vector<uint8_t> jpeg = small_jpeg();
    const BrokenCase cases[] = {
        {"missing.png", nullptr, "cannot be opened"},
        {"empty.png", [] { return std::vector<uint8_t>{}; }, "empty"},
        {"garbage.png", [] { return std::vector<uint8_t>(300, 0x42); }},
        {"png_signature_only.png", [&] { return cut(png, 8); }},
        {"png_header_only.png", [&] { return cut(png, 40); }, "truncated or corrupt", true},
        {"png_truncated.png", [&] { return cut(png, png.size() / 2); }, "truncated or corrupt", true},
        {"png_corrupt_data.png", [&] { return flip_byte(png, png.size() / 2); }, "", true},
        {"png_ihdr_not_first.png", [&] { return flip_byte(png, 12); }, "header is corrupt"},
        {"png_too_wide.png", png_too_wide, "larger than 2047 x 2047"},
        {"jpeg_truncated.jpg", [&] { return cut(jpeg, jpeg.size() / 2); }, "truncated or corrupt", true},
        {"jpeg_soi_only.jpg", [&] { return cut(jpeg, 3); }, "truncated or corrupt"},
        {"jpeg_too_wide.jpg", [] { return encode_jpeg(2100, 8, 1, std::vector<uint8_t>(2100 * 8, 0)); },
         "larger than 2047 x 2047"},
        {"jpeg_corrupt_header.jpg", [&] { return flip_byte(flip_byte(jpeg, 20), 21); }},
    };
    for(const BrokenCase & c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes ? put(c.name, c.bytes()) : "L:" + (dir / c.name).string();

        testing::internal::CaptureStderr();
        lv_img_header_t header;
        const lv_res_t info = lv_img_decoder_get_info(path.c_str(), &header);
        lv_img_decoder_dsc_t dsc;
        const lv_res_t open = lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0);
        if(open == LV_RES_OK) lv_img_decoder_close(&dsc);
        _lv_img_cache_entry_t * e1 = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
        _lv_img_cache_entry_t * e2 = _lv_img_cache_open(path.c_str(), lv_color_black(), 0);
        lv_img_decoder_get_info(path.c_str(), &header);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(info, c.header_intact ? LV_RES_OK : LV_RES_INV);
        EXPECT_EQ(header.w, c.header_intact ? 64u : 0u);
        EXPECT_EQ(open, LV_RES_INV);
        EXPECT_EQ(e1, nullptr);
        EXPECT_EQ(e2, nullptr);
        EXPECT_EQ(lines_mentioning(err, path), 1) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

/* A path without "L:" names no file system, so even a file that is there cannot be read: the line
 * says what is missing rather than that the file cannot be opened. */
TEST_F(BrokenFileTest, PathWithoutDriveLetterIsToldSo)
{
    // Dropping the first two characters strips "L:" and leaves the plain path of a file that does
    // exist.
    const std::string with_letter = put("exists.png", small_png());
    for(const std::string & path : {with_letter.substr(2), (dir / "missing.png").string()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        lv_img_header_t header;
        EXPECT_EQ(lv_img_decoder_get_info(path.c_str(), &header), LV_RES_INV);
        lv_img_decoder_dsc_t dsc;
        EXPECT_EQ(lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0), LV_RES_INV);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(path + ": the path lacks a drive letter, as in L:" + path + "\n"), std::string::npos) << err;
    }
    // The same file opens with its letter, so the refusals above came from the path and not from
    // the content.
    lv_img_header_t header;
    EXPECT_EQ(lv_img_decoder_get_info(with_letter.c_str(), &header), LV_RES_OK);
}

TEST_F(BrokenFileTest, FileChangedAfterALookupIsReadAgain)
{
    const std::vector<uint8_t> png = small_png();
    const std::string path = put("changes.png", png);
    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info(path.c_str(), &header), LV_RES_OK);
    put("changes.png", png_too_wide());
    testing::internal::CaptureStderr();
    EXPECT_EQ(lv_img_decoder_get_info(path.c_str(), &header), LV_RES_INV);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines_mentioning(err, path), 1) << err;
}

TEST_F(BrokenFileTest, OutOfMemoryWhileDecodingFailsCleanly)
{
    const std::string path = put("big_enough.png", small_png());
    testing::internal::CaptureStderr();
    /* the path copy succeeds, the pixel buffer does not */
    lv_mem_test_fail_after(1);
    lv_img_decoder_dsc_t dsc;
    const lv_res_t res = lv_img_decoder_open(&dsc, path.c_str(), lv_color_black(), 0);
    // The failure hook is global, so it is switched off before the checks and before other tests
    // allocate.
    lv_mem_test_fail_after(-1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(res, LV_RES_INV);
    EXPECT_EQ(lines_mentioning(err, path), 1) << err;
    EXPECT_NE(err.find("out of memory"), std::string::npos) << err;
}

TEST_F(BrokenFileTest, DescriptorShorterThanItsHeaderIsRejected)
{
    // A 4 x 4 image at 4 bytes per pixel needs 64 bytes, but only 16 are given. The data_size
    // field lets the decoder notice before it reads past the array.
    static const uint8_t four_pixels[16] = {};
    lv_img_dsc_t img{};
    img.header.cf = LV_IMG_CF_TRUE_COLOR;
    img.header.w = 4;
    img.header.h = 4;
    img.data = four_pixels;
    img.data_size = sizeof(four_pixels);
    testing::internal::CaptureStderr();
    lv_img_decoder_dsc_t dsc;
    EXPECT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_INV);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
