#include "domira_fixture.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace domira_e2e {

namespace fs = std::filesystem;

constexpr e2e::Rgb kHeaderBar = e2e::hex(0xE3E1FF);
constexpr e2e::Rgb kMenuBlue = e2e::hex(0x2F419A);

e2e::Rgb Picture::at(int x, int y) const
{
    const uint8_t * p = &rgb[(size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

bool load_jpeg(const fs::path & path, Picture & out)
{
    FILE * f = std::fopen(path.c_str(), "rb");
    if(f == nullptr) return false;
    jpeg_decompress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, f);
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    out.width = int(c.output_width);
    out.height = int(c.output_height);
    out.rgb.resize(size_t(out.width) * out.height * 3);
    while(c.output_scanline < c.output_height) {
        JSAMPROW row = &out.rgb[size_t(c.output_scanline) * out.width * 3];
        jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    std::fclose(f);
    return true;
}

fs::path source_images()
{
    return e2e::source_path("data/domira/images");
}

Box extent_other_than(const e2e::Frame & f, int x, int y, int w, int h, e2e::Rgb colour, int tolerance)
{
    return e2e::extent_where(f, x, y, w, h, [&](e2e::Rgb c) { return !e2e::near(c, colour, tolerance); });
}

double mean_difference(const e2e::Frame & f, int x, int y, const Picture & p)
{
    double sum = 0;
    int n = 0;
    for(int yy = 3; yy < p.height; yy += 11) {
        for(int xx = 3; xx < p.width; xx += 11) {
            const e2e::Rgb a = f.at(x + xx, y + yy);
            const e2e::Rgb b = p.at(xx, yy);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            n += 3;
        }
    }
    return n ? sum / n : 255.0;
}

bool uniform(const e2e::Frame & f, int x, int y, int w, int h, int tolerance)
{
    const e2e::Rgb first = f.at(x, y);
    for(int yy = y; yy < y + h; yy += 7)
        for(int xx = x; xx < x + w; xx += 7)
            if(!e2e::near(f.at(xx, yy), first, tolerance)) return false;
    return true;
}

Showcase::Showcase(fs::path images, int width, int height)
    : images_(images.empty() ? source_images() : std::move(images)), width_(width), height_(height)
{}

::testing::AssertionResult Showcase::start()
{
    e2e::LaunchOptions options;
    options.program = e2e::built_program("domira/domira");
    options.width = uint32_t(width_);
    options.height = uint32_t(height_);
    options.binds = {{images_.string(), "/usr/share/domira/images"}};
    program_.emplace(options);
    if(!program_->start()) return ::testing::AssertionFailure() << program_->start_error();
    /* Up once the header bar of the first page is drawn. */
    const bool drawn = program_->wait_for_frame(
        [&](const e2e::Frame & f) { return f.count(0, 0, uint32_t(width_), 200, kHeaderBar, 0) > 1000; });
    if(!drawn) return ::testing::AssertionFailure() << "no page drawn; stderr: " << program_->stderr_text();
    return ::testing::AssertionSuccess();
}

bool find_page(const e2e::Frame & f, int & x, int & y)
{
    /* The header bar's edge is the first thing that is not the menu's blue, from the left on the
     * bar's middle row and from the top on a column through it. */
    const int w = int(f.width()), h = int(f.height());
    if(f.count(0, 0, uint32_t(w), 300, kHeaderBar, 0) < 1000) return false;
    x = 0;
    while(x < w / 2 && e2e::near(f.at(uint32_t(x), 20), kMenuBlue, 8)) x++;
    y = 0;
    while(y < h / 2 && e2e::near(f.at(uint32_t(x + 300), uint32_t(y)), kMenuBlue, 8)) y++;
    return true;
}

::testing::AssertionResult Showcase::find_page(int & x, int & y) const
{
    if(!domira_e2e::find_page(frame(), x, y)) return ::testing::AssertionFailure() << "no header bar";
    return ::testing::AssertionSuccess();
}

int Showcase::sidebar_width() const
{
    /* The menu lays its children out from right to left: the sidebar is at the right edge, beside
     * the main area's margin, which is as wide as the margin left of the page. Both are the menu's
     * blue, so the blue run at the right on the row halfway down is the sidebar and one margin. */
    const e2e::Frame f = frame();
    int run = 0;
    while(run < width_ && e2e::near(f.at(uint32_t(width_ - 1 - run), uint32_t(height_ / 2)), kMenuBlue, 12)) run++;
    int margin = 0;
    while(margin < width_ && e2e::near(f.at(uint32_t(margin), uint32_t(height_ / 2)), kMenuBlue, 12)) margin++;
    return run - margin;
}

e2e::Frame Showcase::still_frame() const
{
    return program_->settled_frame(e2e::kStillFor, std::chrono::seconds(10));
}

} // namespace domira_e2e
