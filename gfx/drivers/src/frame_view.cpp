/*
 * Copies a rectangle of packed 32-bit pixels into a mapped picture, changing the pixel format on
 * the way where needed. blit_area clips the rectangle to the view, then picks a row copy from the
 * view's layout. Matching layouts get a plain memory copy and 5-6-5 gets fixed shifts, while other
 * 16 and 32-bit layouts are built channel by channel through convert and place. Nothing is kept
 * between calls.
 */
#include "frame_view.h"

#include <algorithm>
#include <cstring>

namespace lvdrv {
namespace {

// Keeps the top c.length bits and moves them into position: 0x80 with length 6 and offset 5
// becomes 0x20, then 0x400. The length must not exceed 8, or the right shift count turns negative.
uint32_t place(uint32_t channel8, ChannelLayout c)
{
    if(c.length == 0) return 0;
    return (channel8 >> (8 - c.length)) << c.offset;
}

uint32_t convert(uint32_t bgra, const PixelLayout & l)
{
    const uint32_t b = bgra & 0xffU;
    const uint32_t g = (bgra >> 8) & 0xffU;
    const uint32_t r = (bgra >> 16) & 0xffU;
    const uint32_t a = (bgra >> 24) & 0xffU;
    return place(r, l.red) | place(g, l.green) | place(b, l.blue) | place(a, l.alpha);
}

} // namespace

bool PixelLayout::is_bgra8888() const
{
    const PixelLayout s = bgra8888();
    auto same = [](ChannelLayout a, ChannelLayout b) { return a.offset == b.offset && a.length == b.length; };
    /* A display without alpha still takes the pixels as they are; the alpha byte is ignored there. */
    return bits_per_pixel == 32 && same(red, s.red) && same(green, s.green) && same(blue, s.blue) &&
           (alpha.length == 0 || same(alpha, s.alpha));
}

// Alpha is left out of the comparison because 5, 6 and 5 bits already fill the pixel.
bool PixelLayout::is_rgb565() const
{
    const PixelLayout s = rgb565();
    return bits_per_pixel == 16 && red.offset == s.red.offset && red.length == s.red.length &&
           green.offset == s.green.offset && green.length == s.green.length && blue.offset == s.blue.offset &&
           blue.length == s.blue.length;
}

void blit_area(const FrameView & view, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const uint32_t * pixels)
{
    if(view.base == nullptr || pixels == nullptr || x2 < x1 || y2 < y1) return;
    // Taken from the unclipped width, since the source still holds the clipped columns. For x1 =
    // -2, x2 = 3 and a view 10 wide, the stride is 6, and each row copies 4 pixels starting 2 in.
    const int64_t src_stride = static_cast<int64_t>(x2) - x1 + 1;
    const int32_t cx1 = std::max<int32_t>(x1, 0);
    const int32_t cy1 = std::max<int32_t>(y1, 0);
    const int32_t cx2 = std::min<int64_t>(x2, static_cast<int64_t>(view.width) - 1);
    const int32_t cy2 = std::min<int64_t>(y2, static_cast<int64_t>(view.height) - 1);
    if(cx2 < cx1 || cy2 < cy1) return;

    const size_t count = static_cast<size_t>(cx2 - cx1 + 1);
    const bool direct = view.layout.is_bgra8888();
    const bool rgb565 = view.layout.is_rgb565();
    const uint32_t bytes_per_pixel = view.layout.bits_per_pixel / 8;
    for(int32_t y = cy1; y <= cy2; ++y) {
        const uint32_t * src = pixels + (y - y1) * src_stride + (cx1 - x1);
        uint8_t * dst =
            view.base + static_cast<size_t>(y) * view.line_length + static_cast<size_t>(cx1) * bytes_per_pixel;
        if(direct) {
            std::memcpy(dst, src, count * 4);
        }
        else if(bytes_per_pixel == 4) {
            for(size_t i = 0; i < count; ++i) {
                const uint32_t v = convert(src[i], view.layout);
                std::memcpy(dst + i * 4, &v, 4);
            }
        }
        else if(rgb565) {
            for(size_t i = 0; i < count; ++i) {
                const uint32_t c = src[i];
                // Each shift lines up a channel's top bits with its field and the mask removes its
                // neighbours: 0xffff8000 gives 0xf800 | 0x0400 = 0xfc00.
                const uint16_t v =
                    static_cast<uint16_t>(((c >> 8) & 0xf800U) | ((c >> 5) & 0x07e0U) | ((c >> 3) & 0x001fU));
                std::memcpy(dst + i * 2, &v, 2);
            }
        }
        else if(bytes_per_pixel == 2) {
            for(size_t i = 0; i < count; ++i) {
                const uint16_t v = static_cast<uint16_t>(convert(src[i], view.layout));
                std::memcpy(dst + i * 2, &v, 2);
            }
        }
    }
}

} // namespace lvdrv
