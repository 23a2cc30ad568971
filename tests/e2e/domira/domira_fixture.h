/* The showcase binary on a headless display (1920 x 1080 unless told) with its pictures bound at
 * /usr/share/domira/images, and the helpers that find its pages on the screen. */
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace domira_e2e {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

/* A picture decoded from a JPEG of the data folder, rows of RGB. */
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    e2e::Rgb at(int x, int y) const;
};
bool load_jpeg(const std::filesystem::path & path, Picture & out);
std::filesystem::path source_images();

using Box = e2e::Extent;
using e2e::describe;
using e2e::extent_of;
/* Bounding box of the pixels farther than `tolerance` from `colour`. */
Box extent_other_than(const e2e::Frame & f, int x, int y, int w, int h, e2e::Rgb colour, int tolerance);

/* Mean channel difference between the screen at (x, y) and the picture, on a grid of samples. */
double mean_difference(const e2e::Frame & f, int x, int y, const Picture & p);
/* Whether the rectangle is one colour, give or take `tolerance`, on a grid of samples. */
bool uniform(const e2e::Frame & f, int x, int y, int w, int h, int tolerance);

/* Top-left corner of the page container in the frame: its header bar's corner. The page can
 * scroll a few pixels inside the menu, so positions are found again after a drag. */
bool find_page(const e2e::Frame & f, int & x, int & y);

class Showcase {
public:
    /* With an empty folder the pictures of the source tree are shown. */
    explicit Showcase(std::filesystem::path images = {}, int width = kWidth, int height = kHeight);
    ::testing::AssertionResult start();
    e2e::Program & program() { return *program_; }
    e2e::Frame frame() const { return program_->frame(); }
    /* A frame that stayed the same for a while: a redraw on a loaded machine may still be on its
     * way into the framebuffer when the frame first shows what a test waited for. */
    e2e::Frame still_frame() const;
    /* Top-left corner of the page shown now: its header bar's corner. */
    ::testing::AssertionResult find_page(int & x, int & y) const;
    int sidebar_width() const;

private:
    std::filesystem::path images_;
    int width_;
    int height_;
    std::optional<e2e::Program> program_;
};

} // namespace domira_e2e
