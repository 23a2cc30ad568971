/* Turning the picture onto a panel mounted turned, and positions on the panel back. */
#include "rotation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace lvdrv;

namespace {

constexpr Rotation kAll[] = {Rotation::none, Rotation::quarter, Rotation::half, Rotation::three_quarters};

/* A pixel that tells where in the picture it came from. */
uint32_t tag(int32_t x, int32_t y)
{
    return 0xFF000000U | (static_cast<uint32_t>(x) << 12) | static_cast<uint32_t>(y);
}

struct Panel {
    DisplaySize size;
    std::vector<uint32_t> pixels;
    FrameView view;
    explicit Panel(DisplaySize s) : size(s), pixels(static_cast<size_t>(s.width) * s.height, 0)
    {
        view.base = reinterpret_cast<uint8_t *>(pixels.data());
        view.width = s.width;
        view.height = s.height;
        view.line_length = s.width * 4;
    }
    uint32_t at(uint32_t x, uint32_t y) const { return pixels[y * size.width + x]; }
};

} // namespace

TEST(Rotation, OnlyTheFourQuarterTurnsAreAccepted)
{
    EXPECT_EQ(parse_rotation("0"), Rotation::none);
    EXPECT_EQ(parse_rotation("90"), Rotation::quarter);
    EXPECT_EQ(parse_rotation("180"), Rotation::half);
    EXPECT_EQ(parse_rotation("270"), Rotation::three_quarters);
    for(const char * bad : {"", "45", "360", "-90", "90 ", "+90", "090", "ninety"})
        EXPECT_EQ(parse_rotation(bad), std::nullopt) << bad;
    const DisplaySize panel{480, 800};
    EXPECT_EQ(turned_size(panel, Rotation::quarter).width, 800u);
    EXPECT_EQ(turned_size(panel, Rotation::half).width, 480u);
}

/* Every pixel of the panel shows the picture pixel that a touch on it is turned back to, so a tap
 * lands on what the finger covers; and the picture's top-left corner goes round the panel's
 * corners clockwise, a quarter turn at a time. */
TEST(Rotation, WholePictureLandsWhereTouchesAreTurnedBackTo)
{
    const DisplaySize panel_size{7, 4};
    for(Rotation r : kAll) {
        SCOPED_TRACE(static_cast<int>(r));
        const DisplaySize picture = turned_size(panel_size, r);
        std::vector<uint32_t> frame;
        for(uint32_t y = 0; y < picture.height; ++y)
            for(uint32_t x = 0; x < picture.width; ++x) frame.push_back(tag(x, y));
        Panel panel(panel_size);
        Rotator rotator;
        rotator.blit(panel.view, r, 0, 0, picture.width - 1, picture.height - 1, frame.data());
        for(int32_t y = 0; y < 4; ++y)
            for(int32_t x = 0; x < 7; ++x) {
                const PointerSample p = panel_to_picture({x, y, true}, panel_size, r);
                ASSERT_EQ(panel.at(x, y), tag(p.x, p.y)) << x << "," << y;
                EXPECT_TRUE(p.pressed);
            }
        const uint32_t corners[] = {panel.at(0, 0), panel.at(6, 0), panel.at(6, 3), panel.at(0, 3)};
        EXPECT_EQ(corners[static_cast<int>(r)], tag(0, 0));
    }
}

/* A part of the picture touches only its own turned place, and reaches a 16-bit panel converted. */
TEST(Rotation, AnAreaGoesToItsTurnedPlaceOnlyInThePanelsFormat)
{
    const DisplaySize panel_size{6, 5};
    for(Rotation r : kAll) {
        SCOPED_TRACE(static_cast<int>(r));
        const DisplaySize picture = turned_size(panel_size, r);
        /* Red area (1, 1)-(3, 2) of the picture. */
        const std::vector<uint32_t> red(3 * 2, 0xFFFF0000U);
        std::vector<uint16_t> panel(6 * 5, 0);
        FrameView view;
        view.base = reinterpret_cast<uint8_t *>(panel.data());
        view.width = 6;
        view.height = 5;
        view.line_length = 12;
        view.layout = PixelLayout::rgb565();
        Rotator rotator;
        rotator.blit(view, r, 1, 1, 3, 2, red.data());
        int painted = 0;
        for(int32_t y = 0; y < 5; ++y)
            for(int32_t x = 0; x < 6; ++x) {
                const PointerSample p = panel_to_picture({x, y, false}, panel_size, r);
                const bool inside = p.x >= 1 && p.x <= 3 && p.y >= 1 && p.y <= 2;
                ASSERT_LT(static_cast<uint32_t>(p.x), picture.width);
                ASSERT_LT(static_cast<uint32_t>(p.y), picture.height);
                EXPECT_EQ(panel[y * 6 + x], inside ? 0xF800 : 0) << x << "," << y;
                painted += inside;
            }
        EXPECT_EQ(painted, 6);
    }
}
