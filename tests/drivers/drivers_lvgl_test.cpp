/* The drivers under the real library: a headless display and input through a FIFO. */
#include "drivers_fixture.h"
#include "input_events.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same size as the "200x100" that SetUp passes to start(), so both must change together. The
// mouse test takes its limits from them, 199 and 99.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The button covers x 50 to 129 and y 30 to 69, so taps at (90, 50) and (100, 60) hit it and one
// at (10, 10) misses. Moving or resizing it means checking those points again.
class DriversOnTheLibrary : public DriversFixture<> {
protected:
    void SetUp() override
    {
        start("200x100");
        // A failed ASSERT in start() returns from start() alone, so without this check the widget
        // calls below would run with a half-built display.
        if(HasFatalFailure()) return;
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        EXPECT_GT(dpi, 0u);

        btn = lv_btn_create(lv_scr_act());
        lv_obj_set_pos(btn, 50, 30);
        lv_obj_set_size(btn, 80, 40);
        // The library takes a plain function pointer, so the lambda captures nothing and reaches
        // the counter through the user data. The counter is a member and so stays valid while
        // events can arrive.
        lv_obj_add_event_cb(
            btn, [](lv_event_t * e) { ++*static_cast<int *>(lv_event_get_user_data(e)); }, LV_EVENT_CLICKED, &clicks);
        // Twenty steps of 5 ms, enough for the first picture to be drawn and for the driver to
        // make its first read before a test body begins.
        run_ms(100);
    }

    lv_obj_t * btn = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(DriversOnTheLibrary, ScreenReachesTheHeadlessFile)
{
    /* The default screen is near white, the button the theme's blue. */
    const uint32_t screen = file_pixel(5, 5);
    // Each colour channel is checked by itself, blue, green and then red; a single comparison of
    // the whole number would let a high red hide a low blue.
    for(int shift : {0, 8, 16}) EXPECT_GE((screen >> shift) & 0xFF, 0xE0u) << std::hex << screen;
    const uint32_t c = file_pixel(90, 50);
    EXPECT_NE(c, 0xFFFFFFu);
    EXPECT_GT(c & 0xFF, (c >> 16) & 0xFF) << std::hex << c; /* more blue than red */
}

TEST_F(DriversOnTheLibrary, QuickTapInOneReadClicks)
{
    // Press and release are both waiting before the next read, so a driver that kept just the
    // newest state would see no press and the count would stay 0.
    send(touch_down(90, 50) + touch_up());
    run_ms(100);
    EXPECT_EQ(clicks, 1);
    send(touch_down(10, 10) + touch_up()); /* beside the button */
    run_ms(100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriversOnTheLibrary, MultiTouchContactWithTrackingId7Clicks)
{
    // No BTN_TOUCH is sent, so the press has to come from the tracking id alone: a value of 0 or
    // more starts a contact in the slot and -1 ends it.
    send({ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, 7), ev(EV_ABS, ABS_MT_POSITION_X, 100),
          ev(EV_ABS, ABS_MT_POSITION_Y, 60), syn()});
    run_ms(50);
    send({ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()});
    run_ms(100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriversOnTheLibrary, MouseRunsPastTheEdgeComesBackAndClicks)
{
    // The pointer has to stop at 0 before the second report is added, giving 0 + 90 = 90. Summed
    // without a limit, the moves would leave it hundreds of pixels off the screen.
    send(
        {ev(EV_REL, REL_X, -500), ev(EV_REL, REL_Y, -500), syn(), ev(EV_REL, REL_X, 90), ev(EV_REL, REL_Y, 50), syn()});
    run_ms(50);
    lv_point_t p{};
    lv_indev_get_point(indev, &p);
    EXPECT_EQ(p.x, 90);
    EXPECT_EQ(p.y, 50);
    send({ev(EV_KEY, BTN_LEFT, 1), syn(), ev(EV_KEY, BTN_LEFT, 0), syn()});
    run_ms(100);
    EXPECT_EQ(clicks, 1);
    send({ev(EV_REL, REL_X, 5000), ev(EV_REL, REL_Y, 5000), syn()});
    run_ms(50);
    lv_indev_get_point(indev, &p);
    EXPECT_EQ(p.x, kWidth - 1);
    EXPECT_EQ(p.y, kHeight - 1);
}

TEST_F(DriversOnTheLibrary, MissingDeviceIsReportedOnceAndThereIsNoInput)
{
    const std::string missing = dir.file("no-such-event-device");
    ::setenv("EVDEV_NAME", missing.c_str(), 1);
    testing::internal::CaptureStderr();
    evdev_init();
    evdev_init();
    run_ms(100);
    const std::string err = testing::internal::GetCapturedStderr();
    // One newline means one message, although the device was named by two inits and then polled
    // for 100 ms.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(missing), std::string::npos) << err;
    EXPECT_FALSE(evdev_set_file(const_cast<char *>(missing.c_str())));
    /* A device named later is taken up. */
    EXPECT_TRUE(evdev_set_file(const_cast<char *>(input_path.c_str())));
    send(touch_down(90, 50) + touch_up());
    run_ms(100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriversOnTheLibrary, DeviceNamedBeforeTheFirstReadReplacesTheMissingDefaultSilently)
{
    ::setenv("EVDEV_NAME", dir.file("no-such-default").c_str(), 1);
    testing::internal::CaptureStderr();
    // Nothing is opened at init, so the missing default is replaced before it is tried and stderr
    // stays empty.
    evdev_init();
    EXPECT_TRUE(evdev_set_file(const_cast<char *>(input_path.c_str())));
    send(touch_down(90, 50) + touch_up());
    run_ms(100);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(clicks, 1);
}

/* How many of this process's descriptors are open on path. */
int descriptors_on(const std::string & path)
{
    int n = 0;
    for(const auto & fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The error_code form returns an empty path for a descriptor that has gone meanwhile,
        // where the other form would throw. The comparison is by text, so path must be spelled as
        // the kernel reports it.
        std::error_code error;
        if(std::filesystem::read_symlink(fd.path(), error) == path) n++;
    }
    return n;
}

TEST_F(DriversOnTheLibrary, NoDeviceNameClosesTheDeviceHeld)
{
    evdev_init();
    ASSERT_TRUE(evdev_set_file(const_cast<char *>(input_path.c_str())));
    /* The test's own writer and the driver's device. */
    EXPECT_EQ(descriptors_on(input_path), 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(evdev_set_file(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(descriptors_on(input_path), 1);
    /* Reading on finds nothing to read and nothing held. */
    send(touch_down(90, 50) + touch_up());
    // The write above succeeds with the driver gone because the test's writer is open read-write
    // and so counts as a reader too.
    run_ms(100);
    EXPECT_EQ(clicks, 0);
}

TEST(FbdevFlush, CopiesTheAreaAndReleasesTheBuffer)
{
    TempDir dir;
    const std::string fb = dir.file("fb");
    ::setenv("FRAMEBUFFER", fb.c_str(), 1);
    ::setenv("FRAMEBUFFER_SIZE", "4x4", 1);
    fbdev_init();
    /* A hand-made driver in the middle of a flush, as the library would hand it over. */
    lv_disp_draw_buf_t buf{};
    buf.flushing = 1;
    buf.flushing_last = 1;
    lv_disp_drv_t drv{};
    drv.draw_buf = &buf;
    lv_color_t px[2] = {lv_color_hex(0x123456), lv_color_hex(0xABCDEF)};
    // Both corners belong to the area, so this is two pixels, x 1 and 2, in row 2.
    const lv_area_t area = {1, 2, 2, 2};
    fbdev_flush(&drv, &area, px);
    EXPECT_EQ(buf.flushing, 0);
    std::ifstream in(fb, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 64u);
    // Row 2 of a 4-pixel row, column 1, 4 bytes each: byte 36. Blue comes first in memory, so
    // 0x123456 reads back as 56 34 12.
    const size_t at = (2 * 4 + 1) * 4;
    EXPECT_EQ(bytes[at + 0], 0x56);
    EXPECT_EQ(bytes[at + 1], 0x34);
    EXPECT_EQ(bytes[at + 2], 0x12);
    EXPECT_EQ(bytes[at + 4 + 2], 0xAB);
    fbdev_exit();
    /* Without a display a flush still hands the buffer back. */
    buf.flushing = 1;
    fbdev_flush(&drv, &area, px);
    EXPECT_EQ(buf.flushing, 0);
}

TEST_F(DriversOnTheLibrary, EvdevReadAsksToBeCalledAgainWhileSamplesWait)
{
    send(touch_down(90, 50) + touch_up());
    lv_indev_data_t data{};
    // Called directly, with no timer run in between that could take the samples first.
    evdev_read(&indev_drv, &data);
    EXPECT_EQ(data.state, LV_INDEV_STATE_PRESSED);
    EXPECT_EQ(data.point.x, 90);
    EXPECT_EQ(data.point.y, 50);
    EXPECT_TRUE(data.continue_reading);
    // Cleared so that the second read has to fill in the point itself; the release carries no
    // position and must repeat the last one.
    data = {};
    evdev_read(&indev_drv, &data);
    EXPECT_EQ(data.state, LV_INDEV_STATE_RELEASED);
    EXPECT_EQ(data.point.x, 90);
    EXPECT_FALSE(data.continue_reading);
}

TEST_F(DriversOnTheLibrary, ReplacingTheDeviceEndsATouchHeldOnTheOldOne)
{
    send(touch_down(90, 50));
    lv_indev_data_t data{};
    evdev_read(&indev_drv, &data);
    ASSERT_EQ(data.state, LV_INDEV_STATE_PRESSED);
    const std::string other = dir.file("other-input");
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    ASSERT_TRUE(evdev_set_file(const_cast<char *>(other.c_str())));
    data = {};
    // The new FIFO is empty, so the release comes from the change of device and not from an event.
    // Without it the button under the finger would stay pressed.
    evdev_read(&indev_drv, &data);
    EXPECT_EQ(data.state, LV_INDEV_STATE_RELEASED);
    EXPECT_EQ(data.point.x, 90);
    EXPECT_EQ(cloexec_flags_of(input_path), std::vector<bool>{true}); /* only the test's writer is left */
}
