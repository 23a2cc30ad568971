/*
 * Holds a copy of the screen as four bytes per pixel in the order B, G, R and an uncompared
 * fourth, and answers questions about it. Pixel counts, bounding boxes and reference comparisons
 * all read through Frame::at, which checks bounds, and judge colours with near. PNG reading and
 * writing is left to fb2png.
 */
#include "e2e_harness.h"

#include "frame_png.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace e2e {

// The limit is inclusive: 0x90 against 0x80 differs by 16, which passes at tolerance 16 and fails
// at 15. The bytes are promoted to int, so the differences can be negative before abs.
bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string to_string(Rgb c)
{
    // Room for "#", six hex digits and the terminating null.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

Frame::Frame(uint32_t width, uint32_t height, std::vector<uint8_t> bgra)
    : width_(width), height_(height), bgra_(std::move(bgra))
{
    // A buffer of the wrong size is cut or filled with zeros, so the index arithmetic in at()
    // stays inside it.
    if(bgra_.size() != size_t{width_} * height_ * 4) bgra_.resize(size_t{width_} * height_ * 4, 0);
}

Rgb Frame::at(uint32_t x, uint32_t y) const
{
    // A negative coordinate from extent_where converts to a huge unsigned value and is caught here
    // too.
    if(x >= width_ || y >= height_) return {};
    const uint8_t * p = &bgra_[(size_t{y} * width_ + x) * 4];
    return {p[2], p[1], p[0]};
}

size_t Frame::count(uint32_t x, uint32_t y, uint32_t w, uint32_t h, Rgb color, int tolerance) const
{
    size_t n = 0;
    for(uint32_t yy = y; yy < std::min(y + h, height_); ++yy)
        for(uint32_t xx = x; xx < std::min(x + w, width_); ++xx) n += near(at(xx, yy), color, tolerance);
    return n;
}

bool Frame::all_black() const
{
    // The fourth byte is ignored, so opaque black is still black. An empty frame counts as black
    // as well.
    for(size_t i = 0; i < bgra_.size(); i += 4)
        if(bgra_[i] | bgra_[i + 1] | bgra_[i + 2]) return false;
    return true;
}

bool Frame::save_png(const std::string & path, std::string * error) const
{
    std::string why;
    const bool ok = fb2png::write_png(path, bgra_.data(), width_, height_, why);
    if(!ok && error) *error = why;
    return ok;
}

Extent extent_where(const Frame & f, int x, int y, int w, int h, const std::function<bool(Rgb)> & wanted)
{
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    // The rectangle is not clipped to the frame: positions outside are offered to `wanted` as
    // black, so a search for black can match there.
    for(int yy = y; yy < y + h; yy++) {
        for(int xx = x; xx < x + w; xx++) {
            if(!wanted(f.at(xx, yy))) continue;
            x0 = std::min(x0, xx);
            y0 = std::min(y0, yy);
            x1 = std::max(x1, xx);
            y1 = std::max(y1, yy);
        }
    }
    if(x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: matches from x = 5 to x = 9 give a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Extent extent_of(const Frame & f, int x, int y, int w, int h, Rgb colour, int tolerance)
{
    return extent_where(f, x, y, w, h, [&](Rgb c) { return near(c, colour, tolerance); });
}

std::string describe(const Extent & e)
{
    return std::to_string(e.w) + " x " + std::to_string(e.h) + " at (" + std::to_string(e.x) + ", " +
           std::to_string(e.y) + ")";
}

bool matches_reference(const Frame & frame, const std::string & reference_png, int tolerance, size_t max_differing,
                       std::string & report)
{
    const char * update = std::getenv("ORVANE_UPDATE_REFERENCES");
    if(update != nullptr && std::string(update) == "1") {
        if(frame.save_png(reference_png, &report)) return true;
        report = "cannot update the reference: " + report;
        return false;
    }
    std::vector<uint8_t> bgra;
    uint32_t w = 0;
    uint32_t h = 0;
    if(!fb2png::read_png(reference_png, bgra, w, h, report)) {
        report += " (ORVANE_UPDATE_REFERENCES=1 writes it)";
        return false;
    }
    // A different size fails whatever the tolerance and the allowed count are.
    if(w != frame.width() || h != frame.height()) {
        report = "reference is " + std::to_string(w) + "x" + std::to_string(h) + ", the frame " +
                 std::to_string(frame.width()) + "x" + std::to_string(frame.height());
        return false;
    }
    const Frame ref(w, h, std::move(bgra));
    size_t differing = 0;
    uint32_t first_x = 0;
    uint32_t first_y = 0;
    for(uint32_t y = 0; y < h; ++y) {
        for(uint32_t x = 0; x < w; ++x) {
            if(near(frame.at(x, y), ref.at(x, y), tolerance)) continue;
            // Remembers only the first difference in row order, for the report.
            if(differing++ == 0) first_x = x, first_y = y;
        }
    }
    if(differing <= max_differing) return true;
    // Reached only with more than max_differing differences, so at least one exists and first_x,
    // first_y name a real one.
    report = std::to_string(differing) + " pixels differ, first at " + std::to_string(first_x) + "," +
             std::to_string(first_y) + ": " + to_string(frame.at(first_x, first_y)) + " instead of " +
             to_string(ref.at(first_x, first_y));
    return false;
}

} // namespace e2e
