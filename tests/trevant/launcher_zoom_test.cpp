#include "launcher_screen.h"

#include <gtest/gtest.h>

namespace {

struct ZoomCase {
    uint16_t w;
    uint16_t h;
    uint16_t wide_side;
    uint16_t tall_side;
    uint16_t zoom;
};

class LauncherZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(LauncherZoom, LongerSideChosenAndQuotientTruncated)
{
    const ZoomCase & c = GetParam();
    EXPECT_EQ(launcher_zoom_for(c.w, c.h, c.wide_side, c.tall_side), c.zoom)
        << c.w << " x " << c.h << " into " << c.wide_side << " / " << c.tall_side;
}

INSTANTIATE_TEST_SUITE_P(Trevant, LauncherZoom,
                         ::testing::Values(
                             /* Icons: the longer side becomes 100 pixels. */
                             ZoomCase{200, 100, 100, 100, 128}, ZoomCase{50, 80, 100, 100, 320},
                             /* 25600 / 150 = 170.67: cut, not rounded. */
                             ZoomCase{150, 150, 100, 100, 170}, ZoomCase{1, 1, 100, 100, 25600},
                             /* Logo: 100 pixels wide when wider than tall, else 16 pixels high. */
                             ZoomCase{300, 100, 100, 16, 85}, ZoomCase{256, 256, 100, 16, 16},
                             ZoomCase{64, 128, 100, 16, 32}, ZoomCase{100, 24, 100, 16, 256},
                             /* 4096 / 24 = 170.67. */
                             ZoomCase{24, 24, 100, 16, 170},
                             /* A tiny icon asks for more than the largest zoom, which it gets. */
                             ZoomCase{1, 1, 300, 300, 65535},
                             /* A picture that could not be read has no size and keeps 100 %. */
                             ZoomCase{0, 0, 100, 100, 256}, ZoomCase{0, 0, 100, 16, 256}));

} // namespace
