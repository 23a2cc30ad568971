#include "e2e_harness.h"

#include "frame_png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace e2e {

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string to_string(Rgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

Frame::Frame(uint32_t width, uint32_t height, std::vector<uint8_t> bgra)
    : width_(width), height_(height), bgra_(std::move(bgra))
{
    if (bgra_.size() != size_t{width_} * height_ * 4) bgra_.resize(size_t{width_} * height_ * 4, 0);
}

Rgb Frame::at(uint32_t x, uint32_t y) const
{
    if (x >= width_ || y >= height_) return {};
    const uint8_t * p = &bgra_[(size_t{y} * width_ + x) * 4];
    return {p[2], p[1], p[0]};
}

size_t Frame::count(uint32_t x, uint32_t y, uint32_t w, uint32_t h, Rgb color, int tolerance) const
{
    size_t n = 0;
    for (uint32_t yy = y; yy < std::min(y + h, height_); ++yy)
        for (uint32_t xx = x; xx < std::min(x + w, width_); ++xx) n += near(at(xx, yy), color, tolerance);
    return n;
}

bool Frame::all_black() const
{
    for (size_t i = 0; i < bgra_.size(); i += 4)
        if (bgra_[i] | bgra_[i + 1] | bgra_[i + 2]) return false;
    return true;
}

bool Frame::save_png(const std::string & path, std::string * error) const
{
    std::string why;
    const bool ok = fb2png::write_png(path, bgra_.data(), width_, height_, why);
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace e2e
