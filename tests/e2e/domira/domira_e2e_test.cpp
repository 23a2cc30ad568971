/* The showcase binary on a headless 1920 x 1080 display, driven by touch. */
#include "domira_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using domira_e2e::Box;
using domira_e2e::Picture;
using domira_e2e::Showcase;
using e2e::Frame;
using e2e::Rgb;

constexpr Rgb kCard = e2e::hex(0x8F92F6);
constexpr Rgb kWeatherCard = e2e::hex(0xE9ECEF);
constexpr Rgb kTile = e2e::hex(0x868E96);
constexpr Rgb kPanel = e2e::hex(0x686868);
constexpr Rgb kMenuBlue = e2e::hex(0x2F419A);
constexpr Rgb kRed = e2e::hex(0xF44336); /* the palette's main red of the chart line */
constexpr Rgb kWhite = e2e::hex(0xFFFFFF);

/* What the menu shows of a page at 1920 x 1080: the display inside the menu's 2-pixel frame,
 * less the narrow sidebar. */
constexpr int kPageW = 1920 - 57 - 4, kPageH = 1080 - 4;

/* The page container's corner on the screen, found from its header bar. */
struct Page {
    int x = 0, y = 0;
    int X(int dx) const { return x + dx; }
    int Y(int dy) const { return y + dy; }
};

::testing::AssertionResult page_of(const Showcase & s, Page & p)
{
    return s.find_page(p.x, p.y);
}

Picture photo(int n)
{
    Picture p;
    EXPECT_TRUE(domira_e2e::load_jpeg(domira_e2e::source_images() / ("photo_" + std::to_string(n) + ".jpg"), p));
    return p;
}

/* Gallery photo area, relative to the page. */
constexpr int kPhotoX = 564, kPhotoY = 344, kPhotoW = 959, kPhotoH = 539;

bool shows_photo(const Frame & f, const Page & p, const Picture & pic)
{
    return domira_e2e::mean_difference(f, p.X(kPhotoX), p.Y(kPhotoY), pic) < 4.0;
}

bool photo_area_blank(const Frame & f, const Page & p)
{
    return domira_e2e::uniform(f, p.X(kPhotoX), p.Y(kPhotoY), kPhotoW, kPhotoH, 3);
}

/* Centre of thumbnail button i (0 at the top), relative to the page. */
int thumb_x()
{
    return 338 + 104;
}
int thumb_y(int i)
{
    return 344 + 139 * i + 59;
}

void open_card(Showcase & s, const Page & p, int card)
{
    const int centres[3][2] = {{712 + 218, 180 + 60}, {1166 + 219, 180 + 60}, {712 + 40, 660 + 40}};
    s.program().tap(p.X(centres[card][0]), p.Y(centres[card][1]));
}

TEST(DomiraE2e, StartsOnTheDashboardWithTheNarrowSidebarAndHalfSizeLogo)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    ASSERT_TRUE(s.program().wait_for_pixel(uint32_t(p.X(712 + 20)), uint32_t(p.Y(180 + 20)), kCard, 2));
    const Frame f = s.still_frame();
    EXPECT_EQ(s.sidebar_width(), 57);
    EXPECT_EQ(p.x + kPageW, 1920 - 57 - 2) << "the page fills the main area up to the sidebar";
    /* Cards 1 and 2 side by side, the weather card below the first. */
    EXPECT_TRUE(e2e::near(f.at(p.X(1166 + 420), p.Y(180 + 440)), kCard, 2));
    EXPECT_TRUE(e2e::near(f.at(p.X(712 + 530), p.Y(660 + 300)), kWeatherCard, 2));
    EXPECT_FALSE(e2e::near(f.at(p.X(712 + 445), p.Y(400)), kCard, 10)) << "gap between the cards";
    /* The 474 x 60 logo at half size in the middle of the header bar.
     * Searched away from the bar's rounded corners, where the menu's blue shows. */
    const Box logo = domira_e2e::extent_of(f, p.X(200), p.Y(4), 1400, 71, kMenuBlue, 40);
    EXPECT_NEAR(logo.w, 237, 3) << domira_e2e::describe(logo);
    EXPECT_NEAR(logo.h, 30, 3) << domira_e2e::describe(logo);
    EXPECT_NEAR(logo.x + logo.w / 2, p.X(kPageW / 2), 3) << domira_e2e::describe(logo);
    EXPECT_EQ(s.program().stdout_text(), "");
}

/* The sidebar at the right edge: its back arrow at the top, then one entry per page. */
constexpr int kBackArrowDx = 21, kBackArrowY = 25;
constexpr int kEntryX = 1891;
constexpr int kEntryY[4] = {75, 134, 193, 252}; /* Dashboard, Image Gallery, Home Automation, Weather History */

TEST(DomiraE2e, BackArrowWidensAndNarrowsTheSidebar)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    ASSERT_EQ(s.sidebar_width(), 57);
    for(int click = 1; click <= 3; click++) {
        s.program().tap(1920 - s.sidebar_width() + kBackArrowDx, kBackArrowY);
        const int expected = click % 2 ? 320 : 57;
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame &) { return s.sidebar_width() == expected; }))
            << "click " << click << ": " << s.sidebar_width();
    }
    /* Wide, the entries show their labels in the sidebar's text colour beside the icons. */
    const Frame f = s.still_frame();
    EXPECT_GT(f.count(1920 - 320 + 60, 50, 250, 240, e2e::hex(0xF9F8FF), 40), 200u);
    Page p;
    ASSERT_TRUE(page_of(s, p));
    EXPECT_TRUE(e2e::near(f.at(p.X(712 + 20), p.Y(180 + 20)), kCard, 2)) << "the page keeps its place";
}

/* What each page shows, to tell them apart. */
bool shows_page(const Frame & f, int page)
{
    Page p;
    if(!domira_e2e::find_page(f, p.x, p.y)) return false;
    switch(page) {
        case 0:
            return e2e::near(f.at(p.X(712 + 20), p.Y(180 + 20)), kCard, 2);
        case 1:
            return shows_photo(f, p, photo(0));
        case 2:
            return e2e::near(f.at(p.X(250 + 5), p.Y(165 + 60)), kTile, 2);
        default:
            return f.count(p.X(51), p.Y(295), 1761, 490, kRed, 40) > 1500;
    }
}

TEST(DomiraE2e, EachCardOpensThePageOfItsSidebarEntry)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    ASSERT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_page(f, 0); }));
    for(int card = 0; card < 3; card++) {
        SCOPED_TRACE("card " + std::to_string(card + 1));
        open_card(s, p, card);
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_page(f, card + 1); }));
        EXPECT_EQ(s.sidebar_width(), 57);
        s.program().tap(kEntryX, kEntryY[0]);
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_page(f, 0); }));
        /* The entry itself shows the same page. */
        s.program().tap(kEntryX, kEntryY[card + 1]);
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_page(f, card + 1); }));
        s.program().tap(kEntryX, kEntryY[0]);
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_page(f, 0); }));
    }
}

constexpr Rgb kButtonBlue = e2e::hex(0x2196F3);

/* No button colour shows inside any of the four thumbnail buttons, their design rectangles scaled
 * by `sx`, `sy`, and none is bare: each picture covers its button edge to edge. */
::testing::AssertionResult thumbnails_filled(const Frame & f, const Page & p, double sx, double sy)
{
    for(int i = 0; i < 4; i++) {
        const int x = p.X(int(338 * sx)), y = p.Y(int((344 + 139 * i) * sy));
        const int w = int(209 * sx), h = int(119 * sy);
        const size_t blue = f.count(uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h), kButtonBlue, 40);
        if(blue != 0)
            return ::testing::AssertionFailure() << "thumbnail " << i << ": " << blue << " pixels of the button's blue";
        if(domira_e2e::uniform(f, x, y, w, h, 8))
            return ::testing::AssertionFailure() << "thumbnail " << i << " is bare";
    }
    return ::testing::AssertionSuccess();
}

/* Thumbnails: each photo covers its button, landscape and portrait alike, cut at its edges. */
TEST(DomiraE2e, GalleryShowsTheFirstPhotoAndFourFilledThumbnails)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    open_card(s, p, 0);
    const Picture first = photo(0);
    ASSERT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_photo(f, p, first); }))
        << "difference " << domira_e2e::mean_difference(s.frame(), p.X(kPhotoX), p.Y(kPhotoY), first);
    EXPECT_EQ(s.sidebar_width(), 57) << "a card changes the page, not the sidebar";
    EXPECT_TRUE(thumbnails_filled(s.still_frame(), p, 1.0, 1.0));
}

TEST(DomiraE2e, ThumbnailFadesThePhotoOutAndTheNewJpegIn)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    open_card(s, p, 0);
    ASSERT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_photo(f, p, photo(0)); }));
    for(int n : {2, 1, 3, 0}) {
        SCOPED_TRACE("thumbnail " + std::to_string(n));
        const Picture next = photo(n);
        s.program().tap(p.X(thumb_x()), p.Y(thumb_y(n)));
        /* Gone at once, for a second; then the new photo fades in over the next second. */
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return photo_area_blank(f, p); }));
        bool seen_between = false;
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) {
            const double d = domira_e2e::mean_difference(f, p.X(kPhotoX), p.Y(kPhotoY), next);
            if(!photo_area_blank(f, p) && d >= 4.0) seen_between = true;
            return d < 4.0;
        }));
        EXPECT_TRUE(seen_between) << "the photo fades in rather than appearing at once";
    }
}

TEST(DomiraE2e, MissingPhotoLeavesTheRestOfTheGalleryWorking)
{
    e2e::TempDir dir;
    const fs::path images = fs::path(dir.path()) / "images";
    fs::copy(domira_e2e::source_images(), images);
    fs::remove(images / "photo_1.jpg");
    fs::remove(images / "photo_2.png");
    Showcase s(images);
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    open_card(s, p, 0);
    ASSERT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_photo(f, p, photo(0)); }));
    /* Thumbnail 2 has no picture: its button shows bare. */
    const Frame f = s.still_frame();
    EXPECT_TRUE(domira_e2e::uniform(f, p.X(338 + 20), p.Y(thumb_y(2) - 40), 160, 80, 2));
    EXPECT_FALSE(domira_e2e::uniform(f, p.X(338 + 20), p.Y(thumb_y(3) - 40), 160, 80, 2));
    /* Its button still works: it shows photo_2.jpg. */
    s.program().tap(p.X(thumb_x()), p.Y(thumb_y(2)));
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & fr) { return shows_photo(fr, p, photo(2)); }));
    /* The second thumbnail's photo is missing: the area stays empty, and the next thumbnail still works. */
    s.program().tap(p.X(thumb_x()), p.Y(thumb_y(1)));
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & fr) { return photo_area_blank(fr, p); }));
    EXPECT_TRUE(s.program().wait_for_stderr("photo_1.jpg"));
    s.program().tap(p.X(thumb_x()), p.Y(thumb_y(3)));
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & fr) { return shows_photo(fr, p, photo(3)); }));
    EXPECT_TRUE(s.program().running());
}

/* Home automation page, relative to the page: tiles and the air-conditioner panel. */
constexpr int kPanelX = 1092, kPanelY = 165;
struct TilePos {
    int x, y;
};
constexpr TilePos kTiles[7] = {{0, 0}, {250, 165}, {250, 456}, {531, 165}, {531, 456}, {811, 165}, {811, 456}};
constexpr Rgb kIconYellow = e2e::hex(0xFFD23F);

size_t yellow_in_icon(const Frame & f, const Page & p, int tile)
{
    return f.count(p.X(kTiles[tile].x + 131 - 18), p.Y(kTiles[tile].y + 137 - 18), 36, 36, kIconYellow, 30);
}

void tap_tile_switch(Showcase & s, const Page & p, int tile)
{
    s.program().tap(p.X(kTiles[tile].x + 131), p.Y(kTiles[tile].y + 230));
}

::testing::AssertionResult open_home(Showcase & s, Page & p)
{
    if(auto r = page_of(s, p); !r) return r;
    open_card(s, p, 1);
    if(!s.program().wait_for_pixel(uint32_t(p.X(kTiles[1].x + 5)), uint32_t(p.Y(kTiles[1].y + 60)), kTile, 2))
        return ::testing::AssertionFailure() << "no home automation page";
    return ::testing::AssertionSuccess();
}

TEST(DomiraE2e, DeviceSwitchesSwapTheirIcons)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(open_home(s, p));
    for(int t = 3; t <= 6; t++) EXPECT_EQ(yellow_in_icon(s.frame(), p, t), 0u) << "tile " << t << " starts off";
    /* Light 1 three times: lit, dark, lit; Light 2 stays dark. */
    for(int tap = 1; tap <= 3; tap++) {
        tap_tile_switch(s, p, 3);
        const bool lit = tap % 2 == 1;
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return (yellow_in_icon(f, p, 3) > 40) == lit; }))
            << "tap " << tap;
        EXPECT_EQ(yellow_in_icon(s.frame(), p, 5), 0u);
    }
    for(int t : {4, 5, 6}) {
        tap_tile_switch(s, p, t);
        EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return yellow_in_icon(f, p, t) > 40; }))
            << "tile " << t;
    }
    EXPECT_GT(yellow_in_icon(s.frame(), p, 3), 40u) << "Light 1 stays on";
}

/* The set-point arc: centre and the radius of its ring, relative to the page. */
constexpr int kArcCx = kPanelX + 259, kArcCy = kPanelY + 414, kArcR = 222;
/* Sliders and their bubbles. */
constexpr int kSlider1X = kPanelX + 67, kSlider2X = kPanelX + 276, kSliderY = kPanelY + 760 + 14;
/* The bubbles stand above the sliders' middles. */
constexpr int kBubble1X = kPanelX + 67, kBubble2X = kPanelX + 276, kBubbleY = kPanelY + 712, kBubbleW = 129,
              kBubbleH = 38;

/* Presses the knob at the arc's left end and follows the ring to `degrees` past it, at a finger's pace. */
void drag_arc(Showcase & s, const Page & p, double degrees)
{
    s.program().press(p.X(kArcCx - kArcR), p.Y(kArcCy));
    for(int i = 1; i <= 20; i++) {
        std::this_thread::sleep_for(20ms);
        const double a = degrees * M_PI / 180.0 * i / 20;
        s.program().move(p.X(kArcCx) - int(std::lround(kArcR * std::cos(a))),
                         p.Y(kArcCy) - int(std::lround(kArcR * std::sin(a))));
    }
    s.program().release();
}

void drag_slider(Showcase & s, const Page & p, int slider_x, int dx)
{
    s.program().drag(p.X(slider_x + 2), p.Y(kSliderY), p.X(slider_x + dx), p.Y(kSliderY));
}

/* The texts that the arc and the sliders rewrite. */
struct Readings {
    std::vector<uint8_t> set_point, percent, number;
    bool operator==(const Readings &) const = default;
};

std::vector<uint8_t> crop(const Frame & f, int x, int y, int w, int h)
{
    std::vector<uint8_t> out;
    for(int yy = y; yy < y + h; yy++)
        for(int xx = x; xx < x + w; xx++) {
            const Rgb c = f.at(xx, yy);
            out.insert(out.end(), {c.r, c.g, c.b});
        }
    return out;
}

/* The home page's corner, found from its air-conditioner panel, whose grey occurs nowhere else:
 * the header bar may have scrolled away in part. */
Page page_in(const Frame & f)
{
    const Box panel = domira_e2e::extent_of(f, 0, 0, 1920, 1080, kPanel, 0);
    return {panel.x - kPanelX, panel.y - kPanelY};
}

Frame crop_frame(const Frame & f, int x, int y, int w, int h)
{
    std::vector<uint8_t> bgra;
    for(int yy = y; yy < y + h; yy++)
        for(int xx = x; xx < x + w; xx++) {
            const Rgb c = f.at(xx, yy);
            bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
        }
    return Frame(uint32_t(w), uint32_t(h), std::move(bgra));
}

Readings readings(const Frame & f)
{
    const Page p = page_in(f);
    return {crop(f, p.X(kArcCx - 60), p.Y(kArcCy - 20), 120, 40),
            crop(f, p.X(kBubble1X), p.Y(kBubbleY), kBubbleW, kBubbleH),
            crop(f, p.X(kBubble2X), p.Y(kBubbleY), kBubbleW, kBubbleH)};
}

size_t amber_on_arc(const Frame & f)
{
    const Page p = page_in(f);
    return f.count(p.X(kArcCx - 235), p.Y(kArcCy - 235), 470, 240, e2e::hex(0xFFC500), 20);
}

void tap_ac_switch(Showcase & s)
{
    const Page p = page_in(s.frame());
    s.program().tap(p.X(kPanelX + 347 + 26), p.Y(kPanelY + 44 + 15));
}

TEST(DomiraE2e, AirConditionerControlsMoveOnlyWhileItIsOn)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(open_home(s, p));
    const Readings off = readings(s.still_frame());
    /* Off: dragging changes nothing. The switch tapped afterwards shows when the drags have been
     * handled. */
    drag_arc(s, page_in(s.frame()), 84);
    drag_slider(s, page_in(s.frame()), kSlider1X, 58);
    drag_slider(s, page_in(s.frame()), kSlider2X, 58);
    tap_ac_switch(s);
    Frame switched_on;
    ASSERT_TRUE(s.program().wait_for_still_frame(
        [&](const Frame & f) {
            const Page q = page_in(f);
            return e2e::near(f.at(q.X(kArcCx - kArcR), q.Y(kArcCy)), kWhite, 8);
        },
        switched_on))
        << "the knob turns white when the unit is on";
    EXPECT_TRUE(readings(switched_on) == off);
    EXPECT_EQ(amber_on_arc(switched_on), 0u) << "the arc still rests at 15";

    /* On: each drag rewrites its reading, 22.0°, 45% and 45, which the reference shows. The panel
     * is looked at once the knobs and the switch have come to rest. */
    drag_arc(s, page_in(s.frame()), 84);
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return amber_on_arc(f) > 500; }));
    drag_slider(s, page_in(s.frame()), kSlider1X, 58);
    drag_slider(s, page_in(s.frame()), kSlider2X, 58);
    Frame on;
    EXPECT_TRUE(s.program().wait_for_still_frame(
        [&](const Frame & f) {
            const Readings r = readings(f);
            return r.set_point != off.set_point && r.percent != off.percent && r.number != off.number;
        },
        on));
    p = page_in(on);
    /* Gradients from the left end of each indicator; white knobs. */
    const Rgb indicator1 = on.at(p.X(kSlider1X + 8), p.Y(kSliderY));
    const Rgb indicator2 = on.at(p.X(kSlider2X + 8), p.Y(kSliderY));
    EXPECT_TRUE(e2e::near(indicator1, e2e::hex(0x575CAE), 16)) << e2e::to_string(indicator1);
    EXPECT_TRUE(e2e::near(indicator2, e2e::hex(0x068A42), 16)) << e2e::to_string(indicator2);
    EXPECT_GT(on.count(p.X(kSlider1X + 45), p.Y(kSliderY - 16), 30, 32, kWhite, 4), 100u) << "white knob";
    /* The panel alone, where the readings show. */
    std::string report;
    EXPECT_TRUE(e2e::matches_reference(crop_frame(on, p.X(kPanelX), p.Y(kPanelY), 519, 829),
                                       e2e::source_path("tests/e2e/domira/reference/home_unit_on_panel.png"), 24, 800,
                                       report))
        << report;
    const Readings set = readings(on);

    /* Off again: grey, the values and their texts kept. */
    tap_ac_switch(s);
    Frame grey;
    EXPECT_TRUE(s.program().wait_for_still_frame([&](const Frame & f) { return amber_on_arc(f) == 0; }, grey));
    p = page_in(grey);
    EXPECT_TRUE(readings(grey) == set);
    EXPECT_TRUE(e2e::near(grey.at(p.X(kSlider1X + 8), p.Y(kSliderY)), e2e::hex(0xA9A9A9), 8));
    EXPECT_GT(grey.count(p.X(kArcCx - 235), p.Y(kArcCy - 235), 470, 240, e2e::hex(0xA9A9A9), 4), 2000u);
}

/* A page is compared once its frame is whole: on a loaded machine a redraw may still be on its
 * way into the framebuffer when the condition the test waited for first shows. */
bool looks_as_reference_soon(const Showcase & s, const std::string & name, size_t max_differing, std::string & report)
{
    const std::string path = e2e::source_path("tests/e2e/domira/reference/" + name);
    return e2e::poll_until([&] { return e2e::matches_reference(s.frame(), path, 24, max_differing, report); },
                           std::chrono::seconds(10));
}

TEST(DomiraE2e, WeatherSliderZoomsTheChart)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    open_card(s, p, 2);
    /* The chart, 1761 x 490 in the middle of the page, with the red curve across it. */
    const int cx = (kPageW - 1761) / 2, cy = (kPageH - 490) / 2;
    ASSERT_TRUE(s.program().wait_for_frame(
        [&](const Frame & f) { return f.count(p.X(cx), p.Y(cy), 1761, 490, kRed, 40) > 1500; }));
    std::string report;
    EXPECT_TRUE(looks_as_reference_soon(s, "weather.png", 3000, report)) << report;
    const Frame flat = s.frame();
    const Box curve = domira_e2e::extent_of(flat, p.X(cx), p.Y(cy), 1761, 490, kRed, 40);
    EXPECT_GT(curve.w, 1700) << domira_e2e::describe(curve);
    const std::vector<uint8_t> unzoomed = crop(flat, p.X(cx), p.Y(cy), 1761, 490);

    /* The slider sits 60 pixels below the chart, centred on it: drag it to its right end. */
    const int sy = cy + 490 + 60 + 5;
    const int left = kPageW / 2 - 120, right = kPageW / 2 + 120;
    s.program().drag(p.X(left + 20), p.Y(sy), p.X(right + 200), p.Y(sy), 20);
    /* Ten-fold, the chart shows the middle of the curve enlarged, around the sharp swing at
     * sample 474. */
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) {
        return crop(f, p.X(cx), p.Y(cy), 1761, 490) != unzoomed && f.count(p.X(cx), p.Y(cy), 1761, 490, kRed, 40) > 500;
    })) << s.frame().count(p.X(cx), p.Y(cy), 1761, 490, kRed, 40);
    /* And back to the left end: unzoomed again, as at the start. */
    s.program().drag(p.X(right - 20), p.Y(sy), p.X(left - 200), p.Y(sy), 20);
    EXPECT_TRUE(s.program().wait_for_frame(
        [&](const Frame & f) { return domira_e2e::extent_of(f, p.X(cx), p.Y(cy), 1761, 490, kRed, 40).w > 1700; }));
}

/* One reference picture per page, at start (the dashboard) and after its card is touched. */
TEST(DomiraE2e, PagesLookAsTheirReferences)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    ASSERT_TRUE(s.program().wait_for_pixel(uint32_t(p.X(712 + 20)), uint32_t(p.Y(180 + 20)), kCard, 2));
    std::string report;
    EXPECT_TRUE(looks_as_reference_soon(s, "dashboard.png", 3000, report)) << report;
    open_card(s, p, 0);
    ASSERT_TRUE(s.program().wait_for_frame([&](const Frame & f) { return shows_photo(f, p, photo(0)); }));
    EXPECT_TRUE(looks_as_reference_soon(s, "gallery.png", 3000, report)) << report;
}

TEST(DomiraE2e, HomeAutomationLooksAsItsReference)
{
    Showcase s;
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(open_home(s, p));
    std::string report;
    EXPECT_TRUE(looks_as_reference_soon(s, "home.png", 3000, report)) << report;
}

/* The panel sizes a home panel comes in, and the design's own. */
struct PanelSize {
    int w, h;
};

class DomiraPanels : public ::testing::TestWithParam<PanelSize> {
protected:
    int gx(int x) const { return x * GetParam().w / 1920; }
    int gy(int y) const { return y * GetParam().h / 1080; }
};

bool same_picture(const Frame & a, const Frame & b)
{
    return crop(a, 0, 0, int(a.width()), int(a.height())) == crop(b, 0, 0, int(b.width()), int(b.height()));
}

/* Whether the page `page` shows, by what only it has. */
bool page_shown(const Frame & f, const Page & p, int page, int gx_card, int gy_card)
{
    switch(page) {
        case 0:
            return e2e::near(f.at(uint32_t(p.X(gx_card)), uint32_t(p.Y(gy_card))), kCard, 2);
        case 1:
            return f.count(uint32_t(p.X(0)), uint32_t(p.Y(0)), f.width() / 2, f.height(), kButtonBlue, 40) == 0 &&
                   !domira_e2e::uniform(f, p.X(gx_card), p.Y(gy_card), 20, 20, 2);
        case 2:
            return f.count(uint32_t(p.X(0)), uint32_t(p.Y(0)), f.width(), f.height(), kPanel, 0) > 1000;
        default:
            return f.count(uint32_t(p.X(0)), uint32_t(p.Y(0)), f.width(), f.height(), kRed, 40) > 300;
    }
}

/* Drags where there is no control, on every page and on the sidebar, move nothing, and no scroll
 * bar stands at a page's edge; the thumbnails are filled; the weather chart zoomed three- and
 * ten-fold still shows the curve. */
TEST_P(DomiraPanels, PagesHoldStillAndShowWhole)
{
    const PanelSize size = GetParam();
    Showcase s({}, size.w, size.h);
    ASSERT_TRUE(s.start());
    Page p;
    ASSERT_TRUE(page_of(s, p));
    const int page_w = size.w - 57 - 4, page_h = size.h - 4;
    /* A point of each page that is a card, a photo, a tile or the chart. */
    const int probes[4][2] = {{gx(712 + 20), gy(180 + 20)}, {gx(564 + 200), gy(344 + 200)}, {0, 0}, {0, 0}};
    for(int page = 0; page < 4; page++) {
        SCOPED_TRACE("page " + std::to_string(page));
        s.program().tap(size.w - 29, kEntryY[page]);
        ASSERT_TRUE(s.program().wait_for_frame(
            [&](const Frame & f) { return page_shown(f, p, page, probes[page][0], probes[page][1]); }));
        const Frame before = s.still_frame();
        /* An empty corner, the header bar, and on the home page a ring gauge. */
        s.program().drag(p.X(gx(60)), p.Y(gy(1000)), p.X(gx(60)) + 40, p.Y(gy(1000)) - 40);
        s.program().drag(p.X(gx(300)), p.Y(gy(40)), p.X(gx(300)) + 40, p.Y(gy(40)) + 30);
        if(page == 2) s.program().drag(p.X(gx(381)), p.Y(gy(302)), p.X(gx(381)) - 40, p.Y(gy(302)) - 40);
        /* The pointer's cursor back where it was. */
        s.program().move(size.w - 29, kEntryY[page]);
        const Frame after = s.still_frame();
        EXPECT_TRUE(same_picture(before, after)) << "a drag moved the page";
        /* Where scroll bars would stand: the bottom edge, and the right edge beside what the page
         * holds (the weather chart reaches it on small panels). */
        EXPECT_TRUE(domira_e2e::uniform(after, p.X(10), p.Y(page_h - 14), page_w - 20, 12, 2));
        if(page != 3) {
            EXPECT_TRUE(domira_e2e::uniform(after, p.X(page_w - 14), p.Y(gy(100)), 12, page_h - gy(120), 2));
        }
        if(page == 1) {
            EXPECT_TRUE(thumbnails_filled(after, p, size.w / 1920.0, size.h / 1080.0));
        }
    }

    /* A sideways swipe in the narrow sidebar, below its entries. */
    const Frame before = s.still_frame();
    s.program().drag(size.w - 45, size.h * 2 / 3, size.w - 10, size.h * 2 / 3);
    s.program().move(size.w - 29, kEntryY[3]);
    EXPECT_TRUE(same_picture(before, s.still_frame())) << "the sidebar slid";

    /* The zoom slider, below the chart: at a fifth of its length the chart is about three-fold,
     * at its end ten-fold; the middle of the curve stays in view. */
    const int chart_x = p.X((page_w - gx(1761)) / 2), chart_y = p.Y((page_h - gy(490)) / 2);
    const int below_chart = chart_y + gy(490) + 4;
    const Box slider = domira_e2e::extent_other_than(before, p.X(0), below_chart, page_w, gy(60) + 40, kWhite, 16);
    ASSERT_TRUE(slider.found());
    /* Each step must change the chart from what the one before left: ten-fold is no three-fold. */
    std::vector<uint8_t> previous = crop(before, chart_x, chart_y, gx(1761), gy(490));
    for(int tenths : {2, 10}) {
        SCOPED_TRACE("slider at " + std::to_string(tenths) + " tenths");
        const int x = tenths == 10 ? slider.x + slider.w - 2 : slider.x + slider.w * tenths / 10;
        const auto zoomed = [&](const Frame & f) {
            return crop(f, chart_x, chart_y, gx(1761), gy(490)) != previous &&
                   f.count(uint32_t(chart_x), uint32_t(chart_y), uint32_t(gx(1761)), uint32_t(gy(490)), kRed, 40) > 200;
        };
        /* One drag, as a person gives it: a drag the program drops is a fault, not a reason to try again. */
        s.program().drag(x - 1, slider.y + slider.h / 2, x, slider.y + slider.h / 2, 2);
        Frame shown;
        EXPECT_TRUE(s.program().wait_for_still_frame(zoomed, shown))
            << "red: "
            << shown.count(uint32_t(chart_x), uint32_t(chart_y), uint32_t(gx(1761)), uint32_t(gy(490)), kRed, 40)
            << (s.program().running() ? "; the program runs on" : "; the program has ended");
        previous = crop(shown, chart_x, chart_y, gx(1761), gy(490));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DomiraPanels,
                         ::testing::Values(PanelSize{800, 480}, PanelSize{1024, 600}, PanelSize{1280, 720},
                                           PanelSize{1920, 1080}),
                         [](const auto & info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
