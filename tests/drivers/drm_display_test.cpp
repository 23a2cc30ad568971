/* The DRM display against a stand-in device node: what it picks among what a device offers, how
 * its frames reach the screen, and how it leaves the device. */
#include "display_backend.h"
#include "drm_cards.h"
#include "drm_choice.h"
#include "drm_display.h"
#include "report.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <drm_fourcc.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lvdrv;

namespace {

// The name is built from the size because it turns up in the call log and in the expected
// messages, as in "8x4". Timings not set here stay zero.
drmModeModeInfo mode(uint16_t w, uint16_t h, uint32_t refresh = 60, bool preferred = false)
{
    drmModeModeInfo m{};
    m.hdisplay = w;
    m.vdisplay = h;
    m.vrefresh = refresh;
    m.type = DRM_MODE_TYPE_DRIVER | (preferred ? DRM_MODE_TYPE_PREFERRED : 0);
    std::snprintf(m.name, sizeof m.name, "%ux%u", w, h);
    return m;
}

/* What happened on the stand-in device, kept apart from it: the display owns the node. */
struct DeviceLog {
    // Calls in the order they were made, as text, so that a test can compare a whole sequence and
    // catch a missing, extra or misplaced step.
    std::vector<std::string> calls;
    // A map keeps its elements in place when others are added, so the pointer handed out for the
    // first buffer stays valid once the second is made.
    std::map<uint32_t, std::vector<uint8_t>> memory; /* by framebuffer id */
    // Changes on a successful set_crtc and on a completed flip, not when a flip is merely queued.
    uint32_t shown_fb = 0;
    int live_buffers = 0;
    std::vector<uint32_t> restored_fbs; /* the framebuffer put back by each restore */
    int restore_pipe = -1; /* a restore also writes one byte here */
};

// A device with two connectors, the first unplugged, whose answers a test bends through the public
// fields. It writes to a log it does not own, so the log must be declared before the display and
// outlive it.
class FakeNode final : public DrmNode {
public:
    explicit FakeNode(DeviceLog & log) : log_(log)
    {
        DrmConnector off;
        off.id = 30;
        off.name = "HDMI-A-1";
        DrmConnector on;
        on.id = 31;
        on.name = "Virtual-1";
        on.connected = true;
        // 254 mm is 10 inches, so the preferred mode's 8 pixels come to 0.8 per inch, which the
        // display test expects to be reported as 1.
        on.mm_width = 254;
        // The preferred mode is not the first, and 6x2 comes at two rates, so taking the first
        // entry blindly would show up as a wrong size.
        on.modes = {mode(1024, 768), mode(8, 4, 60, true), mode(6, 2, 50), mode(6, 2, 75)};
        on.possible_crtcs = {40, 41};
        connectors_ = {off, on};
        // Stands for the picture that was on screen before the display opened. No buffer here has
        // this id; it is just a number to find again in the restore.
        saved_.fb_id = 77;
        saved_.mode_valid = true;
        saved_.mode = mode(1024, 768);
    }

    // Return codes are 0 or an errno value, and the tests look for the matching error text in the
    // messages.
    int master_rc = 0;
    std::vector<DrmConnector> connectors_;
    DrmCrtcState saved_;
    std::vector<uint32_t> formats = {DRM_FORMAT_XRGB8888};
    int fail_buffer = -1; /* the buffer (0 or 1) whose creation fails */
    int set_crtc_rc = 0;
    int flip_rc = 0;
    int wait_rc = 0;

    int become_master() override
    {
        log_.calls.push_back("master");
        return master_rc;
    }
    std::vector<DrmConnector> connectors() override { return connectors_; }
    std::optional<DrmCrtcState> crtc_state(uint32_t crtc) override
    {
        // Whichever CRTC is asked about gets the same saved picture under its own id.
        DrmCrtcState s = saved_;
        s.crtc_id = crtc;
        return s;
    }
    std::vector<uint32_t> primary_formats(uint32_t) override { return formats; }
    int create_buffer(uint32_t w, uint32_t h, uint32_t bpp, uint32_t fourcc, DrmBuffer & out) override
    {
        // Counts attempts, failed ones included, so fail_buffer = 1 refuses the second call. The
        // ids follow from it: the first buffer is framebuffer 200, the second 201.
        const int n = made_++;
        log_.calls.push_back("create " + std::to_string(w) + "x" + std::to_string(h) + " " + fourcc_name(fourcc));
        // Leaves before out is filled or the live count raised, so a refused buffer needs no
        // destroying.
        if(n == fail_buffer) return ENOMEM;
        out.handle = 100 + n;
        out.fb_id = 200 + n;
        // For 8 pixels of 32 bits this is 32 + 8 = 40 bytes. Code that took the row length from
        // the width alone would draw a slanted picture.
        out.pitch = w * bpp / 8 + 8; /* padded rows, as devices often have */
        out.size = uint64_t{out.pitch} * h;
        std::vector<uint8_t> & mem = log_.memory[out.fb_id];
        mem.assign(out.size, 0xee); /* not cleared: the display must clear it */
        out.map = mem.data();
        ++log_.live_buffers;
        return 0;
    }
    void destroy_buffer(DrmBuffer & b) override
    {
        // An fb_id of 0 marks a buffer that was not made or is already freed. Destroying it is
        // neither logged nor counted, so live_buffers falls once for each buffer made.
        if(b.fb_id != 0) log_.calls.push_back("destroy " + std::to_string(b.fb_id)), --log_.live_buffers;
        b = DrmBuffer{};
    }
    int set_crtc(uint32_t crtc, uint32_t fb, uint32_t connector, const drmModeModeInfo & m) override
    {
        log_.calls.push_back("set_crtc " + std::to_string(crtc) + " fb " + std::to_string(fb) + " connector " +
                             std::to_string(connector) + " " + m.name);
        // A refused mode leaves shown_fb alone, which lets the refusal test expect 0.
        if(set_crtc_rc == 0) log_.shown_fb = fb;
        return set_crtc_rc;
    }
    int queue_flip(uint32_t, uint32_t fb) override
    {
        log_.calls.push_back("flip " + std::to_string(fb));
        // Queuing only remembers the framebuffer; wait_flip puts it on screen, as a real flip
        // completes some time after the request.
        if(flip_rc == 0) pending_ = fb;
        return flip_rc;
    }
    int wait_flip(int) override
    {
        if(wait_rc == 0 && pending_ != 0) log_.shown_fb = pending_;
        // Dropped after a failed wait as well, so a later wait cannot show a frame whose
        // completion was reported as missing.
        pending_ = 0;
        return wait_rc;
    }
    void restore(const DrmCrtcState & saved, const uint32_t & connector) noexcept override
    {
        // With a pipe set, this runs inside a signal handler, where building strings or growing
        // vectors could deadlock in the allocator. It does one write and returns before touching
        // the log.
        if(log_.restore_pipe >= 0) {
            const char byte = 'r';
            (void)!::write(log_.restore_pipe, &byte, 1);
            return;
        }
        log_.calls.push_back("restore fb " + std::to_string(saved.fb_id) + " connector " + std::to_string(connector));
        log_.restored_fbs.push_back(saved.fb_id);
    }

private:
    DeviceLog & log_;
    int made_ = 0;
    uint32_t pending_ = 0;
};

struct Opened {
    std::unique_ptr<DisplayBackend> display;
    std::string err;
};

// The captured text covers the opening alone. Messages printed later, such as those of a failed
// flip, need a capture of their own in the test.
Opened open_fake(std::unique_ptr<FakeNode> node, std::optional<DisplaySize> wanted = std::nullopt)
{
    forget_reports();
    testing::internal::CaptureStderr();
    auto d = open_drm_display(std::move(node), "/dev/dri/card7", wanted);
    return {std::move(d), testing::internal::GetCapturedStderr()};
}

/* One frame as the drivers' flush delivers it: areas copied into the view, then shown. */
void draw_frame(DisplayBackend & d, const std::vector<std::pair<Area, uint32_t>> & fills)
{
    for(const auto & [a, colour] : fills) {
        // Corners are inclusive, hence the + 1: an area from (1, 1) to (2, 2) has 2 x 2 = 4
        // pixels.
        const std::vector<uint32_t> px(static_cast<size_t>(a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1), colour);
        // The view is fetched anew for each area because the buffer behind it changes from frame
        // to frame.
        blit_area(d.view(), a.x1, a.y1, a.x2, a.y2, px.data());
        d.area_copied(a);
    }
    // Ends the frame: the areas noted since the last call go to the screen together.
    d.area_written();
}

// The default pitch is the 40 bytes create_buffer gives an 8-pixel row of 32 bits; another width
// or depth needs its own. An fb not in the log throws from at().
uint32_t pixel(const DeviceLog & log, uint32_t fb, uint32_t x, uint32_t y, uint32_t pitch = 8 * 4 + 8)
{
    uint32_t v = 0;
    std::memcpy(&v, log.memory.at(fb).data() + y * pitch + x * 4, 4);
    return v;
}

/* The 8 x 4 picture the screen should show, as one row-major list. */
std::vector<uint32_t> shown_picture(const DeviceLog & log)
{
    // The top byte is masked off because XRGB8888 does not show it, so differences there do not
    // count.
    std::vector<uint32_t> out;
    for(uint32_t y = 0; y < 4; ++y)
        for(uint32_t x = 0; x < 8; ++x) out.push_back(pixel(log, log.shown_fb, x, y) & 0xffffffu);
    return out;
}

// The test's own model of the screen, painted alongside the display and compared with it. It does
// not clip, so the area must lie within 8 x 4.
void paint(std::vector<uint32_t> & picture, const Area & a, uint32_t colour)
{
    for(int32_t y = a.y1; y <= a.y2; ++y)
        for(int32_t x = a.x1; x <= a.x2; ++x) picture[y * 8 + x] = colour & 0xffffffu;
}

} // namespace

TEST(DrmChoice, ModeIsThePreferredOneOrTheWantedSizeWhenOffered)
{
    // Two modes are marked preferred and the first is unusable, so the choice has to go on to
    // index 4 and not give up at the first mark.
    const std::vector<drmModeModeInfo> modes = {mode(5120, 2880, 60, true), mode(1920, 1080, 60), mode(1280, 720, 50),
                                                mode(1280, 720, 60), mode(800, 480, 60, true)};
    const struct {
        std::optional<DisplaySize> wanted;
        size_t index;
        bool wanted_offered;
    } cases[] = {
        /* Too wide for the library's coordinates: the next preferred mode. */
        {std::nullopt, 4, true},
        {DisplaySize{1920, 1080}, 1, true},
        /* Of two modes of the size, the faster. */
        {DisplaySize{1280, 720}, 3, true},
        {DisplaySize{1024, 600}, 4, false},
        {DisplaySize{5120, 2880}, 4, false},
    };
    for(const auto & c : cases) {
        const auto got = choose_drm_mode(modes, c.wanted);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->index, c.index) << (c.wanted ? c.wanted->width : 0);
        // Also true when no size was asked for; false means the caller got a mode other than the
        // one it wanted.
        EXPECT_EQ(got->wanted_offered, c.wanted_offered) << (c.wanted ? c.wanted->width : 0);
    }
    /* No mode marked preferred: the first usable one. */
    EXPECT_EQ(choose_drm_mode({mode(8000, 100), mode(640, 480), mode(800, 600)}, std::nullopt)->index, 1u);
    // With no usable mode there is no fallback, and naming a size does not change that.
    EXPECT_FALSE(choose_drm_mode({mode(8000, 100)}, std::nullopt).has_value());
    EXPECT_FALSE(choose_drm_mode({}, DisplaySize{640, 480}).has_value());
}

TEST(DrmChoice, FormatPrefersXrgb8888ThenOther32BitThen16Bit)
{
    // The order of the offered list must not matter: in the first case XRGB8888 comes last and is
    // still chosen.
    const struct {
        std::vector<uint32_t> offered;
        std::optional<uint32_t> chosen;
    } cases[] = {
        {{DRM_FORMAT_RGB565, DRM_FORMAT_ARGB8888, DRM_FORMAT_XRGB8888}, DRM_FORMAT_XRGB8888},
        {{DRM_FORMAT_RGB565, DRM_FORMAT_XBGR8888}, DRM_FORMAT_XBGR8888},
        {{DRM_FORMAT_NV12, DRM_FORMAT_BGR565}, DRM_FORMAT_BGR565},
        /* A device that lists nothing scans out the format every KMS driver has. */
        {{}, DRM_FORMAT_XRGB8888},
        {{DRM_FORMAT_NV12, DRM_FORMAT_YUYV, DRM_FORMAT_C8}, std::nullopt},
    };
    for(const auto & c : cases) {
        const auto got = choose_drm_format(c.offered);
        ASSERT_EQ(got.has_value(), c.chosen.has_value());
        if(got) {
            // Compared by name so that a failure prints letters like XR24 and not a bare number.
            EXPECT_EQ(fourcc_name(got->fourcc), fourcc_name(*c.chosen));
        }
    }
}

TEST(DrmChoice, ConnectorIsTheFirstConnectedOneWithAModeAndItsCrtcTheOneDrivingIt)
{
    // Each of the first three lacks one thing: a connection, a mode, or a mode of usable size.
    // Only the last qualifies.
    DrmConnector off{1, "HDMI-A-1", false, 0, {mode(640, 480)}, 0, {5}};
    DrmConnector empty{2, "DP-1", true, 0, {}, 0, {5}};
    DrmConnector huge{3, "DP-2", true, 0, {mode(8192, 4320)}, 0, {5}};
    DrmConnector good{4, "eDP-1", true, 0, {mode(640, 480)}, 0, {6, 7}};
    const std::vector<DrmConnector> all = {off, empty, huge, good};
    // The result points into the list passed in, so that list must outlive it; comparing addresses
    // also shows that no copy was made.
    ASSERT_EQ(choose_drm_connector(all), &all[3]);
    EXPECT_EQ(choose_drm_connector({off, empty, huge}), nullptr);
    // No CRTC drives the connector yet, so the first possible one is taken. Once 7 drives it, 7
    // wins although 6 comes first in the list.
    EXPECT_EQ(choose_drm_crtc(good), 6u);
    good.current_crtc = 7;
    EXPECT_EQ(choose_drm_crtc(good), 7u);
    good.current_crtc = 0;
    good.possible_crtcs.clear();
    // Zero means that no CRTC can be used.
    EXPECT_EQ(choose_drm_crtc(good), 0u);
}

TEST(DrmDisplay, ShowsEachFrameByAFlipAndNeverDrawsIntoTheBufferOnScreen)
{
    DeviceLog log;
    auto o = open_fake(std::make_unique<FakeNode>(log));
    ASSERT_TRUE(o.display) << o.err;
    EXPECT_EQ(o.err, "");
    /* The connected connector's preferred mode, on the CRTC its encoder can drive, showing black. */
    EXPECT_EQ(log.calls, (std::vector<std::string>{"master", "create 8x4 XR24", "create 8x4 XR24",
                                                   "set_crtc 40 fb 200 connector 31 8x4"}));
    DisplayBackend & d = *o.display;
    EXPECT_EQ(d.view().width, 8u);
    EXPECT_EQ(d.view().height, 4u);
    EXPECT_EQ(d.view().line_length, 40u);
    EXPECT_EQ(d.dpi(), 1u) << "8 pixels across 254 mm";
    std::vector<uint32_t> picture(32, 0);
    // The buffers came filled with 0xee, so black here proves that opening cleared them.
    EXPECT_EQ(shown_picture(log), picture);

    /* A whole screen, then small changes: each flip shows the whole picture so far, and the
     * buffer on screen is left alone while the next frame is drawn. */
    const std::vector<std::vector<std::pair<Area, uint32_t>>> frames = {
        {{{0, 0, 7, 3}, 0xffff0000u}},
        {{{1, 1, 2, 2}, 0xff00ff00u}},
        {{{6, 0, 7, 0}, 0xff0000ffu}, {{0, 3, 0, 3}, 0xff123456u}},
        {{{2, 2, 5, 3}, 0xff654321u}},
    };
    for(size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const uint32_t on_screen = log.shown_fb;
        // A copy of the whole buffer, row padding included, so that even a stray write outside the
        // picture is noticed.
        const std::vector<uint8_t> before = log.memory.at(on_screen);
        ASSERT_NE(d.view().base, log.memory.at(on_screen).data()) << "drawing into the buffer on screen";
        for(const auto & [a, colour] : frames[i]) {
            paint(picture, a, colour);
            const std::vector<uint32_t> px(static_cast<size_t>(a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1), colour);
            blit_area(d.view(), a.x1, a.y1, a.x2, a.y2, px.data());
            d.area_copied(a);
        }
        // Checked before area_written(), because after it the two buffers have changed places.
        EXPECT_EQ(log.memory.at(on_screen), before) << "the buffer on screen changed";
        d.area_written();
        EXPECT_NE(log.shown_fb, on_screen);
        // Needs areas carried from one buffer to the other: frame 0 paints 201 red, and frame 1
        // draws four green pixels in 200, which has missed the red. Without the carrying over, the
        // rest of the screen would turn black.
        EXPECT_EQ(shown_picture(log), picture);
    }
    /* A refresh that drew nothing shows nothing new. */
    const size_t calls = log.calls.size();
    d.area_written();
    EXPECT_EQ(log.calls.size(), calls);
}

TEST(DrmDisplay, AreasPastTheEdgeAndManyAreasStillGiveTheWholePicture)
{
    DeviceLog log;
    auto o = open_fake(std::make_unique<FakeNode>(log));
    ASSERT_TRUE(o.display) << o.err;
    std::vector<uint32_t> picture(32, 0);
    std::vector<std::pair<Area, uint32_t>> many;
    // One single-pixel area for each position, each in its own grey: i = 13 lands at (5, 1) as
    // 0x0d0d0d. A pixel lost or misplaced therefore shows.
    for(int32_t i = 0; i < 32; ++i) many.push_back({{i % 8, i / 8, i % 8, i / 8}, 0xff000000u + i * 0x010101u});
    for(const auto & [a, c] : many) paint(picture, a, c);
    draw_frame(*o.display, many);
    EXPECT_EQ(shown_picture(log), picture);
    /* Drawn into the back buffer, which now holds the previous frame; partly off the screen. */
    o.display->area_copied({-3, -3, 1, 0});
    // Only the corner pixel (7, 3) is on the screen. Copying the area unclipped to the other
    // buffer would run past the end of its memory.
    o.display->area_copied({7, 3, 20, 20});
    // Writes the colour the pixel already has, so the picture model needs no change.
    blit_area(o.display->view(), 0, 0, 0, 0, &many[0].second);
    draw_frame(*o.display, {{{5, 1, 5, 1}, 0xffabcdefu}});
    paint(picture, {5, 1, 5, 1}, 0xffabcdefu);
    // This frame goes to the other buffer, so the comparison after it also covers the areas
    // carried over from the frame before, the clipped ones among them.
    draw_frame(*o.display, {{{0, 2, 0, 2}, 0xff0f0f0fu}});
    paint(picture, {0, 2, 0, 2}, 0xff0f0f0fu);
    EXPECT_EQ(shown_picture(log), picture);
}

TEST(DrmDisplay, DrawsInTheFormatTheDeviceOffers)
{
    const struct {
        std::vector<uint32_t> offered;
        const char * created;
        std::vector<uint8_t> red; /* the bytes of #FF0000 in memory */
    } cases[] = {
        {{DRM_FORMAT_RGB565, DRM_FORMAT_XRGB8888}, "XR24", {0x00, 0x00, 0xff, 0xff}},
        {{DRM_FORMAT_XBGR8888}, "XB24", {0xff, 0x00, 0x00, 0x00}},
        {{DRM_FORMAT_NV12, DRM_FORMAT_RGB565}, "RG16", {0x00, 0xf8}},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.created);
        DeviceLog log;
        auto node = std::make_unique<FakeNode>(log);
        // Set before the node is handed over, since the format is chosen while the display opens.
        node->formats = c.offered;
        auto o = open_fake(std::move(node));
        ASSERT_TRUE(o.display) << o.err;
        // Entry 0 is "master", so entry 1 is the first buffer made.
        EXPECT_EQ(log.calls[1], std::string("create 8x4 ") + c.created);
        const uint32_t red = 0xffff0000u;
        blit_area(o.display->view(), 0, 0, 0, 0, &red);
        // Compares as many bytes as one pixel takes. In RG16 red is 0xf800, stored low byte first
        // as 00 f8; in XB24 red is the first byte.
        EXPECT_EQ(std::vector<uint8_t>(o.display->view().base, o.display->view().base + c.red.size()), c.red);
    }
}

TEST(DrmDisplay, SizeAskedForIsUsedOnlyWhenTheConnectorOffersIt)
{
    {
        DeviceLog log;
        // Two modes have this size and neither is preferred, so the request alone decides. Being
        // met, it prints nothing.
        auto o = open_fake(std::make_unique<FakeNode>(log), DisplaySize{6, 2});
        ASSERT_TRUE(o.display) << o.err;
        EXPECT_EQ(o.display->view().width, 6u);
        EXPECT_EQ(o.err, "");
    }
    DeviceLog log;
    auto o = open_fake(std::make_unique<FakeNode>(log), DisplaySize{640, 480});
    ASSERT_TRUE(o.display) << o.err;
    EXPECT_EQ(o.display->view().width, 8u);
    // The whole text is compared, so the fallback must be reported exactly once and name both the
    // size refused and the one shown.
    EXPECT_EQ(o.err, "fbdev: /dev/dri/card7: Virtual-1 offers no 640x480 mode; showing 8x4\n");
}

TEST(DrmDisplay, ExitPutsThePreviousPictureBackAndThenFreesTheBuffers)
{
    for(const bool was_off : {false, true}) {
        SCOPED_TRACE(was_off ? "CRTC was off" : "CRTC showed a picture");
        DeviceLog log;
        auto node = std::make_unique<FakeNode>(log);
        // A CRTC that was off has no framebuffer. The restore is still expected, with fb 0, so
        // that it is left as it was found.
        if(was_off) node->saved_ = DrmCrtcState{};
        auto o = open_fake(std::move(node));
        ASSERT_TRUE(o.display) << o.err;
        draw_frame(*o.display, {{{0, 0, 7, 3}, 0xffffffffu}});
        // Drops the calls of opening and drawing, so the list below holds those of closing alone.
        log.calls.clear();
        o.display.reset();
        const std::string restore = was_off ? "restore fb 0 connector 31" : "restore fb 77 connector 31";
        // The restore has to come first: the kernel turns a CRTC off when the framebuffer it is
        // showing is removed, so freeing first would blank the screen.
        EXPECT_EQ(log.calls, (std::vector<std::string>{restore, "destroy 200", "destroy 201"}));
    }
}

TEST(DrmDisplay, RefusalsLeaveTheDeviceAsItWas)
{
    const struct {
        const char * what;
        // A plain function pointer, which the lambdas convert to because they capture nothing.
        void (*setup)(FakeNode &);
        const char * says;
    } cases[] = {
        {"master held elsewhere", [](FakeNode & n) { n.master_rc = EBUSY; },
         "another program holds the display (DRM master refused: Device or resource busy)"},
        {"nothing connected", [](FakeNode & n) { n.connectors_[1].connected = false; },
         "no connected connector with a usable mode"},
        {"no CRTC", [](FakeNode & n) { n.connectors_[1].possible_crtcs.clear(); }, "no CRTC can drive Virtual-1"},
        {"only YUV", [](FakeNode & n) { n.formats = {DRM_FORMAT_NV12}; },
         "scans out none of the 32- or 16-bit formats drawn here (it offers NV12)"},
        {"first buffer", [](FakeNode & n) { n.fail_buffer = 0; }, "creating a 8x4 XR24 buffer failed"},
        {"second buffer", [](FakeNode & n) { n.fail_buffer = 1; }, "creating a 8x4 XR24 buffer failed"},
        {"mode refused", [](FakeNode & n) { n.set_crtc_rc = EINVAL; }, "setting the mode 8x4 failed: Invalid argument"},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.what);
        DeviceLog log;
        auto node = std::make_unique<FakeNode>(log);
        c.setup(*node);
        auto o = open_fake(std::move(node));
        EXPECT_EQ(o.display, nullptr);
        EXPECT_NE(o.err.find("fbdev: /dev/dri/card7: "), std::string::npos) << o.err;
        // Looked for separately from the device prefix, since some messages carry further text
        // around the reason.
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        /* Every buffer made is freed, and nothing is restored that was never changed. */
        EXPECT_EQ(log.live_buffers, 0);
        EXPECT_TRUE(log.restored_fbs.empty());
        EXPECT_EQ(log.shown_fb, 0u);
    }
}

TEST(DrmDisplay, AFailedFlipKeepsItsAreasForTheNextOne)
{
    DeviceLog log;
    auto node = std::make_unique<FakeNode>(log);
    // Ownership moves to the display on the next line, so this reference is good only while the
    // display lives. It lets the test change the answers after opening.
    FakeNode & fake = *node;
    auto o = open_fake(std::move(node));
    ASSERT_TRUE(o.display) << o.err;
    std::vector<uint32_t> picture(32, 0);
    draw_frame(*o.display, {{{0, 0, 7, 3}, 0xff202020u}});
    paint(picture, {0, 0, 7, 3}, 0xff202020u);

    /* Master lost for a while (another program took the display): the frame is not shown. */
    fake.flip_rc = EACCES;
    testing::internal::CaptureStderr();
    // Drawn into buffer 200 while 201 stays on screen. The flip is refused, so this pixel must be
    // remembered.
    draw_frame(*o.display, {{{1, 1, 1, 1}, 0xff0000ffu}});
    paint(picture, {1, 1, 1, 1}, 0xff0000ffu);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("page flip failed: Permission denied"), std::string::npos) << err;
    fake.flip_rc = 0;
    // Shows the retry: the new pixels and the blue one from the refused frame have to appear
    // together.
    draw_frame(*o.display, {{{3, 3, 4, 3}, 0xff00ff00u}});
    paint(picture, {3, 3, 4, 3}, 0xff00ff00u);
    EXPECT_EQ(shown_picture(log), picture);
    // Goes to buffer 201, last drawn before the refusal, so it needs the areas of both frames made
    // since.
    draw_frame(*o.display, {{{6, 0, 6, 0}, 0xff010101u}});
    paint(picture, {6, 0, 6, 0}, 0xff010101u);
    EXPECT_EQ(shown_picture(log), picture) << "the second buffer lacks an area of the unshown frame";

    /* A flip whose event never comes is reported and does not stop the program. */
    fake.wait_rc = ETIMEDOUT;
    testing::internal::CaptureStderr();
    // Here the flip is accepted and only its completion fails, a separate path with its own
    // message.
    draw_frame(*o.display, {{{0, 0, 0, 0}, 0xff0a0a0au}});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("page flip did not complete: Connection timed out"),
              std::string::npos);
}

TEST(DrmDisplay, AnEndingSignalPutsThePreviousPictureBack)
{
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The signal has to end a process, so a child takes it. The child's log is its own copy of
    // memory, which is why the restore reports through the pipe.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if(child == 0) {
        ::close(pipe_fds[0]);
        DeviceLog log;
        log.restore_pipe = pipe_fds[1];
        auto d = open_drm_display(std::make_unique<FakeNode>(log), "/dev/dri/card7", std::nullopt);
        // Code 3 means the display did not open, and 4 that the signal was survived. _exit skips
        // destructors and the test framework's own ending, neither of which belongs in the child.
        if(!d) ::_exit(3);
        ::raise(SIGTERM);
        ::_exit(4);
    }
    ::close(pipe_fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Room for more than one byte, so a second restore would show as n = 2.
    char got[4] = {};
    // Cannot hang: the child has ended and the parent has closed its own write end, so with no
    // byte waiting the read returns 0.
    const ssize_t n = ::read(pipe_fds[0], got, sizeof got);
    ::close(pipe_fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM) << "the signal still ends the process";
    EXPECT_EQ(n, 1) << "restored " << n << " times";
}

TEST(DrmDevice, FramebufferNamingADrmNodeOpensItAsOne)
{
    TempDir dir;
    const std::string path = dir.file("card");
    /* A DRM minor no machine has: the open fails, and says it was a DRM device. */
    if(::mknod(path.c_str(), S_IFCHR | 0600, makedev(226, 255)) != 0) GTEST_SKIP() << "no device nodes here";
    // Major number 226 is the one Linux gives to DRM, so the node counts as a DRM device although
    // no driver answers behind it.
    EXPECT_TRUE(is_drm_node(path));
    EXPECT_FALSE(is_drm_node(dir.file("missing")));
    forget_reports();
    ScopedEnv fb("FRAMEBUFFER", path.c_str());
    ScopedEnv size("FRAMEBUFFER_SIZE", "320x200");
    testing::internal::CaptureStderr();
    // A display comes back even though the device failed to open, so the checks below may use it
    // without a null test.
    auto d = open_display_from_env();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fbdev: " + path + ": DRM device: open failed"), std::string::npos) << err;
    /* The program runs on at the size asked for, showing nothing. */
    EXPECT_EQ(d->view().base, nullptr);
    EXPECT_EQ(d->view().width, 320u);
}

TEST(DrmDevice, CardsAreTriedInTheKernelsOrder)
{
    TempDir dir;
    for(const char * name : {"card10", "card2", "renderD128", "card", "cardX", "card0", "by-path"})
        std::ofstream(dir.file(name)) << "";
    // The order is by number: sorted as text, card10 would come before card2. Names without a
    // number after "card", and render nodes, are left out.
    EXPECT_EQ(drm_cards_in(dir.path()),
              (std::vector<std::string>{dir.file("card0"), dir.file("card2"), dir.file("card10")}));
    // A directory that does not exist gives an empty list and not an exception, as on a machine
    // without DRM.
    EXPECT_TRUE(drm_cards_in(dir.file("missing")).empty());
}
