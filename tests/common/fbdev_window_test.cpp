/*
 * Tests the creation and teardown of the framebuffer window against the recording fakes. Each run
 * starts from a reset record, creates a window, and compares the logged calls, the printed text
 * and the filled fields with what is expected; where teardown matters, the log is cleared first so
 * that only its calls remain. The order of calls is checked as strictly as their presence, since
 * the joined log is compared as one string. Failure cases also check that no memory stays
 * allocated or that none was requested.
 */
#include "fbdev_window.h"
#include "fake_gfx.h"

#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

// Defined beside the fakes; its address is compared with the source given to the cursor image.
extern "C" const lv_img_dsc_t img_mouse_cursor;

namespace {

fbdev_window * create()
{
    return create_fbdev_window();
}
fbdev_window * create(const char * input)
{
    return create_fbdev_window_with_input(input);
}

// The whole log of a successful creation without an input path. The display size is read before
// either allocation because the draw memory depends on it, and the input driver starts only after
// the display is registered.
const char * const kBringUp =
    "fbdev_init fbdev_get_sizes lv_mem_alloc lv_mem_alloc lv_disp_draw_buf_init lv_disp_drv_init "
    "lv_disp_drv_register evdev_init lv_indev_drv_init lv_indev_drv_register lv_disp_get_default "
    "lv_disp_get_scr_act lv_img_create lv_img_set_src lv_indev_set_cursor";

// Resets the shared record before each test, but not between the rounds of a loop inside one, so
// loops must reset what they rely on themselves.
class Window : public testing::Test {
protected:
    void SetUp() override { reset_fake(); }
};

} // namespace

// The types are checked at compile time and the order at run time. Offsets only have to rise, so
// padding between fields is allowed.
TEST(WindowRecord, FieldsInTheirOrderAndTypes)
{
    static_assert(std::is_same_v<decltype(fbdev_window::hor_res), int16_t>);
    static_assert(std::is_same_v<decltype(fbdev_window::ver_res), int16_t>);
    static_assert(std::is_same_v<decltype(fbdev_window::quit), bool>);
    static_assert(std::is_same_v<decltype(fbdev_window::draw_mem), lv_color_t *>);
    static_assert(std::is_same_v<decltype(fbdev_window::draw_buf), lv_disp_draw_buf_t>);
    static_assert(std::is_same_v<decltype(fbdev_window::disp_drv), lv_disp_drv_t>);
    static_assert(std::is_same_v<decltype(fbdev_window::disp), lv_disp_t *>);
    static_assert(std::is_same_v<decltype(fbdev_window::indev_drv), lv_indev_drv_t>);
    static_assert(std::is_same_v<decltype(fbdev_window::indev), lv_indev_t *>);
    const size_t offsets[] = {
        offsetof(fbdev_window, hor_res),  offsetof(fbdev_window, ver_res),   offsetof(fbdev_window, quit),
        offsetof(fbdev_window, draw_mem), offsetof(fbdev_window, draw_buf),  offsetof(fbdev_window, disp_drv),
        offsetof(fbdev_window, disp),     offsetof(fbdev_window, indev_drv), offsetof(fbdev_window, indev)};
    for(size_t i = 1; i < std::size(offsets); ++i) EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
}

TEST_F(Window, BringUpCallsInOrderAndFillsTheRecord)
{
    testing::internal::CaptureStdout();
    fbdev_window * w = create();
    // A successful creation prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fake().joined(), kBringUp);

    EXPECT_EQ(w->hor_res, 1920);
    EXPECT_EQ(w->ver_res, 1080);
    EXPECT_FALSE(w->quit);
    ASSERT_EQ(fake().alloc_sizes.size(), 2u);
    // The record is allocated first and the draw memory second, which is why the failure test can
    // pick either one by number.
    EXPECT_EQ(fake().alloc_sizes[0], sizeof(fbdev_window));
    // This size is in bytes while the draw buffer's size below is in pixels: 1920 * 1080 = 2073600
    // pixels, times 4 bytes each gives 8294400.
    EXPECT_EQ(fake().alloc_sizes[1], 8294400u);

    EXPECT_EQ(w->draw_buf.buf1, w->draw_mem);
    // There is a single buffer of one full screen, with no second one to alternate with.
    EXPECT_EQ(w->draw_buf.buf2, nullptr);
    EXPECT_EQ(w->draw_buf.size, 1920u * 1080u);

    EXPECT_EQ(w->disp_drv.hor_res, 1920);
    EXPECT_EQ(w->disp_drv.physical_hor_res, 1920);
    EXPECT_EQ(w->disp_drv.ver_res, 1080);
    EXPECT_EQ(w->disp_drv.physical_ver_res, 1080);
    // The driver points into the record itself, so the record must stay in place until the display
    // has been removed; the teardown order checked below frees memory only after that.
    EXPECT_EQ(w->disp_drv.draw_buf, &w->draw_buf);
    EXPECT_EQ(w->disp_drv.flush_cb, &fbdev_flush);
    EXPECT_EQ(w->disp_drv.full_refresh, 0u);
    EXPECT_EQ(w->disp_drv.rotated, 0u);
    EXPECT_EQ(w->disp_drv.dpi, 130u); /* what lv_disp_drv_init gave */
    EXPECT_EQ(static_cast<void *>(w->disp), &fake_disp_handle);

    EXPECT_EQ(w->indev_drv.type, LV_INDEV_TYPE_POINTER);
    EXPECT_EQ(w->indev_drv.read_cb, &evdev_read);
    EXPECT_EQ(static_cast<void *>(w->indev), &fake_indev_handle);

    EXPECT_EQ(fake().cursor_parent, &fake_screen_handle);
    EXPECT_EQ(fake().cursor_src, &img_mouse_cursor);
    EXPECT_EQ(fake().cursor_obj, &fake_img_handle);

    // Drops the creation calls so that the next comparison sees teardown alone.
    fake().calls.clear();
    testing::internal::CaptureStdout();
    destroy_fbdev_window(w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    /* The input device is let go of with its driver, before anything after the program runs. */
    EXPECT_EQ(fake().joined(),
              "lv_indev_delete evdev_set_file(NULL) lv_disp_remove lv_mem_free lv_mem_free fbdev_exit");
    EXPECT_EQ(fake().live_blocks, 0);
}

// Null handles stand for steps that did not happen: their two removal calls disappear, while
// releasing the input device, both frees and closing the framebuffer still take place.
TEST_F(Window, TeardownSkipsWhatWasNeverRegistered)
{
    fbdev_window * w = create();
    ASSERT_NE(w, nullptr);
    w->indev = nullptr;
    w->disp = nullptr;
    fake().calls.clear();
    destroy_fbdev_window(w);
    EXPECT_EQ(fake().joined(), "evdev_set_file(NULL) lv_mem_free lv_mem_free fbdev_exit");
}

TEST_F(Window, AllocationFailuresReportAndReleaseEverything)
{
    // Round 1 fails the record itself. Round 2 fails the draw memory, so the record already
    // allocated has to be freed for live_blocks to come back to 0.
    for(int failing : {1, 2}) {
        reset_fake();
        fake().fail_alloc_number = failing;
        testing::internal::CaptureStdout();
        fbdev_window * w = create();
        // Creation returned null here, so this also covers teardown without a window; the second
        // message expected below comes from it.
        destroy_fbdev_window(w);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ERROR!! memory allocation failed at lv_mem_alloc()\nERROR!! no object to be freed.\n");
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(fake().live_blocks, 0) << "allocation " << failing;
        const std::string calls = fake().joined();
        // Matches any call whose name contains lv_disp, including the draw buffer setup, so
        // nothing of the display may have been touched.
        EXPECT_EQ(calls.find("lv_disp"), std::string::npos) << calls;
        EXPECT_EQ(calls.find("fbdev_exit"), std::string::npos) << calls;
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(calls.rfind("fbdev_init fbdev_get_sizes lv_mem_alloc", 0), 0u) << calls;
    }
}

TEST_F(Window, SizesTheRecordCannotHoldAreRefusedBeforeAnythingIsMade)
{
    /* The record's sizes are signed 16-bit: a wider display would wrap to a negative width. */
    const struct {
        // The rows exceed the limit in width only, in height only and in both. 32768 is the first
        // value that does not fit; stored in 16 signed bits it would read as -32768.
        uint32_t w, h;
    } too_large[] = {{32768, 480}, {800, 32768}, {40000, 40000}};
    for(const auto & size : too_large) {
        fake().width = size.w;
        fake().height = size.h;
        // Cleared in each round, so the emptiness check below speaks for this size alone.
        fake().alloc_sizes.clear();
        testing::internal::CaptureStdout();
        EXPECT_EQ(create(), nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "ERROR!! the display size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                           " is larger than 32767 x 32767 pixels\n");
        EXPECT_TRUE(fake().alloc_sizes.empty());
    }
}

TEST_F(Window, InputPathIsSetRightAfterTheInputDriverStarts)
{
    struct Case {
        const char * path;
        bool accepted;
        const char * printed;
    };
    const Case cases[] = {
        {"/dev/input/event3", true, ""},
        {"/nowhere", false, "ERROR!! the specified device file does not exist\n"},
    };
    for(const Case & c : cases) {
        reset_fake();
        fake().set_file_result = c.accepted;
        testing::internal::CaptureStdout();
        fbdev_window * w = create(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        ASSERT_NE(w, nullptr); /* a refused device does not stop the bring-up */
        EXPECT_EQ(fake().set_file_path, c.path);
        const std::string calls = fake().joined();
        // Being one unbroken piece of the log, this allows no other logged call in between. The
        // space after evdev_set_file also keeps the null form from matching.
        EXPECT_NE(calls.find("evdev_init evdev_set_file lv_indev_drv_init"), std::string::npos) << calls;
        destroy_fbdev_window(w);
    }
}

// An equal log means that a null path is not passed on: even evdev_set_file(NULL) would show up as
// an extra call.
TEST_F(Window, NoInputPathLeavesTheDefaultDevice)
{
    fbdev_window * w = create(nullptr);
    EXPECT_EQ(fake().joined(), kBringUp);
    destroy_fbdev_window(w);
}
TEST_F(Window, TheTwoFormsHaveTheirOwnNamesAndSignatures)
{
    // Taking the address without naming a type compiles only if the name has a single meaning, so
    // turning the two functions into overloads would break the build here.
    static_assert(std::is_same_v<decltype(&create_fbdev_window), fbdev_window * (*)(void)>);
    static_assert(std::is_same_v<decltype(&create_fbdev_window_with_input), fbdev_window * (*)(const char *)>);
    fbdev_window * w = create();
    EXPECT_EQ(fake().joined(), kBringUp);
    destroy_fbdev_window(w);
}
