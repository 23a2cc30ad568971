/* Scenes drawn by this library compared with the upstream library's pictures of the same scenes
 * (tests/gfx/reference/upstream), region by region around the shapes; labels are left out, since
 * the pictures' labels are placed by hand. */
#include "orvane_test/gfx_harness.h"
#include "channel_diff.h"
#include "crowded_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using gfx_test::channel_diff;
using gfx_test::Harness;

// Both corners belong to the region: it is x2 - x1 + 1 pixels wide, and loops over it run up to
// and including x2 and y2.
struct Region {
    lv_coord_t x1, y1, x2, y2;
};

/* A pixel matches when no channel differs by more than this... */
constexpr int kChannelTolerance = 16;

/* ...and at most max_bad_share of the pixels in the regions may differ by more. */
void compare_with_upstream(const std::string & name, Harness & h, const std::vector<Region> & regions,
                           double max_bad_share)
{
    // Callers only build the scene; settling and drawing happen here. A failed assertion below
    // ends this function but not the test that called it.
    h.run(300);
    h.refresh();
    std::vector<uint32_t> expected;
    int w = 0, hgt = 0;
    const std::string path = std::string(UPSTREAM_DIR) + "/" + name + ".png";
    ASSERT_TRUE(gfx_test::read_png(path, expected, w, hgt)) << path;
    // The loop finds a pixel of the upstream picture by its position on the screen, which works
    // only if both have the same size.
    ASSERT_EQ(w, h.width());
    ASSERT_EQ(hgt, h.height());
    size_t bad = 0, total = 0;
    // Each region has to lie on the screen, since the index into the upstream picture is not
    // checked, and together they must hold at least one pixel for the share below. A pixel lying
    // in two regions counts twice, in the total and, if it differs, in bad.
    for(const Region & r : regions) {
        for(lv_coord_t y = r.y1; y <= r.y2; y++) {
            for(lv_coord_t x = r.x1; x <= r.x2; x++) {
                total++;
                if(channel_diff(expected[(size_t)y * w + x], h.pixel(x, y)) > kChannelTolerance) bad++;
            }
        }
    }
    const double share = (double)bad / (double)total;
    if(share > max_bad_share) {
        const std::string got = ::testing::TempDir() + name + "_drawn_" + std::to_string(getpid()) + ".png";
        gfx_test::write_png(got, h.frame(), w, hgt);
        // This records the failure without returning, so the figures below are still printed for a
        // failed comparison.
        ADD_FAILURE() << bad << " of " << total << " compared pixels differ from " << path << " (allowed share "
                      << max_bad_share << "); this run drew " << got;
    }
    /* ORVANE_UPSTREAM_STATS=1 prints the figures and keeps this run's picture, for tuning. */
    if(std::getenv("ORVANE_UPSTREAM_STATS")) {
        // No process id here: the name stays the same, and a later run replaces the picture.
        const std::string got = ::testing::TempDir() + name + "_drawn.png";
        gfx_test::write_png(got, h.frame(), w, hgt);
        std::printf("%s: %zu of %zu pixels differ; drawn: %s\n", name.c_str(), bad, total, got.c_str());
    }
}

lv_obj_t * box(lv_obj_t * parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h)
{
    lv_obj_t * o = lv_obj_create(parent);
    lv_obj_set_pos(o, x, y);
    lv_obj_set_size(o, w, h);
    /* No padding: it is invisible without children, and boxes smaller than the theme's padding
     * would otherwise show a scrollbar here that the upstream pictures do not have. */
    lv_obj_set_style_pad_all(o, 0, 0);
    return o;
}

// Subtracting 1 makes the far corner the last pixel of the box. A 60 x 40 box at (30, 40) with a
// margin of 6 gives (24, 34) to (95, 85).
Region around(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h, lv_coord_t margin)
{
    return {(lv_coord_t)(x - margin), (lv_coord_t)(y - margin), (lv_coord_t)(x + w - 1 + margin),
            (lv_coord_t)(y + h - 1 + margin)};
}

TEST(UpstreamLook, RoundedCornersBordersAndOutlines)
{
    Harness h(800, 480);
    // The boxes are 40 px high, so a radius of 20 already makes the short sides half circles;
    // LV_RADIUS_CIRCLE is cut down to the same 20.
    const lv_coord_t radii[] = {0, 1, 3, 6, 10, 20, LV_RADIUS_CIRCLE};
    std::vector<Region> regions;
    for(int i = 0; i < 7; i++) {
        const lv_coord_t x = (lv_coord_t)(30 + 105 * i);
        lv_obj_set_style_radius(box(h.scr(), x, 40, 60, 40), radii[i], 0);

        lv_obj_t * blue = box(h.scr(), x, 130, 60, 40);
        lv_obj_set_style_radius(blue, radii[i], 0);
        lv_obj_set_style_border_color(blue, lv_color_hex(0x2196F3), 0);

        lv_obj_t * outlined = box(h.scr(), x, 220, 60, 40);
        lv_obj_set_style_radius(outlined, radii[i], 0);
        lv_obj_set_style_outline_width(outlined, 3, 0);
        lv_obj_set_style_outline_color(outlined, lv_color_hex(0xF44336), 0);
        // The outline reaches 1 + 3 = 4 px beyond the box, inside the margin of 6 that is compared
        // around it.
        lv_obj_set_style_outline_pad(outlined, 1, 0);
        for(lv_coord_t y : {40, 130, 220}) regions.push_back(around(x, y, 60, 40, 6));
    }
    const lv_coord_t widths[] = {7, 8, 15, 16, 31};
    for(int i = 0; i < 5; i++) {
        const lv_coord_t w = widths[i];
        // Circles of odd and even width sit around the same centres: for the first, a width of 7
        // covers x = 57 to 63, while one of 8 would start at 56.
        const lv_coord_t x = (lv_coord_t)(60 + 105 * i - w / 2);
        const lv_coord_t y = (lv_coord_t)(330 - w / 2);
        lv_obj_set_style_radius(box(h.scr(), x, y, w, w), LV_RADIUS_CIRCLE, 0);
        regions.push_back(around(x, y, w, w, 3));
    }
    compare_with_upstream("corners", h, regions, 0.007);
}

/* 40 x 40: left half #203080, right half white, a 1-px black frame, a black 45-degree line of
 * pixels (21,1)..(38,18); with alpha, the right half fades to transparent at the right edge. */
const lv_img_dsc_t * zoom_test_picture(bool with_alpha)
{
    static std::vector<uint8_t> data[2];
    static lv_img_dsc_t dsc[2];
    // The opaque and the alpha picture each have their own buffer and descriptor, filled on first
    // use. Image objects keep pointing to them, so neither may change later.
    std::vector<uint8_t> & px = data[with_alpha];
    if(px.empty()) {
        const int n = 40, bytes = 4;
        px.assign((size_t)n * n * bytes, 0);
        for(int y = 0; y < n; y++) {
            for(int x = 0; x < n; x++) {
                uint32_t c = x < 20 ? 0x203080 : 0xFFFFFF;
                if(x == 0 || y == 0 || x == n - 1 || y == n - 1) c = 0x000000;
                if(x >= 21 && x <= 38 && y == x - 20) c = 0x000000;
                uint8_t * p = &px[((size_t)y * n + x) * bytes];
                p[0] = (uint8_t)(c & 0xFF);
                p[1] = (uint8_t)((c >> 8) & 0xFF);
                p[2] = (uint8_t)((c >> 16) & 0xFF);
                // Alpha falls from 255 at x = 20 through 120 at x = 30 to 0 at x = 39, so the
                // frame's right side vanishes as well.
                p[3] = with_alpha && x >= 20 ? (uint8_t)((39 - x) * 255 / 19) : 0xFF;
            }
        }
        lv_img_dsc_t & d = dsc[with_alpha];
        d.header.cf = with_alpha ? LV_IMG_CF_TRUE_COLOR_ALPHA : LV_IMG_CF_TRUE_COLOR;
        d.header.w = n;
        d.header.h = n;
        d.data_size = (uint32_t)px.size();
        d.data = px.data();
    }
    return &dsc[with_alpha];
}

TEST(UpstreamLook, ZoomedImageEdges)
{
    Harness h(800, 480);
    const struct {
        uint16_t zoom;
        lv_coord_t cx;
    } columns[] = {{85, 60}, {128, 130}, {256, 210}, {384, 310}, {512, 430}, {700, 600}};
    std::vector<Region> regions;
    for(bool with_alpha : {false, true}) {
        const lv_coord_t cy = with_alpha ? 330 : 120;
        for(const auto & c : columns) {
            lv_obj_t * img = lv_img_create(h.scr());
            lv_img_set_src(img, zoom_test_picture(with_alpha));
            // cx and cy name the picture's middle. The default pivot is the middle too, and the
            // object keeps its 40-px size when zoomed, so the offset of 20 holds for each zoom.
            lv_obj_set_pos(img, (lv_coord_t)(c.cx - 20), (lv_coord_t)(cy - 20));
            lv_img_set_zoom(img, c.zoom);
            // Half the zoomed width plus 3 px of surroundings: zoom 85 gives 6 + 3 = 9, zoom 512
            // gives 40 + 3 = 43.
            const lv_coord_t half = (lv_coord_t)(20 * c.zoom / 256 + 3);
            regions.push_back({(lv_coord_t)(c.cx - half), (lv_coord_t)(cy - half), (lv_coord_t)(c.cx + half),
                               (lv_coord_t)(cy + half)});
        }
    }
    compare_with_upstream("zoom_edges", h, regions, 0.06);
}

/* The values measured in the upstream picture (upstream/zoom_edges.txt): a magnified hard edge
 * is one blended pixel, and the scaled picture sits around its pivot. */
TEST(UpstreamLook, ZoomMapsPixelCentresToPixelCentres)
{
    Harness h(800, 480);
    const struct {
        uint16_t zoom;
        lv_coord_t cx;
        // First and last pixel that the picture touches. At zoom 512, source pixel i lands at 430
        // + 2 * (i - 20): pixel 0 at 390 and pixel 39 at 468, which makes 79 pixels and not 80.
        Region drawn;
    } cases[] = {
        {85, 60, {54, 114, 66, 126}},
        {256, 210, {190, 100, 229, 139}},
        {512, 430, {390, 80, 468, 158}},
        {700, 600, {544, 64, 653, 173}},
    };
    for(const auto & c : cases) {
        lv_obj_t * img = lv_img_create(h.scr());
        lv_img_set_src(img, zoom_test_picture(false));
        lv_obj_set_pos(img, (lv_coord_t)(c.cx - 20), 100);
        lv_img_set_zoom(img, c.zoom);
    }
    h.refresh();
    const uint32_t bg = 0xF5F5F5;
    for(const auto & c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        const Region d = c.drawn;
        for(lv_coord_t y = d.y1; y <= d.y2; y++) {
            // The first pixel outside must be exactly the background, with no tolerance, so a
            // picture that is one pixel too wide or shifted by one fails.
            EXPECT_EQ(h.pixel((lv_coord_t)(d.x1 - 1), y), bg) << "left of the picture, row " << y;
            EXPECT_EQ(h.pixel((lv_coord_t)(d.x2 + 1), y), bg) << "right of the picture, row " << y;
            // The outermost columns must be touched in each row. Together with the checks outside,
            // this fixes the left and right edges to the pixel.
            EXPECT_NE(h.pixel(d.x1, y), bg) << "row " << y;
            EXPECT_NE(h.pixel(d.x2, y), bg) << "row " << y;
        }
        for(lv_coord_t x = d.x1; x <= d.x2; x++) {
            EXPECT_EQ(h.pixel(x, (lv_coord_t)(d.y1 - 1)), bg) << "above the picture, column " << x;
            EXPECT_EQ(h.pixel(x, (lv_coord_t)(d.y2 + 1)), bg) << "below the picture, column " << x;
        }
    }
    /* The middle row at zoom 512: blue up to the edge, one half-and-half pixel, then white. */
    const uint32_t row[] = {0x203080, 0x203080, 0x8F97BF, 0xFFFFFF, 0xFFFFFF};
    for(int i = 0; i < 5; i++) {
        EXPECT_LE(channel_diff(h.pixel((lv_coord_t)(427 + i), 120), row[i]), 2)
            << "x " << 427 + i << std::hex << " drawn " << h.pixel((lv_coord_t)(427 + i), 120);
    }
}

TEST(UpstreamLook, Shadows)
{
    Harness h(800, 480);
    const lv_coord_t widths[] = {0, 5, 10, 20, 40};
    const struct {
        lv_coord_t radius, spread;
    } rows[] = {{0, 0}, {0, 5}, {12, 0}, {12, 5}};
    std::vector<Region> regions;
    for(int r = 0; r < 4; r++) {
        for(int c = 0; c < 5; c++) {
            const lv_coord_t x = (lv_coord_t)(30 + 155 * c), y = (lv_coord_t)(25 + 115 * r);
            lv_obj_t * o = box(h.scr(), x, y, 120, 60);
            lv_obj_set_style_radius(o, rows[r].radius, 0);
            lv_obj_set_style_shadow_width(o, widths[c], 0);
            lv_obj_set_style_shadow_spread(o, rows[r].spread, 0);
            lv_obj_set_style_shadow_ofs_y(o, 5, 0);
            lv_obj_set_style_shadow_color(o, lv_color_black(), 0);
            lv_obj_set_style_shadow_opa(o, LV_OPA_50, 0);
            /* The frame around the box, where the shadow shows; the box's middle holds a label. */
            const lv_coord_t m = 27;
            // Four strips surround the box without overlapping each other and reach 9 px into it.
            // The margin covers the largest shadow: a width of 40 spreads about 20 px outwards,
            // and a spread of 5 makes it 25. The lower strip goes 5 px further for the vertical
            // offset.
            regions.push_back(
                {(lv_coord_t)(x - m), (lv_coord_t)(y - m), (lv_coord_t)(x + 119 + m), (lv_coord_t)(y + 8)});
            regions.push_back(
                {(lv_coord_t)(x - m), (lv_coord_t)(y + 51), (lv_coord_t)(x + 119 + m), (lv_coord_t)(y + 59 + m + 5)});
            regions.push_back({(lv_coord_t)(x - m), (lv_coord_t)(y + 9), (lv_coord_t)(x + 8), (lv_coord_t)(y + 50)});
            regions.push_back(
                {(lv_coord_t)(x + 111), (lv_coord_t)(y + 9), (lv_coord_t)(x + 119 + m), (lv_coord_t)(y + 50)});
        }
    }
    // The top row of boxes starts at y = 25, so its strips would begin at 25 - 27 = -2. They are
    // cut to the screen because compare_with_upstream needs positions that exist in the picture.
    for(Region & g : regions) {
        g.x1 = std::max<lv_coord_t>(g.x1, 0);
        g.y1 = std::max<lv_coord_t>(g.y1, 0);
        g.x2 = std::min<lv_coord_t>(g.x2, 799);
        g.y2 = std::min<lv_coord_t>(g.y2, 479);
    }
    compare_with_upstream("shadows", h, regions, 0.025);
}

/* The whole screen, text included: these scenes' labels are placed by the library itself. */
void compare_whole_screen(const std::string & name, Harness & h)
{
    // The far corner is the last pixel, hence the - 1. At 800 x 480 a share of 0.005 lets 1920
    // pixels differ.
    compare_with_upstream(name, h, {{0, 0, (lv_coord_t)(h.width() - 1), (lv_coord_t)(h.height() - 1)}}, 0.005);
}

// At this height the scene's rows are 42 px high and its icons 64 px, so the icons cannot fit.
TEST(UpstreamLook, ListRowsLowerThanTheirIconsCutThemAtTheBottom)
{
    Harness h(800, 480);
    gfx_test::list_icons_scene(h);
    compare_whole_screen("list_icons_800", h);
}

TEST(UpstreamLook, MenuPageChildWiderThanThePageOverhangsBothSides)
{
    Harness h(800, 480);
    gfx_test::menu_page_scene(h);
    compare_whole_screen("menu_page_800", h);
}

// The chart puts 1001 points into at most 600 px, so several points share each pixel column.
TEST(UpstreamLook, LineChartWithMorePointsThanPixelsDrawsColumns)
{
    Harness h(800, 480);
    gfx_test::chart_crowded_scene(h);
    compare_whole_screen("chart_crowded_800", h);
}

} // namespace
