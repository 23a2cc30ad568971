/* A panel mounted turned, under the real library: the programs see the turned size, the picture
 * reaches the headless file turned, and a tap on the panel lands on what is drawn under it. */
#include "drivers_fixture.h"
#include "input_events.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

/* The panel, as FRAMEBUFFER_SIZE gives it. */
constexpr int kPanelW = 120;
constexpr int kPanelH = 80;
constexpr int kMarker = 12;

struct Angle {
    const char * env;
    int quarter_turns;
};

void PrintTo(const Angle & a, std::ostream * os)
{
    *os << a.env;
}

class RotatedPanel : public DriversFixture<testing::TestWithParam<Angle>> {
protected:
    void SetUp() override
    {
        start("120x80", GetParam().env);
        if(HasFatalFailure()) return;
        const bool turned = GetParam().quarter_turns % 2 == 1;
        ASSERT_EQ(width, turned ? kPanelH : kPanelW);
        ASSERT_EQ(height, turned ? kPanelW : kPanelH);

        /* One marker in each corner of the picture: top left, top right, bottom right, bottom left. */
        lv_obj_t * scr = lv_scr_act();
        lv_obj_set_style_bg_color(scr, lv_color_hex(0x000000), 0);
        const lv_align_t corners[] = {LV_ALIGN_TOP_LEFT, LV_ALIGN_TOP_RIGHT, LV_ALIGN_BOTTOM_RIGHT,
                                      LV_ALIGN_BOTTOM_LEFT};
        for(int i = 0; i < 4; ++i) {
            lv_obj_t * m = lv_obj_create(scr);
            lv_obj_remove_style_all(m);
            lv_obj_set_size(m, kMarker, kMarker);
            lv_obj_align(m, corners[i], 0, 0);
            lv_obj_set_style_bg_opa(m, LV_OPA_COVER, 0);
            lv_obj_set_style_bg_color(m, lv_color_hex(kColours[i]), 0);
            lv_obj_add_flag(m, LV_OBJ_FLAG_CLICKABLE);
            lv_obj_add_event_cb(
                m, [](lv_event_t * e) { ++*static_cast<int *>(lv_event_get_user_data(e)); }, LV_EVENT_CLICKED,
                &clicks[i]);
        }
        run_ms(100);
    }

    static constexpr uint32_t kColours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    std::array<int, 4> clicks{};
};

/* The panel's corners, clockwise from the top left, a few pixels in. */
struct Spot {
    int x, y;
};
constexpr Spot kPanelCorners[4] = {{3, 3}, {kPanelW - 4, 3}, {kPanelW - 4, kPanelH - 4}, {3, kPanelH - 4}};

} // namespace

TEST_P(RotatedPanel, EachPictureCornerIsDrawnAndTappedOnItsTurnedPanelCorner)
{
    const int turns = GetParam().quarter_turns;
    for(int i = 0; i < 4; ++i) {
        /* A clockwise quarter turn takes the picture's corner i to the panel's corner i + 1. */
        const Spot at = kPanelCorners[(i + turns) % 4];
        EXPECT_EQ(file_pixel(at.x, at.y), kColours[i]) << "picture corner " << i;
    }
    EXPECT_EQ(file_pixel(kPanelW / 2, kPanelH / 2), 0u);

    for(int i = 0; i < 4; ++i) {
        const Spot at = kPanelCorners[(i + turns) % 4];
        const std::array<int, 4> before = clicks;
        send(touch_down(at.x, at.y) + touch_up());
        if(HasFatalFailure()) return;
        run_ms(100);
        for(int j = 0; j < 4; ++j)
            EXPECT_EQ(clicks[j], before[j] + (j == i ? 1 : 0)) << "tap on panel corner for picture corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, RotatedPanel,
                         testing::Values(Angle{"0", 0}, Angle{"90", 1}, Angle{"180", 2}, Angle{"270", 3}),
                         [](const testing::TestParamInfo<Angle> & info) {
                             return std::string("Degrees") + info.param.env;
                         });

/* A value that is not a quarter turn leaves the picture upright, said once. */
TEST(RotatedPanelSetting, AnUnknownAngleIsReportedAndThePictureStaysUpright)
{
    TempDir dir;
    ::setenv("FRAMEBUFFER", dir.file("fb").c_str(), 1);
    ::setenv("FRAMEBUFFER_SIZE", "120x80", 1);
    ::setenv("FRAMEBUFFER_ROTATE", "45", 1);
    testing::internal::CaptureStderr();
    fbdev_init();
    fbdev_exit();
    fbdev_init();
    uint32_t w = 0, h = 0;
    fbdev_get_sizes(&w, &h, nullptr);
    fbdev_exit();
    ::unsetenv("FRAMEBUFFER_ROTATE");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "fbdev: FRAMEBUFFER_ROTATE=45 is not 0, 90, 180 or 270; the picture is shown upright\n");
    EXPECT_EQ(w, 120u);
    EXPECT_EQ(h, 80u);
}
