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
    EXPECT_LT(p.x + 1863, 1920 - 57 + 4) << "the page lies left of the sidebar";
    /* Cards 1 and 2 side by side, the weather card below the first. */
    EXPECT_TRUE(e2e::near(f.at(p.X(1166 + 420), p.Y(180 + 440)), kCard, 2));
    EXPECT_TRUE(e2e::near(f.at(p.X(712 + 530), p.Y(660 + 300)), kWeatherCard, 2));
    EXPECT_FALSE(e2e::near(f.at(p.X(712 + 445), p.Y(400)), kCard, 10)) << "gap between the cards";
    /* The 474 x 60 logo at half size in the middle of the header bar.
     * Searched away from the bar's rounded corners, where the menu's blue shows. */
    const Box logo = domira_e2e::extent_of(f, p.X(200), p.Y(4), 1400, 71, kMenuBlue, 40);
    EXPECT_NEAR(logo.w, 237, 3) << domira_e2e::describe(logo);
    EXPECT_NEAR(logo.h, 30, 3) << domira_e2e::describe(logo);
    EXPECT_NEAR(logo.x + logo.w / 2, p.X(1863 / 2), 3) << domira_e2e::describe(logo);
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

/* Thumbnails: the photos in their own shapes, each fitted by its longer side. */
TEST(DomiraE2e, GalleryShowsTheFirstPhotoAndFourFittedThumbnails)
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
    const Frame f = s.still_frame();
    /* Sizes follow the zoom 209 x 256 / w for wide pictures and 119 x 256 / h for tall ones; the
     * 4:3 one is as wide as its button and cut at the button's bottom. */
    const Rgb button = f.at(p.X(338 + 200), p.Y(thumb_y(1)));
    const struct {
        int w, h;
    } drawn[] = {{208, 117}, {89, 119}, {209, 119}, {208, 117}};
    for(int i = 0; i < 4; i++) {
        SCOPED_TRACE("thumbnail " + std::to_string(i));
        const Box b = domira_e2e::extent_other_than(f, p.X(338), p.Y(344 + 139 * i), 209, 119, button, 8);
        /* From the button's corner, give or take the zoom's rounding. */
        EXPECT_NEAR(b.x, p.X(338), 4) << domira_e2e::describe(b);
        EXPECT_NEAR(b.y, p.Y(344 + 139 * i), 4) << domira_e2e::describe(b);
        EXPECT_NEAR(b.w, drawn[i].w, 4) << domira_e2e::describe(b);
        EXPECT_NEAR(b.h, drawn[i].h, 4) << domira_e2e::describe(b);
    }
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
constexpr int kBubble1X = kPanelX + 209, kBubble2X = kPanelX + 419, kBubbleY = kPanelY + 760;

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
    return {crop(f, p.X(kArcCx - 60), p.Y(kArcCy - 20), 120, 40), crop(f, p.X(kBubble1X), p.Y(kBubbleY), 34, 30),
            crop(f, p.X(kBubble2X), p.Y(kBubbleY), 34, 30)};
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
    /* Off: dragging changes nothing (at most the page scrolls a little). The switch tapped
     * afterwards shows when the drags have been handled. */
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
    /* The panel alone: the drags may have scrolled the page by a few pixels. */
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
    const int cx = (1863 - 1761) / 2, cy = (1080 - 490) / 2;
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
    const int left = 1863 / 2 - 120, right = 1863 / 2 + 120;
    s.program().drag(p.X(left + 20), p.Y(sy), p.X(right + 200), p.Y(sy), 20);
    /* Ten-fold, the chart shows its top left corner: the values 1000 down to 800 of the first
     * hundred samples, above the curve, which is then out of sight; scroll bars show the rest. */
    EXPECT_TRUE(s.program().wait_for_frame([&](const Frame & f) {
        return f.count(p.X(cx), p.Y(cy), 1761, 490, kRed, 40) == 0 && crop(f, p.X(cx), p.Y(cy), 1761, 490) != unzoomed;
    }));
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

} // namespace
