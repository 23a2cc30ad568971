/* A mapped picture in some pixel format, and the copy of a finished area into it. */
#pragma once

#include <cstdint>

namespace lvdrv {

struct ChannelLayout {
    uint8_t offset; /* bit position of the channel inside the pixel */
    uint8_t length; /* bits of the channel, 1..8 */
};

struct PixelLayout {
    uint8_t bits_per_pixel; /* 16 or 32 */
    ChannelLayout red;
    ChannelLayout green;
    ChannelLayout blue;
    ChannelLayout alpha; /* length 0 when the display has no alpha channel */

    static PixelLayout bgra8888() { return {32, {16, 8}, {8, 8}, {0, 8}, {24, 8}}; }
    static PixelLayout rgb565() { return {16, {11, 5}, {5, 6}, {0, 5}, {0, 0}}; }
    bool is_bgra8888() const;
    bool is_rgb565() const;
};

/* An inclusive rectangle of pixels. */
struct Area {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
};

struct FrameView {
    uint8_t * base = nullptr; /* pixel (0, 0) */
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t line_length = 0; /* bytes from one row to the next */
    PixelLayout layout = PixelLayout::bgra8888();
};

/* Copies the inclusive area (x1, y1)-(x2, y2) of packed 32-bit B,G,R,A source pixels (one row of
 * the area after the other) into the view; the part outside the view is skipped. */
void blit_area(const FrameView & view, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const uint32_t * pixels);

} // namespace lvdrv
