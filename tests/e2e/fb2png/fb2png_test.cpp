#include "e2e_harness.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

using namespace e2e;

namespace {

struct Png {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

bool read_png(const std::string & path, Png & out)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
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

}  // namespace

TEST(Fb2png, PictureHasTheFramesPixelsInPlace)
{
    TempDir dir;
    // 3 x 2: red, green, blue / white, black, grey; bytes B, G, R, A.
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
        {{fb, "3x2"}, 2, "usage: fb2png"},
    };
    for (const Case & c : cases) {
        Program p = run_fb2png(c.args);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status) << c.args[1];
        EXPECT_NE(p.stderr_text().find(c.says), std::string::npos) << p.stderr_text();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
}
