/*
 * Opens displays that have no screen, only a file whose bytes are the pixels, and reads that file
 * back. FRAMEBUFFER names the file and FRAMEBUFFER_SIZE gives width and height, so both are set
 * before open_display_from_env() is called. Drawing goes through blit_area() into view() and has
 * to show in the file without a close. Bad settings still give a display object, with the default
 * size or with a view that has no memory, and a message on stderr.
 */
#include "display_backend.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace lvdrv;

namespace {

std::vector<uint8_t> read_all(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
    // vector, so indexing the result relies on the file being there.
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(HeadlessDisplay, FileHoldsTheScreenAsBgraRowsTopToBottom)
{
    TempDir dir;
    const std::string path = dir.file("fb");
    ScopedEnv fb("FRAMEBUFFER", path.c_str());
    ScopedEnv size("FRAMEBUFFER_SIZE", "4x3");
    {
        auto d = open_display_from_env();
        EXPECT_EQ(d->view().width, 4u);
        EXPECT_EQ(d->view().height, 3u);
        EXPECT_EQ(std::filesystem::file_size(path), 4u * 3u * 4u);
        const uint32_t red = 0xffff0000u; /* lv_color_t of #FF0000: bytes 00 00 FF FF */
        blit_area(d->view(), 2, 1, 2, 1, &red);
        /* Visible to another reader at once, while the display is open. */
        const auto bytes = read_all(path);
        // Row 1, column 2 at 4 pixels a row and 4 bytes a pixel: (4 + 2) * 4 = byte 24. The last
        // check reads byte 22, the red of the pixel to the left, which the blit must not touch.
        const size_t at = (1 * 4 + 2) * 4;
        EXPECT_EQ(bytes[at + 0], 0x00); /* blue */
        EXPECT_EQ(bytes[at + 1], 0x00); /* green */
        EXPECT_EQ(bytes[at + 2], 0xff); /* red */
        EXPECT_EQ(bytes[at + 3], 0xff); /* alpha */
        EXPECT_EQ(bytes[at - 4 + 2], 0x00);
    }
}

TEST(HeadlessDisplay, ResizesAndClearsAnExistingFile)
{
    TempDir dir;
    const std::string path = dir.file("fb");
    // 1000 non-zero bytes, more than the 64 that 8 x 2 pixels take, so the open has to both
    // shorten the file and wipe what stays.
    std::ofstream(path, std::ios::binary) << std::string(1000, '\x7f');
    auto d = open_headless_file(path, {8, 2});
    ASSERT_TRUE(d);
    EXPECT_EQ(cloexec_flags_of(path), std::vector<bool>{true});
    EXPECT_EQ(std::filesystem::file_size(path), 8u * 2u * 4u);
    const auto bytes = read_all(path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 64);
}

TEST(HeadlessDisplay, DefaultSizeIsFullHd)
{
    TempDir dir;
    const std::string path = dir.file("fb");
    ScopedEnv fb("FRAMEBUFFER", path.c_str());
    ScopedEnv size("FRAMEBUFFER_SIZE", nullptr);
    auto d = open_display_from_env();
    EXPECT_EQ(d->view().width, 1920u);
    EXPECT_EQ(d->view().height, 1080u);
    // 1920 * 1080 pixels of 4 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 8294400u);
}

TEST(HeadlessDisplay, UnusableTargetsGiveADisplayThatShowsNothing)
{
    TempDir dir;
    ScopedEnv size("FRAMEBUFFER_SIZE", "640x480");
    const std::string inside_missing = dir.file("no/such/folder/fb");
    for(const std::string & target : {inside_missing, dir.file("")}) {
        ScopedEnv fb("FRAMEBUFFER", target.c_str());
        testing::internal::CaptureStderr();
        auto d = open_display_from_env();
        const std::string err = testing::internal::GetCapturedStderr();
        // The view keeps the requested size although it has no memory, so base, not width, tells
        // whether there are pixels to touch.
        EXPECT_EQ(d->view().base, nullptr) << target;
        EXPECT_EQ(d->view().width, 640u);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        if(target != inside_missing) {
            EXPECT_NE(err.find("FRAMEBUFFER chooses the display"), std::string::npos) << err;
            EXPECT_NE(err.find("FRAMEBUFFER_SIZE"), std::string::npos) << err;
        }
        /* Copying into it is harmless. */
        const uint32_t px = 0;
        blit_area(d->view(), 0, 0, 0, 0, &px);
    }
    EXPECT_FALSE(std::filesystem::exists(inside_missing));
}

TEST(HeadlessDisplay, BadSizeFallsBackToTheDefault)
{
    TempDir dir;
    const std::string path = dir.file("fb");
    ScopedEnv fb("FRAMEBUFFER", path.c_str());
    ScopedEnv size("FRAMEBUFFER_SIZE", "wide");
    testing::internal::CaptureStderr();
    auto d = open_display_from_env();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d->view().width, 1920u);
    EXPECT_NE(err.find("FRAMEBUFFER_SIZE"), std::string::npos);
}
