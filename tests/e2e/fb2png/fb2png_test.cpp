#include "e2e_harness.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace e2e;

namespace {

struct Png {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

bool read_png(const std::string & path, Png & out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if(!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = image.width;
    out.height = image.height;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

Program run_fb2png(const std::vector<std::string> & args)
{
    LaunchOptions o;
    o.program = built_program("tools/fb2png/fb2png");
    o.args = args;
    o.headless = false;
    return Program(o);
}

} // namespace

TEST(Fb2png, PictureHasTheFramesPixelsInPlace)
{
    TempDir dir;
    /* 3 x 2: red, green, blue / white, black, grey; bytes B, G, R, A. */
    const std::string fb = dir.write("fb", std::string("\x00\x00\xff\xff\x00\xff\x00\xff\xff\x00\x00\xff"
                                                       "\xff\xff\xff\x00\x00\x00\x00\xff\x80\x80\x80\x10",
                                                       24));
    Program p = run_fb2png({fb, "3x2", dir.file("out.png")});
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_exit());
    ASSERT_EQ(p.exit_code(), 0) << p.stderr_text();
    Png png;
    ASSERT_TRUE(read_png(dir.file("out.png"), png));
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    const std::vector<uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    EXPECT_EQ(png.rgb, expected);
}

TEST(Fb2png, RefusesWhatDoesNotFit)
{
    TempDir dir;
    const std::string fb = dir.write("fb", std::string(24, '\0'));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char * says;
    };
    const Case cases[] = {
        {{fb, "4x2", dir.file("a.png")}, 1, "needs 32"},
        {{fb, "3x2x1", dir.file("a.png")}, 2, "is not WIDTHxHEIGHT"},
        {{fb, "0x24", dir.file("a.png")}, 2, "is not WIDTHxHEIGHT"},
        {{dir.file("missing"), "3x2", dir.file("a.png")}, 1, "cannot open"},
        {{fb, "3x2", dir.file("no/folder/a.png")}, 1, "cannot create"},
        {{fb}, 2, "usage: fb2png"},
        {{"--wait=0", fb, "3x2", dir.file("a.png")}, 2, "usage: fb2png"},
        {{"--frames", fb, "3x2", dir.file("a.png")}, 2, "usage: fb2png"},
        /* 24 bytes are the frame of no common display size. */
        {{fb, dir.file("a.png")}, 1, "give WIDTHxHEIGHT"},
        /* Nothing drawn: every pixel still has the alpha 0 of a cleared display. */
        {{"--wait=0.3", fb, "3x2", dir.file("a.png")}, 1, "no whole frame was drawn within the wait"},
        {{"--wait=0.3", dir.file("missing"), dir.file("a.png")}, 1, "cannot open"},
    };
    for(const Case & c : cases) {
        Program p = run_fb2png(c.args);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status) << c.args[0] << " " << c.args.back();
        EXPECT_NE(p.stderr_text().find(c.says), std::string::npos) << p.stderr_text();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
}

namespace {

/* A w x h frame of opaque pixels whose blue byte is `blue`, with pixel (1, 0) marked red. */
std::string frame_bytes(uint32_t w, uint32_t h, uint8_t blue, uint8_t alpha = 0xff)
{
    std::string bytes;
    for(uint32_t i = 0; i < w * h; ++i) bytes += std::string{char(blue), 0, 0, char(alpha)};
    bytes[4 + 2] = char(0xff);
    return bytes;
}

} // namespace

TEST(Fb2png, SizeOfACommonDisplayComesFromTheFilesLength)
{
    TempDir dir;
    for(const auto & [w, h] : {std::pair<uint32_t, uint32_t>{800, 480}, {1920, 1080}, {320, 240}}) {
        const std::string fb = dir.write("fb", frame_bytes(w, h, 0x40));
        Program p = run_fb2png({fb, dir.file("out.png")});
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        ASSERT_EQ(p.exit_code(), 0) << p.stderr_text();
        Png png;
        ASSERT_TRUE(read_png(dir.file("out.png"), png));
        EXPECT_EQ(png.width, w);
        EXPECT_EQ(png.height, h);
        EXPECT_EQ(std::vector<uint8_t>(png.rgb.begin(), png.rgb.begin() + 6),
                  (std::vector<uint8_t>{0, 0, 0x40, 0xff, 0, 0x40}));
    }
}

TEST(Fb2png, WaitsForTheFileAndItsWholeFrame)
{
    TempDir dir;
    const std::string fb = dir.file("fb");
    Program p = run_fb2png({"--wait=60", fb, "4x3", dir.file("out.png")});
    ASSERT_TRUE(p.start()) << p.start_error();
    /* As a display does it: the file is made, sized and cleared, drawn in part, then whole; each
     * step replaces the file at once, so fb2png never sees one half written. */
    const std::string steps[] = {std::string(), std::string(48, '\0'), frame_bytes(4, 3, 0x11, 0x00),
                                 frame_bytes(4, 3, 0x22)};
    for(size_t i = 0; i < std::size(steps); ++i) {
        dir.write("next", steps[i]);
        std::filesystem::rename(dir.file("next"), fb);
        if(i + 1 == std::size(steps)) break;
        /* Each step before the whole frame stays long enough for fb2png to look at it: one that
         * took it would end now. One that waits as it should does not, however slow the machine. */
        EXPECT_FALSE(p.wait_exit(std::chrono::milliseconds(300))) << "fb2png took step " << i;
    }
    ASSERT_TRUE(p.wait_exit());
    ASSERT_EQ(p.exit_code(), 0) << p.stderr_text();
    Png png;
    ASSERT_TRUE(read_png(dir.file("out.png"), png));
    EXPECT_EQ(png.rgb[2], 0x22) << "the whole frame, not an earlier step";
}
