#include "frame_view.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lvdrv;

namespace {

FrameView view_over(std::vector<uint32_t> & mem, uint32_t w, uint32_t h, uint32_t stride_px)
{
    FrameView v;
    v.base = reinterpret_cast<uint8_t *>(mem.data());
    v.width = w;
    v.height = h;
    v.line_length = stride_px * 4;
    return v;
}

} // namespace

TEST(BlitArea, CopiesRowsOfTheAreaAtTheirPlace)
{
    std::vector<uint32_t> mem(6 * 4, 0);
    const FrameView v = view_over(mem, 5, 4, 6); /* one spare pixel per row */
    const uint32_t src[] = {1, 2, 3, 4, 5, 6}; /* 3 x 2 area */
    blit_area(v, 1, 2, 3, 3, src);
    EXPECT_EQ(mem[2 * 6 + 1], 1u);
    EXPECT_EQ(mem[2 * 6 + 3], 3u);
    EXPECT_EQ(mem[3 * 6 + 1], 4u);
    EXPECT_EQ(mem[3 * 6 + 3], 6u);
    EXPECT_EQ(mem[2 * 6 + 0], 0u);
    EXPECT_EQ(mem[2 * 6 + 4], 0u);
}

TEST(BlitArea, ClipsWhatLiesOutsideTheView)
{
    std::vector<uint32_t> mem(3 * 3, 0);
    const FrameView v = view_over(mem, 3, 3, 3);
    /* 4 x 4 area from (-1, -1): only its lower-right 3 x 3 lands, rows still taken at the area's stride. */
    std::vector<uint32_t> src(16);
    for(uint32_t i = 0; i < 16; ++i) src[i] = i + 1;
    blit_area(v, -1, -1, 2, 2, src.data());
    EXPECT_EQ(mem[0], 6u);
    EXPECT_EQ(mem[2], 8u);
    EXPECT_EQ(mem[8], 16u);

    std::vector<uint32_t> before = mem;
    blit_area(v, 3, 0, 5, 1, src.data()); /* right of the view */
    blit_area(v, 0, -5, 1, -1, src.data()); /* above it */
    blit_area(v, 2, 2, 1, 1, src.data()); /* empty area */
    EXPECT_EQ(mem, before);
}

TEST(BlitArea, ConvertsTo16BitLayouts)
{
    struct Case {
        PixelLayout layout;
        uint16_t red;
        uint16_t mixed; /* r 0, g 128 (32 in six bits), b 255 */
    };
    const Case cases[] = {
        {PixelLayout::rgb565(), 0xf800, (32u << 5) | 31u},
        {{16, {0, 5}, {5, 6}, {11, 5}, {0, 0}}, 0x001f, (31u << 11) | (32u << 5)}, /* blue in the high bits */
    };
    for(const Case & c : cases) {
        std::vector<uint16_t> mem(2, 0);
        FrameView v;
        v.base = reinterpret_cast<uint8_t *>(mem.data());
        v.width = 2;
        v.height = 1;
        v.line_length = 4;
        v.layout = c.layout;
        const uint32_t src[] = {0xffff0000u, 0xff0080ffu};
        blit_area(v, 0, 0, 1, 0, src);
        EXPECT_EQ(mem[0], c.red);
        EXPECT_EQ(mem[1], c.mixed);
    }
}

TEST(BlitArea, PlacesChannelsOfAnUnusual32BitLayout)
{
    uint32_t px = 0;
    FrameView v;
    v.base = reinterpret_cast<uint8_t *>(&px);
    v.width = v.height = 1;
    v.line_length = 4;
    v.layout = {32, {0, 8}, {8, 8}, {16, 8}, {0, 0}}; /* R,G,B bytes, no alpha */
    const uint32_t src = 0xff112233u; /* r 0x11, g 0x22, b 0x33 */
    blit_area(v, 0, 0, 0, 0, &src);
    EXPECT_EQ(px, 0x00332211u);
}
