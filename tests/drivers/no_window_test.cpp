/* A build without the desktop window: FRAMEBUFFER=sdl is refused once, with the reason, and the
 * program gets a display that shows nothing instead of stopping. */
#include "display_backend.h"
#include "report.h"
#include "sdl_pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace lvdrv;

TEST(NoWindowBuild, SdlIsRefusedOnceWithTheReasonAndTheProgramRunsOn)
{
    forget_reports();
    ::setenv("FRAMEBUFFER", "sdl", 1);
    ::setenv("FRAMEBUFFER_SIZE", "320x200", 1);
    testing::internal::CaptureStderr();
    auto first = open_display_from_env();
    auto second = open_display_from_env();
    const std::string said = testing::internal::GetCapturedStderr();
    ::unsetenv("FRAMEBUFFER");
    ::unsetenv("FRAMEBUFFER_SIZE");

    EXPECT_EQ(said, "fbdev: FRAMEBUFFER=sdl is not available in this build (built without the desktop window); "
                    "set FRAMEBUFFER to a framebuffer device or a file\n");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->view().base, nullptr);
    EXPECT_EQ(first->view().width, 320u);
    PointerSample sample{};
    EXPECT_FALSE(sdl_window_pointer(sample));
}
