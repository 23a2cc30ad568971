/*
 * Draws lines, polylines and arcs with the software renderer into small canvases and checks the
 * resulting pixels. One group of tests probes geometry: width, end shapes, dashes, joints, angles
 * and smoothed edges. Another repeats a shape, often with a clipped draw in between, and compares
 * it bit for bit with a first or freshly placed drawing, so coverage kept from earlier draws
 * cannot alter the picture. The last test runs several kinds of drawing under one clip and looks
 * for pixels written outside it. Comparisons of two drawings are paired with a check that
 * something was painted or changed, since two blank areas would match too.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A width of 3 centred on row 10 covers rows 9 to 11, so rows 8 and 12 must stay paper. Only the
// end is rounded, which lets the two ends of one line be told apart.
TEST(DrawLine, WidthAndRoundEnds)
{
    for(bool round : {false, true}) {
        Canvas cv(40, 20);
        cv.fill(lv_color_white());
        lv_draw_line_dsc_t d;
        lv_draw_line_dsc_init(&d);
        d.width = 3;
        d.round_end = round;
        const lv_point_t p1 = {5, 10}, p2 = {25, 10};
        lv_draw_line(cv.ctx, &d, &p1, &p2);
        EXPECT_EQ(cv.rgb(15, 9), 0u);
        EXPECT_EQ(cv.rgb(15, 10), 0u);
        EXPECT_EQ(cv.rgb(15, 11), 0u);
        EXPECT_EQ(cv.rgb(15, 12), 0xFFFFFFu);
        EXPECT_EQ(cv.rgb(15, 8), 0xFFFFFFu);
        EXPECT_EQ(cv.rgb(26, 10) != 0xFFFFFFu, round) << "a round end reaches past the point";
        EXPECT_EQ(cv.rgb(3, 10), 0xFFFFFFu) << "the start stays square";
    }
}

TEST(DrawLine, DashesAlternateAlongTheLine)
{
    for(bool diagonal : {false, true}) {
        Canvas cv(80, 80);
        cv.fill(lv_color_white());
        lv_draw_line_dsc_t d;
        lv_draw_line_dsc_init(&d);
        d.width = 1;
        d.dash_width = 4;
        d.dash_gap = 4;
        const lv_point_t p1 = {2, 2}, p2 = diagonal ? lv_point_t{70, 70} : lv_point_t{70, 2};
        lv_draw_line(cv.ctx, &d, &p1, &p2);
        /* Along the line: runs of ink and of paper, each about a dash long. */
        int runs = 0, ink = 0;
        // Starting from paper makes the first dash count as a run.
        bool prev = false;
        for(int i = 0; i <= 68; i++) {
            // Red below 128 on white paper means the black line covers more than half of the
            // pixel.
            const bool on = diagonal ? cv.at(2 + i, 2 + i).ch.red < 128 : cv.at(2 + i, 2).ch.red < 128;
            if(on != prev) runs++;
            ink += on;
            prev = on;
        }
        EXPECT_GE(runs, diagonal ? 10 : 14) << (diagonal ? "diagonal" : "horizontal");
        EXPECT_NEAR(ink, diagonal ? 34 : 35, 8) << "half of it is ink";
    }
}

// Black at half opacity turns white 255 into about 128, and a second blend would take it to about
// 64. The darkest pixel of the whole canvas therefore tells whether any spot was blended twice.
TEST(DrawPolyline, JointsAreBlendedOnceAndTheStrokeIsContinuous)
{
    /* A half-transparent zig-zag: where segments overlap at a joint, a second blend would show as
     * a darker spot. */
    Canvas cv(100, 60);
    cv.fill(lv_color_white());
    lv_draw_line_dsc_t d;
    lv_draw_line_dsc_init(&d);
    d.width = 6;
    d.opa = LV_OPA_50;
    const lv_point_t pts[] = {{10, 10}, {40, 50}, {70, 10}, {90, 50}};
    lv_draw_polyline(cv.ctx, &d, pts, 4);
    // The minimum starts at white, so a canvas with nothing drawn fails the upper limit of 129
    // below.
    uint8_t darkest = 255;
    for(int y = 0; y < 60; y++) {
        for(int x = 0; x < 100; x++) darkest = std::min(darkest, cv.at(x, y).ch.red);
    }
    EXPECT_GE(darkest, 126) << "no pixel got more than the half opacity";
    EXPECT_LE(darkest, 129);
    /* The joints themselves are covered, round on their outer side. */
    EXPECT_LE(cv.at(40, 50).ch.red, 129);
    EXPECT_LE(cv.at(70, 10).ch.red, 129);
    EXPECT_LT(cv.at(40, 52).ch.red, 255) << "outer side of the lower joint";
    /* Square ends: nothing beyond the first point along the first segment. */
    EXPECT_EQ(cv.at(6, 4).ch.red, 255);
}

/* A zig-zag longer than the coverage mask's first word of blocks, drawn where a thick line has
 * just left its memory full of coverage: inked on its centre all along, nothing away from it. */
TEST(DrawPolyline, LongLineIsInkedAlongItsLengthAndNowhereElse)
{
    constexpr int w = 4600;
    constexpr int h = 16;
    std::vector<lv_point_t> pts;
    // Steps of 290 below 4600 give 16 points, from x = 0 to x = 4350, with y switching between 12
    // and 1.
    for(int x = 0, i = 0; x < w; x += 290, i++) pts.push_back({static_cast<lv_coord_t>(x), i % 2 ? 1 : 12});
    lv_draw_line_dsc_t d;
    lv_draw_line_dsc_init(&d);
    {
        // The inner scope destroys this canvas and its draw context before the thin line is drawn
        // on another one. At width 20 the stroke is thicker than the 16 rows are high, so it
        // leaves far more coverage behind than the thin line needs.
        Canvas dirty(w, h);
        d.width = 20;
        lv_draw_polyline(dirty.ctx, &d, pts.data(), static_cast<uint32_t>(pts.size()));
    }
    Canvas cv(w, h, 0, 0);
    cv.fill(lv_color_white());
    d.width = 2;
    lv_draw_polyline(cv.ctx, &d, pts.data(), static_cast<uint32_t>(pts.size()));
    // Distance from a point to the nearest segment, used as a reference that owes nothing to the
    // renderer. t is the position of the point's projection along the segment, clamped to 0..1 so
    // that beyond an end the distance is measured to that end. For (145, 6.5) on the first segment
    // t is 0.5 and the distance 0. Neighbouring points differ by 290 in x, so the divisor is never
    // zero.
    auto distance = [&](float px, float py) {
        float best = 1e9f;
        for(size_t i = 0; i + 1 < pts.size(); i++) {
            const float ax = pts[i].x, ay = pts[i].y, bx = pts[i + 1].x, by = pts[i + 1].y;
            const float t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) /
                                           ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                       0.0f, 1.0f);
            best = std::min(best, std::hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)));
        }
        return best;
    };
    const int last_x = pts.back().x;
    for(int y = 0; y < h; y++) {
        for(int x = 0; x <= last_x; x++) {
            /* even widths are centred on the pixel's corner */
            const float dist = distance(static_cast<float>(x), static_cast<float>(y));
            // The line reaches 1 to either side of its centre and smoothing adds less than a pixel
            // diagonal, so 2.5 is clear of all ink. Pixels between the two limits may be partly
            // covered and are not judged.
            if(dist > 2.5f) {
                ASSERT_EQ(cv.rgb(x, y), 0xFFFFFFu) << x << "," << y;
            }
            // The columns next to both ends are left out, because the stroke stops there and may
            // cover a pixel only in part.
            if(dist < 0.3f && x > 2 && x < last_x - 2) {
                ASSERT_LT(cv.at(x, y).ch.red, 100) << x << "," << y;
            }
        }
    }
}

/* A polyline drawn again with the same points is blended from what was kept of it: under any
 * clip, and with any colour, it matches the line as first stroked, and a moved point is drawn
 * where it now is. */
TEST(DrawPolyline, LineDrawnAgainMatchesItsFirstStroke)
{
    lv_point_t pts[] = {{5, 40}, {30, 8}, {55, 52}, {80, 15}, {110, 45}};
    lv_draw_line_dsc_t d;
    lv_draw_line_dsc_init(&d);
    d.width = 3;
    d.opa = LV_OPA_70;
    d.color = lv_color_hex(0x8A2BE2);
    // Captures the points and the descriptor by reference, so a point changed later in the test
    // shows in the next draw. A null clip leaves the whole canvas open.
    auto draw = [&](const lv_area_t * clip) {
        auto cv = std::make_unique<Canvas>(120, 60);
        // The multiplier is odd, so the low 24 bits differ for all 7200 pixels. Every pixel has
        // its own background colour, and coverage blended at the wrong place or twice changes the
        // result.
        for(size_t i = 0; i < cv->px.size(); i++) cv->px[i].full = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
        if(clip != nullptr) cv->clip = *clip;
        lv_draw_polyline(cv->ctx, &d, pts, 5);
        return cv;
    };
    const auto first = draw(nullptr);
    const lv_area_t left = {0, 0, 59, 59};
    // The clipped draw comes second, between two full ones. If only its visible left half were
    // kept for reuse, the third draw would miss the right half.
    const auto clipped = draw(&left);
    const auto again = draw(nullptr);
    for(int y = 0; y < 60; y++) {
        for(int x = 0; x < 120; x++) {
            ASSERT_EQ(again->at(x, y).full, first->at(x, y).full) << x << "," << y;
            if(x <= 59) {
                ASSERT_EQ(clipped->at(x, y).full, first->at(x, y).full) << x << "," << y;
            }
        }
    }
    for(int y = 0; y < 60; y++) {
        for(int x = 60; x < 120; x++) {
            // The same background formula by index y * 120 + x. Here the product wraps in 32 bits,
            // which gives the value that the cast in the draw helper cuts out.
            ASSERT_EQ(clipped->at(x, y).full, 0xFF000000u | static_cast<uint32_t>((y * 120 + x) * 2654435761u));
        }
    }
    // The line's x range stays 5 to 110, so a reuse decided by the bounding box alone would show
    // the old shape.
    pts[2].x = 62; /* inside the same box */
    const auto moved = draw(nullptr);
    const auto moved_again = draw(nullptr);
    bool differs = false;
    for(size_t i = 0; i < moved->px.size(); i++) {
        ASSERT_EQ(moved_again->px[i].full, moved->px[i].full) << i;
        differs = differs || moved->px[i].full != first->px[i].full;
    }
    // Without this, a renderer that kept showing the old line would pass, as both later draws
    // would agree.
    EXPECT_TRUE(differs);
}

// For each change, a segment is drawn twice in one place, the change is applied, and it is drawn
// there again. A copy 100 pixels to the right, where nothing was drawn before, serves as the
// reference. Running this through both lv_draw_line and lv_draw_polyline covers each way of
// drawing a two-point line.
TEST(DrawLine, ShortSegmentDrawnAgainMatchesOneDrawnAfresh)
{
    struct Change {
        const char * what;
        // May alter the descriptor, the end point or the clip. The clip is given relative to the
        // canvas's own top, and the row offset is added later.
        std::function<void(lv_draw_line_dsc_t &, lv_point_t &, lv_area_t &)> apply;
    };
    const Change changes[] = {
        {"none", [](lv_draw_line_dsc_t &, lv_point_t &, lv_area_t &) {}},
        {"end moved", [](lv_draw_line_dsc_t &, lv_point_t & end, lv_area_t &) { end.y++; }},
        {"width", [](lv_draw_line_dsc_t & d, lv_point_t &, lv_area_t &) { d.width = 5; }},
        {"round ends", [](lv_draw_line_dsc_t & d, lv_point_t &, lv_area_t &) { d.round_start = d.round_end = 1; }},
        {"dashes",
         [](lv_draw_line_dsc_t & d, lv_point_t &, lv_area_t &) {
             d.dash_width = 4;
             d.dash_gap = 3;
         }},
        {"colour and opacity",
         [](lv_draw_line_dsc_t & d, lv_point_t &, lv_area_t &) {
             d.color = lv_color_hex(0x2E8B57);
             d.opa = LV_OPA_60;
         }},
        {"clip",
         [](lv_draw_line_dsc_t &, lv_point_t &, lv_area_t & clip) {
             clip = {0, 0, 41, 99};
         }},
    };
    /* Each way in is its own row, so the shapes the two ways keep never meet. */
    lv_coord_t row = 0;
    for(const bool polyline : {false, true}) {
        for(const Change & c : changes) {
            SCOPED_TRACE(std::string(c.what) + (polyline ? ", polyline" : ", line"));
            // The canvas begins at screen row `row`, so the 14 cases lie at y = 0 to 1300 in steps
            // of 100 and no two share screen coordinates.
            Canvas cv(200, 100, 0, row);
            row = static_cast<lv_coord_t>(row + 100);
            const lv_coord_t y0 = cv.buf_area.y1;
            // Takes the points by value, so shifting them by dx leaves the originals alone for the
            // next draw.
            auto draw = [&](const lv_draw_line_dsc_t & d, lv_point_t a, lv_point_t b, lv_coord_t dx) {
                a.x = static_cast<lv_coord_t>(a.x + dx);
                b.x = static_cast<lv_coord_t>(b.x + dx);
                if(polyline) {
                    const lv_point_t pts[] = {a, b};
                    lv_draw_polyline(cv.ctx, &d, pts, 2);
                }
                else {
                    lv_draw_line(cv.ctx, &d, &a, &b);
                }
            };
            lv_draw_line_dsc_t d;
            lv_draw_line_dsc_init(&d);
            d.width = 3;
            const lv_point_t start = {20, static_cast<lv_coord_t>(y0 + 20)};
            lv_point_t end = {60, static_cast<lv_coord_t>(y0 + 47)};
            cv.fill(lv_color_white());
            draw(d, start, end, 0);
            // The segment runs from x = 20 to 60, so less than half of it is visible here. Keeping
            // only that part would leave a gap in the next full draw.
            cv.clip = {0, y0, 37, static_cast<lv_coord_t>(y0 + 99)}; /* the draw that keeps it sees a part */
            draw(d, start, end, 0);
            lv_area_t clip = {0, 0, 199, 99};
            c.apply(d, end, clip);
            // Clears the first two draws, whose ink would otherwise remain under the one being
            // judged.
            cv.fill(lv_color_white());
            cv.clip = {clip.x1, static_cast<lv_coord_t>(y0 + clip.y1), clip.x2, static_cast<lv_coord_t>(y0 + clip.y2)};
            draw(d, start, end, 0);
            cv.clip.x1 = static_cast<lv_coord_t>(cv.clip.x1 + 100);
            // The clip moves along with the copy so both are cut at the same place: 0..41 becomes
            // 100..141. The full clip would become 100..299 and is held to 199, the last column of
            // the canvas.
            cv.clip.x2 = static_cast<lv_coord_t>(std::min(199, cv.clip.x2 + 100));
            draw(d, start, end, 100); /* a shape never drawn before */
            ASSERT_TRUE(same_as_moved(cv, {0, y0, 99, static_cast<lv_coord_t>(y0 + 99)}, 100, 0));
            // Two blank halves would also match, so the left one must hold more than 40 inked
            // pixels, even where the clip cuts the segment at x = 41.
            EXPECT_GT(painted(cv, {0, y0, 99, static_cast<lv_coord_t>(y0 + 99)}, 0xFFFFFFu), 40);
        }
    }
}

// Radius 20 is the outer edge and width 6 grows inwards, so the ring lies between 14 and 20 from
// the centre. Samples at 17 are in its middle, while 10 and 22 fall on either side of it.
TEST(DrawArc, CoversItsAnglesOnly)
{
    Canvas cv(60, 60);
    cv.fill(lv_color_white());
    lv_draw_arc_dsc_t d;
    lv_draw_arc_dsc_init(&d);
    d.width = 6;
    const lv_point_t c = {30, 30};
    lv_draw_arc(cv.ctx, &d, &c, 20, 0, 90); /* 3 o'clock to 6 o'clock, clockwise */
    // Turns an angle and a radius into the pixel holding that spot. Screen y grows downwards, so a
    // growing angle moves clockwise: 45 degrees at 17 gives pixel (42, 42), to the lower right.
    auto at_angle = [&](double deg, double r) {
        const double rad = deg * M_PI / 180.0;
        return cv.rgb(static_cast<int>(std::floor(30 + r * std::cos(rad))),
                      static_cast<int>(std::floor(30 + r * std::sin(rad))));
    };
    EXPECT_EQ(at_angle(45, 17), 0u);
    EXPECT_EQ(at_angle(10, 17), 0u);
    EXPECT_EQ(at_angle(80, 17), 0u);
    EXPECT_EQ(at_angle(180, 17), 0xFFFFFFu);
    EXPECT_EQ(at_angle(270, 17), 0xFFFFFFu);
    EXPECT_EQ(at_angle(45, 10), 0xFFFFFFu) << "inside the ring";
    EXPECT_EQ(at_angle(45, 22), 0xFFFFFFu) << "outside the ring";
}

/* An arc's coverage is kept once it is drawn again: the same arc, after the draw that kept it was
 * cut short by a clip, or in another colour and opacity, matches one drawn for the first time
 * elsewhere (square ends move with the centre to the bit). */
TEST(DrawArc, ArcDrawnAgainMatchesOneDrawnAfresh)
{
    lv_draw_arc_dsc_t d;
    lv_draw_arc_dsc_init(&d);
    d.width = 7;
    Canvas cv(200, 200);
    cv.fill(lv_color_white());
    // Two reference centres are needed, because by the second comparison the arc at the first one
    // has been drawn already and no longer counts as new.
    const lv_point_t kept = {50, 50}, fresh = {50, 150}, fresh2 = {150, 50};
    // The start angle is above the end angle, so the arc passes through 360 and sweeps 160 + 70 =
    // 230 degrees.
    lv_draw_arc(cv.ctx, &d, &kept, 40, 200, 70);
    // The arc's circle spans x = 10 to 90, so this clip hides more than half of it.
    cv.clip = {0, 0, 45, 199}; /* the draw that keeps it reaches only the arc's left side */
    lv_draw_arc(cv.ctx, &d, &kept, 40, 200, 70);
    cv.clip = cv.buf_area;
    cv.fill(lv_color_white());
    lv_draw_arc(cv.ctx, &d, &kept, 40, 200, 70);
    lv_draw_arc(cv.ctx, &d, &fresh, 40, 200, 70);
    ASSERT_TRUE(same_as_moved(cv, {0, 0, 99, 99}, 0, 100));
    // A ring from 33 to 40 over 230 of 360 degrees has an area of about 1026 pixels, and partly
    // covered edge pixels add to the count.
    EXPECT_GT(painted(cv, {0, 0, 99, 99}, 0xFFFFFFu), 1000);
    d.color = lv_color_hex(0x2E8B57);
    d.opa = LV_OPA_60;
    cv.fill(lv_color_white());
    lv_draw_arc(cv.ctx, &d, &kept, 40, 200, 70);
    lv_draw_arc(cv.ctx, &d, &fresh2, 40, 200, 70);
    ASSERT_TRUE(same_as_moved(cv, {0, 0, 99, 99}, 100, 0));
}

// The middle of the ring is 16 from the centre, which puts the ends at (46, 30) and (30, 46). A
// round cap has half the width, 4, as its radius, so both probes, 3 pixels past an end, are inked
// only with rounding on.
TEST(DrawArc, RoundedEndsReachPastTheEndAngles)
{
    for(bool rounded : {false, true}) {
        Canvas cv(60, 60);
        cv.fill(lv_color_white());
        lv_draw_arc_dsc_t d;
        lv_draw_arc_dsc_init(&d);
        d.width = 8;
        d.rounded = rounded;
        const lv_point_t c = {30, 30};
        lv_draw_arc(cv.ctx, &d, &c, 20, 0, 90);
        /* Just above the 3 o'clock end, on the middle of the ring. */
        EXPECT_EQ(cv.rgb(46, 27) != 0xFFFFFFu, rounded);
        /* Just left of the 6 o'clock end. */
        EXPECT_EQ(cv.rgb(27, 46) != 0xFFFFFFu, rounded);
    }
}

// A full circle has no ends, so every pixel that is neither black nor white comes from the inner
// or outer edge. A ring with hard edges would give zero of them.
TEST(DrawArc, AntiAliasedEdge)
{
    Canvas cv(60, 60);
    cv.fill(lv_color_white());
    lv_draw_arc_dsc_t d;
    lv_draw_arc_dsc_init(&d);
    d.width = 4;
    const lv_point_t c = {30, 30};
    lv_draw_arc(cv.ctx, &d, &c, 20, 0, 360);
    int partial = 0;
    for(int y = 0; y < 60; y++) {
        for(int x = 0; x < 60; x++) {
            const uint8_t v = cv.at(x, y).ch.red;
            if(v != 0 && v != 255) partial++;
        }
    }
    EXPECT_GT(partial, 40);
    // The ring covers distances 16 to 20, and row 12 is about 18 above the centre, well inside
    // both smoothed edges.
    EXPECT_EQ(cv.rgb(30, 12), 0u) << "top of the ring";
}

// The canvases here are left unfilled, because a written pixel is recognised by its difference
// from the sentinel they start with.
TEST(DrawClip, NoPrimitiveWritesOutsideTheClip)
{
    static uint32_t img_px[16 * 16];
    for(uint32_t & p : img_px) p = 0xFF00FF00u;
    // The drawers have empty capture lists and can name this image only because it is static; the
    // descriptor points at the pixels, which are static as well.
    static lv_img_dsc_t img;
    img.header.cf = LV_IMG_CF_TRUE_COLOR;
    img.header.w = 16;
    img.header.h = 16;
    img.data_size = sizeof(img_px);
    img.data = reinterpret_cast<const uint8_t *>(img_px);

    const std::function<void(lv_draw_ctx_t *)> drawers[] = {
        [](lv_draw_ctx_t * ctx) {
            lv_draw_rect_dsc_t d;
            lv_draw_rect_dsc_init(&d);
            d.radius = 5;
            d.border_width = 3;
            d.outline_width = 2;
            d.shadow_width = 10;
            d.shadow_ofs_y = 5;
            // Reaches past the canvas on all four sides, so the clip has to cut the fill as well
            // as the border, outline and shadow.
            const lv_area_t a = {-5, -5, 45, 45};
            lv_draw_rect(ctx, &d, &a);
        },
        [](lv_draw_ctx_t * ctx) {
            lv_draw_label_dsc_t d;
            lv_draw_label_dsc_init(&d);
            const lv_area_t a = {0, 0, 39, 39};
            lv_draw_label(ctx, &d, &a, "Hello clip world, hello", nullptr);
        },
        [](lv_draw_ctx_t * ctx) {
            lv_draw_img_dsc_t d;
            lv_draw_img_dsc_init(&d);
            // 256 is the natural size, so 768 triples the 16-pixel image to 48 pixels, more than
            // the 40 of the canvas.
            d.zoom = 768;
            const lv_area_t a = {5, 5, 20, 20};
            lv_draw_img(ctx, &d, &a, &img);
        },
        [](lv_draw_ctx_t * ctx) {
            lv_draw_line_dsc_t d;
            lv_draw_line_dsc_init(&d);
            d.width = 5;
            d.round_start = d.round_end = 1;
            const lv_point_t p1 = {0, 0}, p2 = {39, 39};
            lv_draw_line(ctx, &d, &p1, &p2);
        },
        [](lv_draw_ctx_t * ctx) {
            lv_draw_arc_dsc_t d;
            lv_draw_arc_dsc_init(&d);
            d.width = 8;
            d.rounded = 1;
            const lv_point_t c = {20, 20};
            // From 100 round to 80 sweeps 340 degrees, leaving a gap of 20 at the bottom that the
            // round caps extend into.
            lv_draw_arc(ctx, &d, &c, 19, 100, 80);
        },
        [](lv_draw_ctx_t * ctx) {
            lv_draw_rect_dsc_t d;
            lv_draw_rect_dsc_init(&d);
            d.bg_color = lv_color_black();
            const lv_point_t pts[] = {{0, 0}, {39, 5}, {20, 39}};
            lv_draw_polygon(ctx, &d, pts, 3);
        },
    };
    int i = 0;
    for(const auto & draw : drawers) {
        Canvas cv(40, 40);
        // Both corners are inclusive, so 20 x 16 pixels may be written. The same limits are
        // repeated as numbers in the loop below and have to change together with this line.
        cv.clip = {10, 12, 29, 27};
        draw(cv.ctx);
        int inside = 0;
        for(int y = 0; y < 40; y++) {
            for(int x = 0; x < 40; x++) {
                const bool in = x >= 10 && x <= 29 && y >= 12 && y <= 27;
                if(!in) {
                    EXPECT_TRUE(cv.untouched(x, y)) << "drawer " << i << " at " << x << "," << y;
                }
                else if(!cv.untouched(x, y)) {
                    inside++;
                }
            }
        }
        // A drawer that wrote nothing would pass the outside check without testing the clip.
        EXPECT_GT(inside, 0) << "drawer " << i << " drew something";
        i++;
    }
}

} // namespace
