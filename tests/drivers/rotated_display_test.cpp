/* A panel mounted turned, under the real library: the programs see the turned size, the picture
 * reaches the headless file turned, and a tap on the panel lands on what is drawn under it. */
#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"
#include "lvgl.h"

#include "input_events.h"
#include "orvane_test/fake_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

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

class RotatedPanel : public testing::TestWithParam<Angle> {
protected:
    void SetUp() override
    {
        fb_path = dir.file("fb");
        input_path = dir.file("input");
        ASSERT_EQ(::mkfifo(input_path.c_str(), 0600), 0);
        ::setenv("FRAMEBUFFER", fb_path.c_str(), 1);
        ::setenv("FRAMEBUFFER_SIZE", "120x80", 1);
        ::setenv("FRAMEBUFFER_ROTATE", GetParam().env, 1);
        ::setenv("EVDEV_NAME", input_path.c_str(), 1);
        if(!lv_is_initialized()) lv_init();

        fbdev_init();
        uint32_t w = 0, h = 0;
        fbdev_get_sizes(&w, &h, nullptr);
        const bool turned = GetParam().quarter_turns % 2 == 1;
        ASSERT_EQ(w, uint32_t(turned ? kPanelH : kPanelW));
        ASSERT_EQ(h, uint32_t(turned ? kPanelW : kPanelH));
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        mem.resize(w * h);
        lv_disp_draw_buf_init(&draw_buf, mem.data(), nullptr, w * h);
        lv_disp_drv_init(&disp_drv);
        disp_drv.hor_res = disp_drv.physical_hor_res = static_cast<lv_coord_t>(w);
        disp_drv.ver_res = disp_drv.physical_ver_res = static_cast<lv_coord_t>(h);
        disp_drv.draw_buf = &draw_buf;
        disp_drv.flush_cb = fbdev_flush;
        disp = lv_disp_drv_register(&disp_drv);

        evdev_init();
        lv_indev_drv_init(&indev_drv);
        indev_drv.type = LV_INDEV_TYPE_POINTER;
        indev_drv.read_cb = evdev_read;
        indev = lv_indev_drv_register(&indev_drv);
        writer = ::open(input_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);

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

    void TearDown() override
    {
        if(writer >= 0) ::close(writer);
        lv_indev_delete(indev);
        lv_disp_remove(disp);
        fbdev_exit();
        ::unsetenv("FRAMEBUFFER_ROTATE");
    }

    void run_ms(int ms)
    {
        for(int t = 0; t < ms; t += 5) {
            fake_clock::advance(5);
            lv_timer_handler();
        }
    }

    /* Pixel of the panel as #RRGGBB. */
    uint32_t panel_pixel(int x, int y)
    {
        std::ifstream in(fb_path, std::ios::binary);
        in.seekg((y * kPanelW + x) * 4);
        unsigned char px[4] = {};
        in.read(reinterpret_cast<char *>(px), 4);
        return (uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0];
    }

    static constexpr uint32_t kColours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    TempDir dir;
    std::string fb_path;
    std::string input_path;
    int width = 0;
    int height = 0;
    std::vector<lv_color_t> mem;
    lv_disp_draw_buf_t draw_buf{};
    lv_disp_drv_t disp_drv{};
    lv_disp_t * disp = nullptr;
    lv_indev_drv_t indev_drv{};
    lv_indev_t * indev = nullptr;
    int writer = -1;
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
        EXPECT_EQ(panel_pixel(at.x, at.y), kColours[i]) << "picture corner " << i;
    }
    EXPECT_EQ(panel_pixel(kPanelW / 2, kPanelH / 2), 0u);

    for(int i = 0; i < 4; ++i) {
        const Spot at = kPanelCorners[(i + turns) % 4];
        const std::array<int, 4> before = clicks;
        std::vector<input_event> tap = touch_down(at.x, at.y) + touch_up();
        ASSERT_EQ(::write(writer, tap.data(), tap.size() * sizeof(input_event)),
                  static_cast<ssize_t>(tap.size() * sizeof(input_event)));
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
