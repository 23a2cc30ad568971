/* The device paths of the drivers, on character devices made in the test's folder: the kernel's
 * zero device stands in for framebuffer memory, its null device for an input device, and this
 * executable answers their ioctls the way a framebuffer and a touch panel would. */
#include "console_mode.h"
#include "display_backend.h"
#include "event_source.h"
#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"
#include "input_events.h"
#include "report.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace lvdrv;

namespace {

// These globals are what the ioctl below answers with. A test fills them before it opens a device,
// and they outlast the test, so each test must set whatever it relies on.
fb_var_screeninfo fake_var{};
fb_fix_screeninfo fake_fix{};
input_absinfo fake_abs_x{};
input_absinfo fake_abs_y{}; /* all zero: no such axis */
input_absinfo fake_mt_y{};
/* What the fake input device holds now: keys down, and per multi-touch axis one value per slot. */
std::vector<unsigned> fake_keys_down;
// Maps a multi-touch axis code to its values, where the index in the vector is the slot number.
std::map<uint32_t, std::vector<int32_t>> fake_slots;

// Answers the two queries for held state: the bitmap of keys that are down, and the values of one
// multi-touch axis for each slot. The caller has already checked that the request is one of these.
int answer_state_query(unsigned long request, void * arg)
{
    // Only the request's number is compared, because its size field carries the length of the
    // caller's buffer and so differs between callers.
    if(_IOC_NR(request) == _IOC_NR(EVIOCGKEY(0))) {
        auto * bits = static_cast<unsigned char *>(arg);
        std::memset(bits, 0, _IOC_SIZE(request));
        // Key k is bit k % 8 of byte k / 8: BTN_TOUCH, 330, sets bit 2 of byte 41. The buffer must
        // be long enough for the keys a test holds down.
        for(unsigned k : fake_keys_down) bits[k / 8] |= static_cast<unsigned char>(1U << (k % 8));
        // For a key query the kernel returns the number of bytes copied, not 0, and so does this.
        return static_cast<int>(_IOC_SIZE(request));
    }
    auto * out = static_cast<int32_t *>(arg);
    // The buffer's first word is the axis code on entry; the slot values are written after it,
    // from index 1.
    const auto it = fake_slots.find(static_cast<uint32_t>(out[0]));
    if(it == fake_slots.end()) return errno = EINVAL, -1;
    // What fits after the code word: a 12-byte request has room for two slots. Further slots are
    // dropped rather than written past the caller's buffer.
    const size_t room = (_IOC_SIZE(request) - sizeof(uint32_t)) / sizeof(int32_t);
    for(size_t i = 0; i < it->second.size() && i < room; ++i) out[1 + i] = it->second[i];
    return 0;
}

// Recognises the device by its number and not by its path, so a node in any temporary folder is
// matched, through whichever descriptor it was opened.
bool is_device(int fd, unsigned major_no, unsigned minor_no)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(major_no, minor_no);
}

/* A node for the kernel device major:minor in the folder, or empty when the folder cannot hold one. */
std::string device_node(const TempDir & dir, const char * name, unsigned major_no, unsigned minor_no)
{
    const std::string path = dir.file(name);
    if(::mknod(path.c_str(), S_IFCHR | 0600, makedev(major_no, minor_no)) != 0) return "";
    // Opened once as a trial: on a file system mounted without device support the node can be made
    // but not opened, and the tests should then skip instead of fail.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if(fd < 0) return "";
    ::close(fd);
    return path;
}

// Describes a display of 8 x 4 pixels that shows its second page. Tests change single fields
// afterwards, so this has to be called first, as it resets both structures.
void set_geometry(uint32_t bpp, uint32_t line_length, uint32_t pages)
{
    fake_var = {};
    fake_var.xres = 8;
    fake_var.yres = 4;
    fake_var.yoffset = 4; /* showing the second page */
    fake_var.bits_per_pixel = bpp;
    fake_var.width = 2; /* millimetres */
    if(bpp == 32) {
        // Each channel is given as bit offset, length and bit order, so red here takes bits 16 to
        // 23.
        fake_var.red = {16, 8, 0};
        fake_var.green = {8, 8, 0};
        fake_var.blue = {0, 8, 0};
    }
    else {
        fake_var.red = {11, 5, 0};
        fake_var.green = {5, 6, 0};
        fake_var.blue = {0, 5, 0};
    }
    fake_fix = {};
    fake_fix.line_length = line_length;
    // Four lines to a page: 40 bytes a line and 2 pages give 320 bytes, with the visible page
    // starting at byte 160.
    fake_fix.smem_len = line_length * 4 * pages;
}

} // namespace

// Defined in the executable, this takes the place of the C library's ioctl, so the drivers' calls
// arrive here without any change to them. It must keep C linkage and the library's signature.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list ap;
    va_start(ap, request);
    void * arg = va_arg(ap, void *);
    va_end(ap);
    // Major 1, minor 5 is the kernel's zero device, here the framebuffer. Its other requests fall
    // through to the kernel.
    if(is_device(fd, 1, 5)) {
        if(request == FBIOGET_VSCREENINFO) return std::memcpy(arg, &fake_var, sizeof fake_var), 0;
        if(request == FBIOGET_FSCREENINFO) return std::memcpy(arg, &fake_fix, sizeof fake_fix), 0;
    }
    if(is_device(fd, 1, 3)) {
        if(request == EVIOCGABS(ABS_X)) return std::memcpy(arg, &fake_abs_x, sizeof fake_abs_x), 0;
        if(request == EVIOCGABS(ABS_Y)) return std::memcpy(arg, &fake_abs_y, sizeof fake_abs_y), 0;
        if(request == EVIOCGABS(ABS_MT_POSITION_Y)) return std::memcpy(arg, &fake_mt_y, sizeof fake_mt_y), 0;
        if(_IOC_TYPE(request) == 'E' &&
           (_IOC_NR(request) == _IOC_NR(EVIOCGKEY(0)) || _IOC_NR(request) == _IOC_NR(EVIOCGMTSLOTS(0))))
            return answer_state_query(request, arg);
        // On the input device, a request not answered above fails as on a device that does not
        // know it. The console test relies on this as well.
        errno = ENOTTY;
        return -1;
    }
    // Every other descriptor gets the real call. It is made as a raw system call, because calling
    // ioctl by name would come straight back here.
    return static_cast<int>(::syscall(SYS_ioctl, fd, request, arg));
}

TEST(FramebufferDevice, MapsTheVisiblePageWithItsLineLength)
{
    TempDir dir;
    const std::string fb = device_node(dir, "fb", 1, 5);
    if(fb.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    set_geometry(32, 40, 2); /* 8 pixels of 4 bytes and 8 bytes of padding per line */
    ScopedEnv env("FRAMEBUFFER", fb.c_str());
    auto d = open_display_from_env();
    const FrameView & v = d->view();
    ASSERT_NE(v.base, nullptr);
    EXPECT_EQ(v.width, 8u);
    EXPECT_EQ(v.height, 4u);
    EXPECT_EQ(v.line_length, 40u);
    EXPECT_TRUE(v.layout.is_bgra8888());
    // 8 pixels on 2 mm are 101.6 dots per inch. In tenths, with half the divisor added to round:
    // (2032 + 10) / 20 = 102.
    EXPECT_EQ(d->dpi(), (8u * 254 + 10) / 20);
    const uint32_t px[2] = {0xff010203u, 0xff040506u};
    blit_area(v, 6, 3, 7, 3, px); /* the last two pixels of the last line, just before the padding */
    uint32_t got[2];
    // The view's base is the start of the visible page, so the offset counts from there: 3 * 40 +
    // 24 = 144, and the two pixels end at byte 152, where the line's padding begins.
    std::memcpy(got, v.base + 3 * 40 + 6 * 4, sizeof got);
    EXPECT_EQ(got[0], px[0]);
    EXPECT_EQ(got[1], px[1]);
}

TEST(FramebufferDevice, SixteenBitsPerPixel)
{
    TempDir dir;
    const std::string fb = device_node(dir, "fb", 1, 5);
    if(fb.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    set_geometry(16, 16, 2);
    auto d = open_framebuffer_device(fb);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->view().layout.is_rgb565());
    const uint32_t white = 0xffffffffu;
    blit_area(d->view(), 1, 0, 1, 0, &white);
    uint16_t got = 0;
    // Pixel 1 of the first line starts at byte 2. White fills all 5, 6 and 5 bits of its channels,
    // hence 0xffff.
    std::memcpy(&got, d->view().base + 2, 2);
    EXPECT_EQ(got, 0xffff);
}

TEST(FramebufferDevice, DerivesLineLengthAndMemorySizeADriverLeavesAtZero)
{
    TempDir dir;
    const std::string fb = device_node(dir, "fb", 1, 5);
    if(fb.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    set_geometry(32, 0, 2);
    // With no line length reported, it follows from the virtual width: 10 pixels of 4 bytes are
    // 40. Eight virtual lines then make 320 bytes, just enough for the second page.
    fake_var.xres_virtual = 10;
    fake_var.yres_virtual = 8;
    fake_fix.smem_len = 0;
    auto d = open_framebuffer_device(fb);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->view().line_length, 40u);
    const uint32_t px = 0xff112233u;
    blit_area(d->view(), 7, 3, 7, 3, &px); /* the last visible pixel of the second page */
    uint32_t got = 0;
    std::memcpy(&got, d->view().base + 3 * 40 + 7 * 4, 4);
    EXPECT_EQ(got, px);
}

TEST(FramebufferDevice, ChannelsWiderThanEightBitsGetTheColourInTheirTopBits)
{
    TempDir dir;
    const std::string fb = device_node(dir, "fb", 1, 5);
    if(fb.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    set_geometry(32, 32, 2);
    // Three channels of 10 bits each, with blue lowest.
    fake_var.red = {20, 10, 0};
    fake_var.green = {10, 10, 0};
    fake_var.blue = {0, 10, 0};
    auto d = open_framebuffer_device(fb);
    ASSERT_TRUE(d);
    const uint32_t pixels[3] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu};
    blit_area(d->view(), 0, 0, 2, 0, pixels);
    uint32_t got[3] = {};
    std::memcpy(got, d->view().base, sizeof got);
    // An 8-bit colour value goes into the top 8 of the channel's 10 bits, so red is shifted by 20
    // + 2 = 22 and the two lowest bits stay zero.
    EXPECT_EQ(got[0], 0xffu << 22);
    EXPECT_EQ(got[1], 0xffu << 12);
    EXPECT_EQ(got[2], 0xffu << 2);
}

TEST(FramebufferDevice, RefusesWhatItCannotDrive)
{
    TempDir dir;
    const std::string fb = device_node(dir, "fb", 1, 5);
    if(fb.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    struct Case {
        uint32_t bpp;
        uint32_t line_length;
        uint32_t pages;
        const char * says;
    };
    const Case cases[] = {
        {24, 24, 2, "24 bits per pixel is not supported"},
        {32, 32, 1, "geometry check"}, // the second page lies beyond the memory
    };
    for(const Case & c : cases) {
        set_geometry(c.bpp, c.line_length, c.pages);
        forget_reports();
        // Capturing starts before the open call, as the reason for a refusal is written to stderr
        // while opening.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(open_framebuffer_device(fb));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST(InputDevice, RangesComeFromTheDeviceWithTheMultiTouchAxesAsFallback)
{
    TempDir dir;
    const std::string input = device_node(dir, "event", 1, 3);
    if(input.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    // Only the X axis is reported the plain way. The Y axis stays all zero in fake_abs_y, so its
    // range has to come from the multi-touch axis.
    fake_abs_x = {};
    fake_abs_x.minimum = 100;
    fake_abs_x.maximum = 4000;
    fake_mt_y = {};
    fake_mt_y.maximum = 1000;
    EventSource source;
    ASSERT_TRUE(source.open(input));
    EXPECT_EQ(source.range_x().min, 100);
    EXPECT_EQ(source.range_x().max, 4000);
    EXPECT_EQ(source.range_y().min, 0);
    EXPECT_EQ(source.range_y().max, 1000);
    EXPECT_EQ(cloexec_flags_of(input), std::vector<bool>{true});
}

// Each case feeds a touch followed by a dropped-records mark, then lets the source read the held
// state through the fake ioctl and checks which state the decoder ends in.
TEST(InputDevice, AfterDroppedRecordsTheHeldStateIsReadBack)
{
    TempDir dir;
    const std::string input = device_node(dir, "event", 1, 3);
    if(input.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    fake_abs_x = {};
    fake_abs_x.minimum = 0;
    fake_abs_x.maximum = 799;
    fake_mt_y = {};
    fake_mt_y.maximum = 479;
    struct Case {
        const char * what;
        std::vector<unsigned> keys;
        std::vector<int32_t> ids; /* a two-slot panel */
        bool pressed;
        int x;
    };
    // The ranges match the 800 x 480 display, so raw and display positions are equal. After the
    // lift, x stays at 100, the last place touched; in the other case slot 1 holds the finger at
    // 600.
    const Case cases[] = {
        {"the lift was dropped", {}, {-1, -1}, false, 100},
        {"the finger moved to the other slot", {BTN_TOUCH}, {-1, 9}, true, 600},
    };
    for(const Case & c : cases) {
        fake_keys_down = c.keys;
        fake_slots = {{ABS_MT_TRACKING_ID, c.ids}, {ABS_MT_POSITION_X, {100, 600}}, {ABS_MT_POSITION_Y, {50, 60}}};
        EventSource source;
        ASSERT_TRUE(source.open(input));
        PointerDecoder d;
        d.set_display_size(800, 480);
        d.set_ranges(source.range_x(), source.range_y());
        for(const auto & e : std::vector<input_event>{
                ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, 3), ev(EV_ABS, ABS_MT_POSITION_X, 100),
                ev(EV_ABS, ABS_MT_POSITION_Y, 50), ev(EV_KEY, BTN_TOUCH, 1), syn(), ev(EV_SYN, SYN_DROPPED, 0)})
            d.feed(e);
        ASSERT_TRUE(d.wants_resync());
        source.resync(d);
        EXPECT_FALSE(d.wants_resync());
        // The first sample is the press completed before the records were dropped; it must not be
        // lost. The second is the state that was read back.
        EXPECT_TRUE(d.next().pressed) << c.what;
        const PointerSample now = d.next();
        EXPECT_EQ(now.pressed, c.pressed) << c.what;
        EXPECT_EQ(now.x, c.x) << c.what;
    }
    /* Read on opening too: a finger already down when the program starts is held. */
    fake_keys_down = {BTN_TOUCH};
    // A tracking id of -1 marks an empty slot, so the finger is in slot 1, at 300, 479. No event
    // is fed here: the position can come from the resync alone.
    fake_slots = {{ABS_MT_TRACKING_ID, {-1, 2}}, {ABS_MT_POSITION_X, {0, 300}}, {ABS_MT_POSITION_Y, {0, 479}}};
    EventSource source;
    ASSERT_TRUE(source.open(input));
    PointerDecoder d;
    d.set_display_size(800, 480);
    d.set_ranges(source.range_x(), source.range_y());
    source.resync(d);
    const PointerSample held = d.next();
    EXPECT_TRUE(held.pressed);
    EXPECT_EQ(held.x, 300);
    EXPECT_EQ(held.y, 479);
}

TEST(InputDevice, PointerStartsWhereTheDeviceHoldsIt)
{
    /* A program started by another (a launcher's demo, or the launcher again) opens a tablet that
     * still holds the last position; the pointer must not jump to (0, 0) until the next touch. */
    TempDir dir;
    const std::string input = device_node(dir, "event", 1, 3);
    if(input.empty()) GTEST_SKIP() << "the temporary folder cannot hold device nodes";
    // Keys and slots left by an earlier test would look like a finger on the panel. With no slots,
    // the query for them fails with EINVAL, as on a plain tablet.
    fake_keys_down = {};
    fake_slots = {};
    fake_abs_x = {};
    // About half of 32767: 16384 * 799 / 32767 is 399.5, and 399 is expected. The Y value is at
    // its maximum and must give the last line, 479.
    fake_abs_x.value = 16384;
    fake_abs_x.maximum = 32767;
    fake_abs_y = {};
    fake_abs_y.value = 32767;
    fake_abs_y.maximum = 32767;
    ::setenv("FRAMEBUFFER", dir.file("fb").c_str(), 1);
    ::setenv("FRAMEBUFFER_SIZE", "800x480", 1);
    // The display is set up before the input device, since the positions expected below are scaled
    // to its 800 x 480.
    fbdev_init();
    const struct {
        const char * what;
        bool named_by_program; /* sorvik's -i, before the first read */
    } cases[] = {{"the default device", false}, {"a device the program names", true}};
    for(const auto & c : cases) {
        ::setenv("EVDEV_NAME", c.named_by_program ? "/nonexistent" : input.c_str(), 1);
        evdev_init();
        if(c.named_by_program) {
            // In this case evdev_init was given a path that does not exist, so the position can
            // come only from the device named here, before the first read.
            ASSERT_TRUE(evdev_set_file(const_cast<char *>(input.c_str())));
        }
        lv_indev_data_t data{};
        // The null device delivers no events, so the point returned here must come from the state
        // read when the device was opened.
        evdev_read(nullptr, &data);
        EXPECT_EQ(data.point.x, 399) << c.what;
        EXPECT_EQ(data.point.y, 479) << c.what;
        EXPECT_EQ(data.state, LV_INDEV_STATE_RELEASED) << c.what;
    }
    fbdev_exit();
    // Back to all zero, which the other input tests take to mean that there is no such axis; they
    // may run after this one in a repeated or shuffled run.
    fake_abs_y = {};
    ::unsetenv("EVDEV_NAME");
}

TEST(ConsoleGraphicsMode, WhatIsNoVirtualTerminalIsLeftAlone)
{
    TempDir dir;
    const std::string plain = dir.file("plain");
    std::fclose(std::fopen(plain.c_str(), "w"));
    const std::string input = device_node(dir, "event", 1, 3);
    std::vector<std::string> paths = {dir.file("missing"), plain};
    // Without a device node the test still runs with the missing path and the plain file instead
    // of being skipped.
    if(!input.empty()) paths.push_back(input);
    for(const std::string & path : paths) {
        EXPECT_EQ(ConsoleGraphicsMode::enter(path), nullptr) << path;
        /* No handler was put in for a console that was never switched. */
        struct sigaction now {};
        // A null second argument only reads the current handler. The check expects that nothing
        // else in this process has set one for SIGTERM.
        ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << path;
    }
}
