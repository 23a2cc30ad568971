/* Paints the home panel's runtime pictures: the header logo and four photos of a home (living
 * room, garden, street at dusk, kitchen), each as a 959 x 539 JPEG and a PNG thumbnail of its own
 * shape. Everything is drawn with cairo; grain, blur and vignette are done on the pixels here.
 *
 *   draw_photos OUTPUT_DIR [PREVIEW_DIR]   PREVIEW_DIR also gets each photo as a lossless PNG */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The scenes place most objects by absolute pixel positions chosen for this canvas and use the
// size itself mainly for the outer edges. Another size would therefore need the scenes redrawn,
// not just these two numbers.
constexpr int kPhotoW = 959;
constexpr int kPhotoH = 539;

// Channels run from 0 to 1 and are not multiplied by alpha; opacity is passed separately to set
// and stop.
struct Rgb {
    double r, g, b;
};
// For example 0xFF8000 gives 1.0, 128 / 255 = 0.502 and 0.0.
constexpr Rgb rgb(uint32_t hex)
{
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}

// The colour stays the context's source until something replaces it, so several shapes can be
// filled after one call.
void set(cairo_t * cr, Rgb c, double a = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void stop(cairo_pattern_t * p, double at, Rgb c, double a = 1.0)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a);
}

// The rectangle joins any path already open on the context, and the one fill paints both and
// clears the path. The context keeps its own reference to the gradient, so it remains the current
// source after the destroy here and can fill a further shape.
void fill_vertical(cairo_t * cr, double x0, double y0, double x1, double y1, Rgb top, Rgb bottom)
{
    cairo_pattern_t * p = cairo_pattern_create_linear(0, y0, 0, y1);
    stop(p, 0, top);
    stop(p, 1, bottom);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Only builds the path; the caller then fills, strokes or clips with it. Points may lie outside
// the canvas, which the scenes use for surfaces that run out of the picture.
void polygon(cairo_t * cr, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for(auto [x, y] : points) {
        if(first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void rounded_rect(cairo_t * cr, double x, double y, double w, double h, double r)
{
    // The radius is held to half the shorter side so that opposite corners cannot overlap: a 40 x
    // 10 box asked for radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the previous current point to the first
    // arc. Between the four arcs that same joining is wanted, since it makes the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A unit circle is drawn under a scaled matrix. The matrix is restored before the caller strokes,
// so the pen keeps an even width all round, while the path itself survives the restore. Neither
// radius may be 0, because cairo cannot invert such a scale and the context would go into an error
// state.
void ellipse(cairo_t * cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

/* Three box blurs in a row approximate a Gaussian; works on premultiplied ARGB in place. */
void blur(cairo_surface_t * s, int radius)
{
    if(radius < 1) return;
    // Pixels are changed behind cairo's back, so pending drawing has to be flushed first and the
    // surface marked dirty at the end.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint8_t * data = cairo_image_surface_get_data(s);
    // Holds a copy of the row or column being blurred, four channels per pixel. Results go
    // straight back into the surface, and without the copy the window would pick up values that
    // are already blurred.
    std::vector<int> line(std::max(w, h) * 4);
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for(int l = 0; l < lines; ++l) {
            // Lets one loop serve both directions: along a row the index moves 4 bytes, down a
            // column it moves one stride.
            auto px = [&](int i) -> uint8_t * {
                return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
            };
            for(int i = 0; i < n; ++i)
                for(int c = 0; c < 4; ++c) line[i * 4 + c] = px(i)[c];
            int sum[4] = {0, 0, 0, 0};
            // The window for pixel 0. Positions outside the line repeat the edge pixel, so the
            // window holds 2 * radius + 1 samples everywhere; with radius 2 it starts as pixels 0,
            // 0, 0, 1, 2.
            for(int i = -radius; i <= radius; ++i)
                for(int c = 0; c < 4; ++c) sum[c] += line[std::clamp(i, 0, n - 1) * 4 + c];
            const int span = 2 * radius + 1;
            for(int i = 0; i < n; ++i) {
                // The division rounds down in all four channels alike, so a colour that was no
                // larger than its alpha stays so, as premultiplied pixels require.
                for(int c = 0; c < 4; ++c) px(i)[c] = uint8_t(sum[c] / span);
                const int out = std::clamp(i - radius, 0, n - 1);
                const int in = std::clamp(i + radius + 1, 0, n - 1);
                // Sliding the window takes one addition and one subtraction per channel, so the
                // time does not grow with the radius. The sum is updated after the pixel is
                // written, ready for the next one.
                for(int c = 0; c < 4; ++c) sum[c] += line[in * 4 + c] - line[out * 4 + c];
            }
        }
    };
    for(int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    cairo_surface_mark_dirty(s);
}

/* Draws `shape` on a layer of its own, blurs it and lays it over the picture: soft shadows,
 * glows, haze and out-of-focus leaves. */
void soft(cairo_t * cr, int radius, double alpha, const std::function<void(cairo_t *)> & shape)
{
    cairo_surface_t * target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    // The layer starts transparent and has the size of the target, so shapes use the same
    // coordinates as the picture. Its context is new: a clip or transform set on cr does not reach
    // the shape, though a clip does limit the paint below. Each call blurs the whole canvas, about
    // 2 MB for a photo, which counts when soft is used in a loop.
    cairo_surface_t * layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t * lc = cairo_create(layer);
    shape(lc);
    cairo_destroy(lc);
    blur(layer, radius);
    // The context now holds a reference to the layer, so the layer can be released below. It also
    // replaces the source colour, so callers must set a colour again before they draw on.
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_surface_destroy(layer);
}

/* Film grain and a darker rim, so flat fills read as a photographed surface. */
void finish(cairo_surface_t * s, unsigned seed, double grain, double vignette)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint8_t * data = cairo_image_surface_get_data(s);
    std::mt19937 rng(seed);
    // The spread is in steps of the 0 to 255 scale, so a grain of 3 moves most pixels by a few
    // steps.
    std::normal_distribution<double> noise(0.0, grain);
    for(int y = 0; y < h; ++y) {
        for(int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0);
            const double dy = (y - h / 2.0) / (h / 2.0);
            // The factor is 1 in the centre and 1 - vignette in the corners. With 0.35 a corner
            // keeps 0.65 of its brightness and the middle of an edge about 0.86, as 0.5 to the
            // power 1.3 is 0.406.
            const double v = 1.0 - vignette * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2.0), 1.3);
            const double n = noise(rng);
            uint8_t * p = data + y * stride + x * 4;
            // One noise value is added to all three colours, which gives grey grain and no
            // coloured specks. Clamping comes before the narrowing, so 254 + 5 ends at 255 and
            // does not wrap round to a dark value.
            for(int c = 0; c < 3; ++c) p[c] = uint8_t(std::clamp(p[c] * v + n, 0.0, 255.0));
            p[3] = 255;
        }
    }
    cairo_surface_mark_dirty(s);
}

/* Fine streaks along one direction: wood, plaster, asphalt. */
void streaks(cairo_t * cr, unsigned seed, int count, double x0, double y0, double x1, double y1, bool horizontal,
             Rgb colour, double alpha)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    // Starting points lie inside the box but the strokes can run out of it; the clip cuts them
    // off. It adds to a clip the caller has set, and the restore at the end removes this one
    // alone.
    cairo_clip(cr);
    for(int i = 0; i < count; ++i) {
        // Each streak gets between 30 and 100 percent of the given opacity, for example 0.054 to
        // 0.18 for 0.18. All random values come from one generator, so adding or removing a draw
        // changes every streak after it.
        const double a = alpha * (0.3 + 0.7 * u(rng));
        set(cr, colour, a);
        cairo_set_line_width(cr, 0.5 + 1.5 * u(rng));
        if(horizontal) {
            const double y = y0 + u(rng) * (y1 - y0);
            const double x = x0 + u(rng) * (x1 - x0);
            cairo_move_to(cr, x, y);
            // The stroke ends 60 to 180 pixels to the right at the height it began, and its
            // control points lie at most one pixel above or below, so it wavers slightly and stays
            // level.
            cairo_curve_to(cr, x + 40, y + 2 * (u(rng) - 0.5), x + 80, y + 2 * (u(rng) - 0.5), x + 60 + 120 * u(rng),
                           y);
        }
        else {
            const double x = x0 + u(rng) * (x1 - x0);
            const double y = y0 + u(rng) * (y1 - y0);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 2 * (u(rng) - 0.5), y + 10 + 30 * u(rng));
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// x is the middle of the pot and base its lower edge. At scale 1 the pot is 50 high and its leaves
// are 60 to 130 long.
void plant(cairo_t * cr, double x, double base, double scale, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    /* Pot with light from the left. */
    cairo_pattern_t * pot = cairo_pattern_create_linear(x - 24 * scale, 0, x + 24 * scale, 0);
    stop(pot, 0, rgb(0xE6DCCF));
    stop(pot, 1, rgb(0x9A8C7C));
    polygon(cr, {{x - 24 * scale, base - 50 * scale},
                 {x + 24 * scale, base - 50 * scale},
                 {x + 18 * scale, base},
                 {x - 18 * scale, base}});
    cairo_set_source(cr, pot);
    cairo_fill(cr);
    cairo_pattern_destroy(pot);
    for(int i = 0; i < 26; ++i) {
        // -pi / 2 points straight up because y grows downward; leaves lean up to 1.1 radians,
        // about 63 degrees, to either side.
        const double angle = -M_PI / 2 + (u(rng) - 0.5) * 2.2;
        const double len = (60 + 70 * u(rng)) * scale;
        const double sx = x + (u(rng) - 0.5) * 10 * scale;
        // Leaves start 2 units below the rim, which stands at 50, and are painted over the pot, so
        // no gap shows between the two.
        const double sy = base - 48 * scale;
        const double ex = sx + std::cos(angle) * len;
        const double ey = sy + std::sin(angle) * len;
        // A vector at right angles to the leaf, 14 units long. Added on the way out and subtracted
        // on the way back, it bends the two edges apart and gives the leaf its width.
        const double nx = -std::sin(angle) * 14 * scale;
        const double ny = std::cos(angle) * 14 * scale;
        const double shade = 0.55 + 0.45 * u(rng);
        cairo_move_to(cr, sx, sy);
        // The second control point equals the end point, which makes the leaf come to a sharp tip.
        cairo_curve_to(cr, (sx + ex) / 2 + nx, (sy + ey) / 2 + ny, ex, ey, ex, ey);
        cairo_curve_to(cr, ex, ey, (sx + ex) / 2 - nx, (sy + ey) / 2 - ny, sx, sy);
        set(cr, {0.16 * shade, 0.45 * shade, 0.20 * shade});
        cairo_fill(cr);
    }
}

/* A living room in the afternoon: sun through a window on the left, a sofa, lamp and plant. */
void living_room(cairo_t * cr)
{
    const double W = kPhotoW, H = kPhotoH;
    const double vx = 520; /* vanishing point of the floor */
    /* Back wall and side walls. */
    fill_vertical(cr, 0, 0, W, H, rgb(0xEFE6DA), rgb(0xD8CBBB));
    // The rectangle of the back wall. Its corners are shared by the side walls, ceiling and floor
    // around it, so moving an edge here moves all of them together. The wall itself is what stays
    // visible of the fill above.
    const double bx0 = 230, bx1 = 820, by0 = 60, by1 = 380;
    polygon(cr, {{0, 0}, {bx0, by0}, {bx0, by1}, {0, H}});
    cairo_pattern_t * left = cairo_pattern_create_linear(0, 0, bx0, 0);
    stop(left, 0, rgb(0xCFC2B2));
    stop(left, 1, rgb(0xE4D9CB));
    cairo_set_source(cr, left);
    cairo_fill(cr);
    cairo_pattern_destroy(left);
    polygon(cr, {{W, 0}, {bx1, by0}, {bx1, by1}, {W, H}});
    cairo_pattern_t * right = cairo_pattern_create_linear(bx1, 0, W, 0);
    stop(right, 0, rgb(0xD6C8B6));
    stop(right, 1, rgb(0xB8A995));
    cairo_set_source(cr, right);
    cairo_fill(cr);
    cairo_pattern_destroy(right);
    /* Ceiling. */
    polygon(cr, {{0, 0}, {W, 0}, {bx1, by0}, {bx0, by0}});
    set(cr, rgb(0xF4EFE8));
    cairo_fill(cr);
    /* Oak floor with planks converging on the vanishing point. */
    polygon(cr, {{0, H}, {bx0, by1}, {bx1, by1}, {W, H}});
    cairo_pattern_t * floor = cairo_pattern_create_linear(0, by1, 0, H);
    stop(floor, 0, rgb(0xA9774A));
    stop(floor, 1, rgb(0x7A4E2C));
    cairo_set_source(cr, floor);
    // The path is kept because the clip two lines below uses the same outline.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for(int i = -30; i <= 30; ++i) {
        // Plank lines stand 95 apart at H + 300 and 18 percent of that at the back wall. The line
        // for i = 1 runs from 537.1 at the wall to 615 below the picture; extended upward, the
        // lines meet at x = 520, near y = 279.
        const double fx = vx + i * 95;
        cairo_move_to(cr, vx + (fx - vx) * 0.18, by1);
        cairo_line_to(cr, fx, H + 300);
        set(cr, rgb(0x4E301A), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The box spans the whole width, but the clip set above keeps the grain on the floor.
    streaks(cr, 11, 900, 0, by1, W, H, true, rgb(0x5A3820), 0.18);
    cairo_restore(cr);
    /* Skirting. */
    polygon(cr, {{bx0, by1 - 8}, {bx1, by1 - 8}, {bx1, by1}, {bx0, by1}});
    set(cr, rgb(0xF6F1EA));
    cairo_fill(cr);
    /* Window in the left wall with a garden behind it. */
    auto window_shape = [&](cairo_t * c) { polygon(c, {{40, 70}, {180, 98}, {180, 318}, {40, 360}}); };
    cairo_save(cr);
    window_shape(cr);
    cairo_clip(cr);
    fill_vertical(cr, 0, 60, 200, 360, rgb(0xBFDDF5), rgb(0xEAF4FB));
    ellipse(cr, 110, 300, 140, 60);
    set(cr, rgb(0x7FA860));
    cairo_fill(cr);
    ellipse(cr, 70, 240, 50, 70);
    set(cr, rgb(0x5F8C46));
    cairo_fill(cr);
    // The clip has to go before the frame is stroked, or it would cut away the outer half of the 8
    // pixel line.
    cairo_restore(cr);
    window_shape(cr);
    set(cr, rgb(0xFFFFFF));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The bar ends on the slanted edges: halfway between x = 40 and 180 the upper edge is at (70 +
    // 98) / 2 = 84 and the lower at (360 + 318) / 2 = 339.
    cairo_move_to(cr, 110, 84);
    cairo_line_to(cr, 110, 339);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    /* Sunlight falling through the window onto the floor and the back wall. */
    soft(cr, 18, 0.55, [&](cairo_t * c) {
        polygon(c, {{200, 420}, {480, 400}, {660, H}, {250, H}});
        set(c, rgb(0xFFF3D6));
        cairo_fill(c);
        // This patch carries 0.6 of its own on top of the layer's 0.55, so the light on the wall
        // reaches about 0.33, weaker than on the floor.
        polygon(c, {{300, 120}, {420, 135}, {420, 300}, {300, 330}});
        set(c, rgb(0xFFF6E2), 0.6);
        cairo_fill(c);
    });
    /* Picture on the back wall, with its shadow. */
    soft(cr, 6, 0.45, [&](cairo_t * c) {
        // The same size as the frame drawn next, moved 8 pixels right and down, so the shadow
        // shows along those two sides.
        cairo_rectangle(c, 458, 118, 170, 112);
        set(c, rgb(0x3A2A1A));
        cairo_fill(c);
    });
    cairo_rectangle(cr, 450, 110, 170, 112);
    set(cr, rgb(0x2B2B2B));
    cairo_fill(cr);
    cairo_rectangle(cr, 460, 120, 150, 92);
    fill_vertical(cr, 460, 120, 610, 212, rgb(0xE8A86C), rgb(0x5872A0));
    // The hills start and end on the lower corners of the 150 x 92 picture, so they stay inside
    // the 10 pixel frame without a clip.
    polygon(cr, {{460, 212}, {500, 170}, {540, 195}, {580, 160}, {610, 190}, {610, 212}});
    set(cr, rgb(0x34405E));
    cairo_fill(cr);
    /* Rug in perspective. */
    ellipse(cr, 540, 470, 330, 62);
    set(cr, rgb(0xCDBFA8));
    cairo_fill(cr);
    ellipse(cr, 540, 470, 300, 52);
    set(cr, rgb(0xB9A88E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    /* Sofa shadow, then the sofa. */
    soft(cr, 14, 0.6, [&](cairo_t * c) {
        ellipse(c, 560, 420, 270, 30);
        set(c, rgb(0x1A120A));
        cairo_fill(c);
    });
    // The gradient spans the height of the one cushion, so each part of the sofa runs from light
    // at its top to dark at its bottom. Parts drawn later cover earlier ones: the arms overlap the
    // ends of the seat, and the throw pillows come last.
    auto cushion = [&](double x, double y, double w, double h, double r, Rgb light, Rgb dark) {
        cairo_pattern_t * p = cairo_pattern_create_linear(0, y, 0, y + h);
        stop(p, 0, light);
        stop(p, 1, dark);
        rounded_rect(cr, x, y, w, h, r);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    cushion(320, 250, 480, 120, 26, rgb(0x5E7F8C), rgb(0x3F5A66)); /* back */
    cushion(300, 320, 520, 95, 22, rgb(0x6B8E9C), rgb(0x44606C)); /* seat */
    cushion(285, 290, 60, 130, 24, rgb(0x5A7A87), rgb(0x3A5560)); /* arms */
    cushion(775, 290, 60, 130, 24, rgb(0x557582), rgb(0x344E58));
    for(double x : {360.0, 560.0}) cushion(x, 300, 180, 40, 16, rgb(0x7499A8), rgb(0x54727E));
    cushion(390, 262, 90, 70, 18, rgb(0xE9C46A), rgb(0xC99B3E)); /* throw pillows */
    cushion(640, 262, 90, 70, 18, rgb(0xE07A5F), rgb(0xB35A42));
    /* Floor lamp with a warm glow. */
    set(cr, rgb(0x2A2A2A));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 880, 470);
    cairo_line_to(cr, 880, 170);
    cairo_stroke(cr);
    ellipse(cr, 880, 472, 34, 8);
    cairo_fill(cr);
    // The glow is centred on the top of the pole and painted before the shade, which therefore
    // stays sharp in front of it.
    soft(cr, 30, 0.7, [&](cairo_t * c) {
        ellipse(c, 880, 170, 110, 90);
        set(c, rgb(0xFFD98A));
        cairo_fill(c);
    });
    polygon(cr, {{845, 130}, {915, 130}, {935, 190}, {825, 190}});
    cairo_pattern_t * shade = cairo_pattern_create_linear(825, 0, 935, 0);
    stop(shade, 0, rgb(0xFFF1CF));
    stop(shade, 1, rgb(0xE8C98A));
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    plant(cr, 230, 455, 1.0, 5);
}

// x and base give the foot of the trunk. With height 260 the trunk narrows from 26 to 13 pixels
// and stops 156 above the ground, while the crown is centred 177 above it with a radius of 94, so
// leaves hide the cut end.
void tree(cairo_t * cr, double x, double base, double height, unsigned seed, Rgb leaf)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    cairo_pattern_t * bark = cairo_pattern_create_linear(x - 10, 0, x + 10, 0);
    stop(bark, 0, rgb(0x6B4E34));
    stop(bark, 1, rgb(0x3A2A1C));
    polygon(cr, {{x - height * 0.05, base},
                 {x + height * 0.05, base},
                 {x + height * 0.025, base - height * 0.6},
                 {x - height * 0.025, base - height * 0.6}});
    cairo_set_source(cr, bark);
    cairo_fill(cr);
    cairo_pattern_destroy(bark);
    const double cy = base - height * 0.68;
    const double rad = height * 0.36;
    for(int i = 0; i < 70; ++i) {
        const double a = u(rng) * 2 * M_PI;
        // The square root spreads the leaves evenly over the disc; a plain random radius would
        // crowd them in the middle.
        const double d = std::sqrt(u(rng)) * rad;
        const double px = x + std::cos(a) * d * 1.1;
        const double py = cy + std::sin(a) * d * 0.85;
        /* Leaves to the upper left catch the sun. */
        const double light = std::clamp(0.75 + 0.5 * ((x - px) + (cy - py)) / (2 * rad), 0.45, 1.25);
        ellipse(cr, px, py, rad * (0.22 + 0.18 * u(rng)), rad * (0.2 + 0.15 * u(rng)));
        set(cr, {std::min(1.0, leaf.r * light), std::min(1.0, leaf.g * light), std::min(1.0, leaf.b * light)}, 0.9);
        cairo_fill(cr);
    }
}

/* A back garden on a summer morning: lawn, a stone path to a shed, flower beds and trees. */
void garden(cairo_t * cr)
{
    const double W = kPhotoW, H = kPhotoH;
    const double horizon = 250;
    fill_vertical(cr, 0, 0, W, horizon, rgb(0x5B9BD9), rgb(0xCFE6F7));
    soft(cr, 20, 0.85, [&](cairo_t * c) {
        set(c, rgb(0xFFFFFF));
        // The first entry names std::tuple and so fixes the type of the list; the bare braces
        // after it convert to that type. The values are centre and size of one puff, drawn wider
        // than high.
        for(auto [x, y, r] : {std::tuple{180.0, 70.0, 50.0},
                              {240.0, 60.0, 60.0},
                              {300.0, 78.0, 45.0},
                              {650.0, 50.0, 40.0},
                              {700.0, 42.0, 55.0},
                              {760.0, 58.0, 38.0}}) {
            ellipse(c, x, y, r * 1.4, r * 0.6);
            cairo_fill(c);
        }
    });
    /* Distant hedge and trees in haze. */
    soft(cr, 4, 1.0, [&](cairo_t * c) {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> u(0, 1);
        for(int i = 0; i < 40; ++i) {
            // Neighbours are 26 apart and at least 30 wide to each side, so they overlap into an
            // unbroken hedge. The last centre, 39 * 26 = 1014, lies past the right edge.
            ellipse(c, i * 26.0, horizon - 10 - 30 * u(rng), 30 + 20 * u(rng), 40 + 30 * u(rng));
            set(c, rgb(0x6F9070));
            cairo_fill(c);
        }
    });
    /* Lawn. */
    fill_vertical(cr, 0, horizon - 6, W, H, rgb(0x8DBF5A), rgb(0x3F7A2A));
    {
        std::mt19937 rng(9);
        std::uniform_real_distribution<double> u(0, 1);
        for(int i = 0; i < 9000; ++i) {
            // An exponent below 1 moves blades toward the viewer: a random 0.5 becomes 0.616 and
            // lands at y = 428, not at 394.5. The length grows with the same distance, from 2 at
            // the horizon to 14 at the lower edge.
            const double y = horizon + std::pow(u(rng), 0.7) * (H - horizon);
            const double x = u(rng) * W;
            const double len = 2 + (y - horizon) / (H - horizon) * 12;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + (u(rng) - 0.5) * 3, y - len);
            set(cr, u(rng) < 0.5 ? rgb(0x2E5E1E) : rgb(0xA8D46E), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    /* Mowing stripes. */
    for(int i = -6; i < 8; i += 2) {
        polygon(cr,
                {{480 + i * 25, horizon}, {480 + (i + 1) * 25, horizon}, {480 + (i + 1) * 220, H}, {480 + i * 220, H}});
        set(cr, rgb(0xFFFFFF), 0.05);
        cairo_fill(cr);
    }
    /* Shed at the end of the garden. */
    soft(cr, 6, 0.5, [&](cairo_t * c) {
        ellipse(c, 490, 262, 90, 10);
        set(c, rgb(0x203018));
        cairo_fill(c);
    });
    cairo_rectangle(cr, 420, 170, 140, 90);
    set(cr, rgb(0x9C6B44));
    cairo_fill(cr);
    // The boards' grain uses the shed's own box and comes before roof, door and window, which then
    // cover it.
    streaks(cr, 4, 80, 420, 170, 560, 260, false, rgb(0x5E3E24), 0.5);
    polygon(cr, {{405, 175}, {490, 125}, {575, 175}});
    set(cr, rgb(0x4A4A52));
    cairo_fill(cr);
    cairo_rectangle(cr, 470, 200, 40, 60);
    set(cr, rgb(0x5A3B22));
    cairo_fill(cr);
    cairo_rectangle(cr, 520, 190, 26, 22);
    set(cr, rgb(0xD8E8F0));
    cairo_fill(cr);
    /* Stone path from the viewer to the shed door. */
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> u(0, 1);
    for(int i = 0; i < 11; ++i) {
        const double t = i / 10.0;
        // The exponent packs far stones together: t = 0.5 gives 0.33 and y = 364, well above the
        // middle of the path. The last stone has its centre at 559, below the picture, and shows
        // just its upper rim.
        const double y = 268 + std::pow(t, 1.6) * (H - 248);
        const double x = 490 + std::pow(t, 1.6) * -60;
        const double rx = 14 + t * t * 90;
        const double ry = 3 + t * t * 22;
        soft(cr, 3, 0.5, [&](cairo_t * c) {
            ellipse(c, x + 3, y + 3, rx, ry);
            set(c, rgb(0x1E2E14));
            cairo_fill(c);
        });
        ellipse(cr, x + (u(rng) - 0.5) * 10 * t, y, rx, ry);
        cairo_pattern_t * p = cairo_pattern_create_radial(x - rx / 3, y - ry / 2, 1, x, y, rx);
        stop(p, 0, rgb(0xD8D2C6));
        stop(p, 1, rgb(0x9C958A));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    /* Flower beds along both sides. */
    for(int side = 0; side < 2; ++side) {
        for(int i = 0; i < 420; ++i) {
            // t is the depth and drives position, spread and size together. The inner edges of the
            // two beds are at 380 and 600 at the far end and at 120 and 860 at the near end, so
            // the beds open out around the path.
            const double t = u(rng);
            const double y = 265 + std::pow(t, 1.4) * (H - 250);
            const double spread = 40 + t * 260;
            const double x =
                side == 0 ? 420 - spread - u(rng) * 60 * (0.3 + t) : 560 + spread + u(rng) * 60 * (0.3 + t);
            const double r = 1.5 + t * 7;
            ellipse(cr, x, y, r * 1.8, r * 1.2);
            set(cr, rgb(0x2F5E24), 0.8);
            cairo_fill(cr);
            ellipse(cr, x, y - r, r, r);
            const Rgb colours[] = {rgb(0xE94F64), rgb(0xF6C945), rgb(0xFFFFFF), rgb(0xB36BD6), rgb(0xF28C38)};
            set(cr, colours[i % 5]);
            cairo_fill(cr);
        }
    }
    // The trees come after the beds, so trunks and crowns stand in front of flowers at the same
    // place.
    tree(cr, 150, 300, 260, 7, rgb(0x4C7F38));
    tree(cr, 820, 290, 230, 8, rgb(0x557F3A));
    /* Soft leaves of a branch close to the lens. */
    soft(cr, 12, 0.85, [&](cairo_t * c) {
        // A generator of its own, so the branch stays the same when stones or flowers change.
        std::mt19937 r2(15);
        std::uniform_real_distribution<double> v(0, 1);
        for(int i = 0; i < 30; ++i) {
            ellipse(c, W - 40 - v(r2) * 140, v(r2) * 140, 30, 16);
            set(c, rgb(0x2C5A20));
            cairo_fill(c);
        }
    });
}

/* A quiet street at dusk: terraced houses with lit windows, street lamps, the road into the distance. */
void street(cairo_t * cr)
{
    const double W = kPhotoW, H = kPhotoH;
    // Road, pavement, centre line and house fronts are all computed from this point, so they move
    // together when it changes. The silhouettes use its height, while the car stands at fixed
    // positions.
    const double vx = 560, vy = 270;
    {
        cairo_pattern_t * sky = cairo_pattern_create_linear(0, 0, 0, vy);
        stop(sky, 0, rgb(0x1F2A55));
        stop(sky, 0.55, rgb(0x6A4E80));
        stop(sky, 1, rgb(0xF29A5E));
        // The gradient ends at the horizon but the rectangle covers the whole canvas; below the
        // horizon cairo repeats the last colour until the road and houses are painted over it.
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
    }
    /* Road and pavements converging on the vanishing point. */
    polygon(cr, {{vx - 4, vy}, {vx + 4, vy}, {W + 200, H}, {-100, H}});
    fill_vertical(cr, 0, vy, W, H, rgb(0x4A4754), rgb(0x2A2830));
    cairo_save(cr);
    // Filling cleared the path, so the outline is built again, this time as the clip that keeps
    // the grain on the road.
    polygon(cr, {{vx - 4, vy}, {vx + 4, vy}, {W + 200, H}, {-100, H}});
    cairo_clip(cr);
    std::mt19937 grain(2);
    std::uniform_real_distribution<double> g(0, 1);
    for(int i = 0; i < 6000; ++i) {
        const double y = vy + std::pow(g(grain), 0.8) * (H - vy);
        // Grains widen with the distance from the horizon, from a radius of 1 to about 2.3 at the
        // lower edge.
        ellipse(cr, g(grain) * W, y, 1 + (y - vy) / 200, 0.6 + (y - vy) / 400);
        set(cr, g(grain) < 0.5 ? rgb(0x1A1A20) : rgb(0x6A6874), 0.4);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    /* Centre line dashes. */
    for(int i = 0; i < 12; ++i) {
        // Squaring makes the dashes short and close near the horizon. The first ends half a pixel
        // below it, while the last runs from y = 496 to 517. Adding 0.5 ends each dash halfway to
        // the next one before squaring.
        const double t0 = std::pow(i / 12.0, 2.0), t1 = std::pow((i + 0.5) / 12.0, 2.0);
        const double y0 = vy + t0 * (H - vy), y1 = vy + t1 * (H - vy);
        const double x0 = vx + t0 * (500 - vx), x1 = vx + t1 * (500 - vx);
        const double w0 = 0.5 + t0 * 10, w1 = 0.5 + t1 * 10;
        polygon(cr, {{x0 - w0, y0}, {x0 + w0, y0}, {x1 + w1, y1}, {x1 - w1, y1}});
        set(cr, rgb(0xE8E2C8), 0.85);
        cairo_fill(cr);
    }
    /* Pavement on the right. */
    polygon(cr, {{vx + 4, vy}, {vx + 14, vy}, {W + 600, H}, {W + 200, H}});
    set(cr, rgb(0x7C7682));
    cairo_fill(cr);
    /* Houses on the left side, each a facade seen at an angle toward the vanishing point. */
    auto facade_point = [&](double t, double h) { /* t: 0 near, 1 at the vanishing point; h: 0 ground, 1 roof */
                                                  const double x = -60 + t * (vx - 30 + 60);
                                                  const double ground = H + 40 + t * (vy - H - 40);
                                                  const double roof = -40 + t * (vy - 40 + 40);
                                                  return std::pair{x, ground + h * (roof - ground)};
    };
    const Rgb bricks[] = {rgb(0x8A4B3A), rgb(0xB8A58A), rgb(0x6E5A4E), rgb(0xA9683E), rgb(0x8C8074)};
    double t = 0;
    for(int house = 0; t < 0.93; ++house) {
        // Each house takes about a quarter of what is left, so the houses narrow with distance:
        // the first ends at 0.272, the second at about 0.475. Since t is below 0.93 here, t1 stays
        // below 0.97, which keeps the factor 1 - t1 for the roof edge positive.
        const double t1 = t + 0.28 * (1 - t) * 0.9 + 0.02;
        // Alternate houses reach 0.92 and 0.82 of the full height, which breaks up the roof line.
        const double roof = 0.92 - 0.1 * (house % 2);
        auto [ax, ay] = facade_point(t, 0);
        auto [bx, by] = facade_point(t1, 0);
        auto [cx, cy] = facade_point(t1, roof);
        auto [dx, dy] = facade_point(t, roof);
        polygon(cr, {{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}});
        const Rgb b = bricks[house % 5];
        // Runs from the near to the far edge and darkens on the way. Blue is reduced less than red
        // and green, which gives the brick an evening tint.
        cairo_pattern_t * p = cairo_pattern_create_linear(ax, 0, bx, 0);
        stop(p, 0, {b.r * 0.55, b.g * 0.55, b.b * 0.6});
        stop(p, 1, {b.r * 0.35, b.g * 0.35, b.b * 0.42});
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        /* Windows in two rows, warm light for most. */
        for(int row = 0; row < 2; ++row) {
            for(int col = 0; col < 2; ++col) {
                // Columns are fractions of the house, 15 to 40 and 60 to 85 percent of its width,
                // so the windows shrink along with the facade.
                const double s0 = t + (t1 - t) * (0.15 + col * 0.45), s1 = t + (t1 - t) * (0.4 + col * 0.45);
                const double h0 = 0.22 + row * 0.38, h1 = 0.45 + row * 0.38;
                auto [p0x, p0y] = facade_point(s0, h0);
                auto [p1x, p1y] = facade_point(s1, h0);
                auto [p2x, p2y] = facade_point(s1, h1);
                auto [p3x, p3y] = facade_point(s0, h1);
                // For house 0 the sums are 0, 1, 1 and 2, so one window is dark; for house 2 they
                // are 2, 3, 3 and 4, so two are.
                const bool lit = (house + row + col) % 3 != 0;
                if(lit) {
                    soft(cr, 10, 0.6, [&](cairo_t * c) {
                        polygon(c, {{p0x, p0y}, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}});
                        set(c, rgb(0xFFB347));
                        // The wide outline makes the light larger than the pane, so a halo remains
                        // visible around it when the sharp pane is drawn on top.
                        cairo_set_line_width(c, 12);
                        cairo_stroke_preserve(c);
                        cairo_fill(c);
                    });
                }
                polygon(cr, {{p0x, p0y}, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}});
                set(cr, lit ? rgb(0xFFD98C) : rgb(0x2A3048));
                cairo_fill(cr);
            }
        }
        /* Roof edge. */
        polygon(cr, {{dx, dy}, {cx, cy}, {cx, cy - 8 * (1 - t1)}, {dx, dy - 12 * (1 - t)}});
        set(cr, rgb(0x1E1A22));
        cairo_fill(cr);
        // The next house starts where this one ends, without a gap.
        t = t1;
    }
    /* Trees and houses far on the right, in silhouette. */
    soft(cr, 2, 1.0, [&](cairo_t * c) {
        for(int i = 0; i < 8; ++i) {
            const double x = 620 + i * 45;
            // The roofs rise by 4 per block toward the viewer, and the remainder adds steps of 18
            // so that they do not form a straight slope.
            const double top = vy - 40 - (i % 3) * 18 - i * 4;
            cairo_rectangle(c, x, top, 44, vy - top + 6);
            set(c, rgb(0x2C2540));
            cairo_fill(c);
        }
        for(auto [x, y, r] :
            {std::tuple{850.0, 230.0, 34.0}, {885.0, 215.0, 40.0}, {920.0, 232.0, 30.0}, {950.0, 222.0, 36.0}}) {
            ellipse(c, x, y, r, r * 1.1);
            set(c, rgb(0x1F1C30));
            cairo_fill(c);
        }
    });
    /* Street lamps along the right pavement with halos. */
    for(int i = 0; i < 4; ++i) {
        // The lamps go from near to far, and 1 - tt scales position, height, line width and halo
        // alike. For i = 0 it is 0.91: the pole is 313 high at x = 972, just outside the picture,
        // with its head reaching in to 935. For i = 3 it is 0.28: a pole of 125 at x = 709.
        const double tt = std::pow((i + 1) / 5.0, 1.5);
        const double x = vx + 30 + (1 - tt) * 420;
        const double base = vy + (1 - tt) * (H - vy);
        const double height = 40 + (1 - tt) * 300;
        set(cr, rgb(0x16141C));
        cairo_set_line_width(cr, 1 + (1 - tt) * 5);
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, base - height);
        cairo_line_to(cr, x - height * 0.12, base - height);
        cairo_stroke(cr);
        // The arm ends at this x, and the light hangs 4 pixels below it. Halo, bulb and the pool
        // on the road share the position, so they stay lined up.
        const double lx = x - height * 0.12, ly = base - height + 4;
        soft(cr, int(6 + (1 - tt) * 26), 0.9, [&](cairo_t * c) {
            ellipse(c, lx, ly, 6 + (1 - tt) * 40, 6 + (1 - tt) * 40);
            set(c, rgb(0xFFD27A));
            cairo_fill(c);
        });
        ellipse(cr, lx, ly, 1.5 + (1 - tt) * 6, 1 + (1 - tt) * 4);
        set(cr, rgb(0xFFF6DA));
        cairo_fill(cr);
        /* Pool of light on the road. */
        soft(cr, 20, 0.35, [&](cairo_t * c) {
            ellipse(c, lx, base, 20 + (1 - tt) * 140, 4 + (1 - tt) * 30);
            set(c, rgb(0xFFC46A));
            cairo_fill(c);
        });
    }
    /* A parked car on the left, its tail lights glowing. */
    soft(cr, 8, 0.7, [&](cairo_t * c) {
        ellipse(c, 180, 500, 150, 20);
        set(c, rgb(0x000000));
        cairo_fill(c);
    });
    rounded_rect(cr, 50, 400, 270, 90, 22);
    fill_vertical(cr, 50, 400, 320, 490, rgb(0x3C5A78), rgb(0x1C2838));
    rounded_rect(cr, 50, 400, 270, 90, 22);
    cairo_fill(cr);
    polygon(cr, {{95, 405}, {130, 350}, {255, 350}, {290, 405}});
    set(cr, rgb(0x2E4660));
    cairo_fill(cr);
    polygon(cr, {{110, 402}, {138, 360}, {248, 360}, {274, 402}});
    set(cr, rgb(0x7A8AA8), 0.8);
    cairo_fill(cr);
    for(double x : {90.0, 280.0}) {
        ellipse(cr, x, 490, 32, 32);
        set(cr, rgb(0x111111));
        cairo_fill(cr);
        ellipse(cr, x, 490, 14, 14);
        set(cr, rgb(0x777777));
        cairo_fill(cr);
    }
    // Drawn after the body because the lights are nothing but these blurred shapes; paint laid
    // over them would hide them.
    soft(cr, 8, 0.9, [&](cairo_t * c) {
        for(double x : {62.0, 308.0}) {
            ellipse(c, x, 430, 16, 8);
            set(c, rgb(0xFF3020));
            cairo_fill(c);
        }
    });
}

/* A kitchen in the evening: wall cabinets, a counter with a hob and pendant lights. */
void kitchen(cairo_t * cr)
{
    const double W = kPhotoW, H = kPhotoH;
    fill_vertical(cr, 0, 0, W, H, rgb(0xE9E4DC), rgb(0xCFC7BB));
    /* Tiled splash-back. */
    cairo_save(cr);
    cairo_rectangle(cr, 0, 200, W, 130);
    // The last row and the tiles at the sides reach past the band; the clip trims them.
    cairo_clip(cr);
    fill_vertical(cr, 0, 200, W, 330, rgb(0xD9E2E3), rgb(0xC3CED0));
    for(double y = 200; y < 330; y += 22) {
        // Every other row moves by half a tile: the row at y = 222 starts at -44 + 22 = -22.
        // Starting left of the picture fills the cut tile at the edge. Each 42 x 20 tile in its 44
        // x 22 cell leaves a joint of 2 pixels.
        const double shift = (int((y - 200) / 22) % 2) * 22;
        for(double x = -44 + shift; x < W; x += 44) {
            rounded_rect(cr, x + 1, y + 1, 42, 20, 2);
            set(cr, rgb(0xFFFFFF), 0.35);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    /* Wall cabinets with shadows below them. */
    soft(cr, 10, 0.5, [&](cairo_t * c) {
        // Begins at the lower edge of the cabinets, 20 + 170 = 190. The cabinets are painted next
        // and cover what the blur spreads upward.
        cairo_rectangle(c, 0, 190, 600, 28);
        set(c, rgb(0x3A3A30));
        cairo_fill(c);
    });
    for(int i = 0; i < 4; ++i) {
        const double x = 6 + i * 148;
        cairo_pattern_t * p = cairo_pattern_create_linear(x, 0, x + 142, 0);
        stop(p, 0, rgb(0x51705C));
        stop(p, 1, rgb(0x3F5A49));
        rounded_rect(cr, x, 20, 142, 170, 4);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        rounded_rect(cr, x + 12, 32, 118, 146, 3);
        set(cr, rgb(0x2E4436), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + 62, 150, 18, 4);
        set(cr, rgb(0xC9A86A));
        cairo_fill(cr);
    }
    /* Window at the right with evening sky. */
    cairo_rectangle(cr, 680, 40, 230, 180);
    fill_vertical(cr, 680, 40, 910, 220, rgb(0x30467A), rgb(0xE7955A));
    soft(cr, 3, 1.0, [&](cairo_t * c) {
        polygon(c, {{680, 220}, {680, 170}, {730, 150}, {790, 175}, {850, 140}, {910, 165}, {910, 220}});
        set(c, rgb(0x2A2638));
        cairo_fill(c);
    });
    cairo_rectangle(cr, 680, 40, 230, 180);
    set(cr, rgb(0xF7F4EE));
    // The frame comes after sky and skyline, so its wide stroke lies over their edges.
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_move_to(cr, 795, 40);
    cairo_line_to(cr, 795, 220);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    /* Counter top and lower cabinets. */
    fill_vertical(cr, 0, 330, W, 352, rgb(0xF2EFEA), rgb(0xBDB6AC));
    streaks(cr, 17, 200, 0, 330, W, 352, true, rgb(0x8E8478), 0.25);
    fill_vertical(cr, 0, 352, W, H, rgb(0x46644F), rgb(0x2E4234));
    for(int i = 0; i < 7; ++i) {
        // Doors are 130 wide at a pitch of 138; the seventh ends at 966 and is cut by the right
        // edge of the picture.
        const double x = 8 + i * 138;
        rounded_rect(cr, x, 364, 130, 160, 4);
        set(cr, rgb(0x263A2C), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + 50, 376, 30, 4);
        set(cr, rgb(0xC9A86A));
        cairo_fill(cr);
    }
    /* Things on the counter: a hob, a kettle, a bowl of lemons, a chopping board, herbs. */
    ellipse(cr, 240, 334, 60, 6);
    set(cr, rgb(0x1C1C1C));
    cairo_fill(cr);
    soft(cr, 6, 0.45, [&](cairo_t * c) {
        ellipse(c, 250, 332, 46, 6);
        set(c, rgb(0x000000));
        cairo_fill(c);
    });
    {
        cairo_pattern_t * p = cairo_pattern_create_linear(205, 0, 285, 0);
        stop(p, 0, rgb(0xF0F0F0));
        stop(p, 0.35, rgb(0xB8BCC0));
        stop(p, 1, rgb(0x5C6066));
        cairo_move_to(cr, 210, 330);
        cairo_curve_to(cr, 200, 280, 220, 262, 245, 262);
        cairo_curve_to(cr, 270, 262, 290, 280, 280, 330);
        // Closing the path draws the flat bottom of the kettle along y = 330, where the counter
        // begins.
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        set(cr, rgb(0x2A2A2A));
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 222, 268);
        cairo_curve_to(cr, 225, 240, 265, 240, 268, 268);
        cairo_stroke(cr);
    }
    soft(cr, 6, 0.45, [&](cairo_t * c) {
        ellipse(c, 470, 333, 70, 7);
        set(c, rgb(0x000000));
        cairo_fill(c);
    });
    rounded_rect(cr, 400, 318, 150, 14, 4);
    fill_vertical(cr, 400, 318, 550, 332, rgb(0xD8A872), rgb(0x9C6E40));
    rounded_rect(cr, 400, 318, 150, 14, 4);
    cairo_fill(cr);
    // The lemons are painted before the bowl, so its front hides whatever lies below the rim at y
    // = 312.
    for(auto [x, y] : {std::pair{455.0, 300.0}, {485.0, 298.0}, {470.0, 282.0}}) {
        ellipse(cr, x, y, 17, 14);
        cairo_pattern_t * p = cairo_pattern_create_radial(x - 5, y - 5, 1, x, y, 18);
        stop(p, 0, rgb(0xFFF27A));
        stop(p, 1, rgb(0xD8B020));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_move_to(cr, 430, 312);
    cairo_curve_to(cr, 440, 332, 510, 332, 520, 312);
    cairo_close_path(cr);
    set(cr, rgb(0xF4F2EE));
    cairo_fill(cr);
    plant(cr, 610, 332, 0.55, 13);
    /* Pendant lights with warm glows. */
    for(double x : {300.0, 520.0, 740.0}) {
        set(cr, rgb(0x222222));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 60);
        cairo_stroke(cr);
        // The glow comes between cord and shade: it softens the cord while the shade stays sharp
        // in front. It also replaces the source, so the shade sets its colour anew.
        soft(cr, 24, 0.75, [&](cairo_t * c) {
            ellipse(c, x, 110, 90, 60);
            set(c, rgb(0xFFD58A));
            cairo_fill(c);
        });
        cairo_move_to(cr, x - 30, 100);
        cairo_curve_to(cr, x - 30, 70, x - 12, 60, x, 60);
        cairo_curve_to(cr, x + 12, 60, x + 30, 70, x + 30, 100);
        cairo_close_path(cr);
        set(cr, rgb(0x2C2C2C));
        cairo_fill(cr);
        ellipse(cr, x, 100, 24, 6);
        set(cr, rgb(0xFFF4D2));
        cairo_fill(cr);
    }
    /* Warm light on the counter below the pendants. */
    soft(cr, 30, 0.35, [&](cairo_t * c) {
        ellipse(c, 520, 345, 380, 40);
        set(c, rgb(0xFFE2A8));
        cairo_fill(c);
    });
}

bool write_jpeg(cairo_surface_t * s, const std::string & path)
{
    FILE * f = std::fopen(path.c_str(), "wb");
    if(f == nullptr) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The error handler must be in place before the compressor is created, which can itself report
    // errors. The standard handler prints a message and ends the program on a fatal error, so a
    // false result here comes from opening or closing the file.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = cairo_image_surface_get_width(s);
    c.image_height = cairo_image_surface_get_height(s);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows,
    // because the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 88, TRUE);
    jpeg_start_compress(&c, TRUE);
    cairo_surface_flush(s);
    const uint8_t * data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint8_t> row(c.image_width * 3);
    // The library advances next_scanline with each row written, so the loop has no counter of its
    // own.
    while(c.next_scanline < c.image_height) {
        const uint32_t * px = reinterpret_cast<const uint32_t *>(data + c.next_scanline * stride);
        for(unsigned x = 0; x < c.image_width; ++x) {
            // Pixels are read as whole 32-bit words with red in bits 16 to 23, which holds for
            // cairo's RGB24 whatever the byte order of the machine. The unused top byte is
            // dropped.
            row[x * 3] = uint8_t(px[x] >> 16);
            row[x * 3 + 1] = uint8_t(px[x] >> 8);
            row[x * 3 + 2] = uint8_t(px[x]);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Closing writes out what is still buffered, so a full disk can show up here.
    return std::fclose(f) == 0;
}

/* The thumbnail is the centre of the photo cut to its own shape and scaled down smoothly. */
bool write_thumbnail(cairo_surface_t * photo, int w, int h, const std::string & path)
{
    double crop_w = kPhotoW, crop_h = kPhotoW * double(h) / w;
    // The full width is tried first and given up when the photo is not high enough for it. For 270
    // x 360 that would take 1278.7 rows, so the height becomes 539 and the width 539 * 270 / 360 =
    // 404.25.
    if(crop_h > kPhotoH) {
        crop_h = kPhotoH;
        crop_w = kPhotoH * double(w) / h;
    }
    cairo_surface_t * thumb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t * cr = cairo_create(thumb);
    cairo_scale(cr, w / crop_w, h / crop_h);
    // Set after the scale, so the offset counts in photo pixels: a crop 404.25 wide moves the
    // photo 277.4 to the left and centres it.
    cairo_set_source_surface(cr, photo, -(kPhotoW - crop_w) / 2, -(kPhotoH - crop_h) / 2);
    // The filter belongs to the source pattern, so it has to follow the call that sets the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(thumb, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(thumb);
    return ok;
}

/* The maker's mark in its blue: a ring with an orbiting dot, then the name, filling the canvas
 * from edge to edge so that its drawn size is the picture's size. */
bool write_logo(const std::string & path)
{
    const int w = 474, h = 60;
    // ARGB32 starts fully transparent and no background is painted, so the mark can lie on any
    // header colour.
    cairo_surface_t * s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t * cr = cairo_create(s);
    const Rgb blue = rgb(0x2F419A);
    set(cr, blue);
    cairo_set_line_width(cr, 10);
    // The radius plus half the line width is 28, so the ring spans 3 to 59 of the 60 rows.
    cairo_arc(cr, 30, 31, 23, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 30, 31, 7, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 53, 9, 8, 0, 2 * M_PI);
    cairo_fill(cr);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 46);
    cairo_text_extents_t name{};
    // Extents depend on the current font size, so each text is measured at the size it is drawn
    // with below; a changed size must be changed in both places.
    cairo_text_extents(cr, "ORVANE", &name);
    cairo_set_font_size(cr, 27);
    cairo_text_extents_t tag{};
    cairo_text_extents(cr, "home panel", &tag);
    const double left = 78, right = w - 1, gap = 14;
    // From the pen's start to the right edge of the last letter's ink, rather than to its advance,
    // which would leave a margin at the right.
    const double natural = name.x_advance + gap + tag.width + tag.x_bearing;
    cairo_save(cr);
    cairo_translate(cr, left - name.x_bearing, 0);
    // Stretches the text sideways alone, so it fills the space up to the right edge whatever width
    // the font gives, while its height stays as set.
    cairo_scale(cr, (right - left) / natural, 1.0);
    cairo_set_font_size(cr, 46);
    cairo_move_to(cr, 0, 48);
    cairo_show_text(cr, "ORVANE");
    cairo_set_font_size(cr, 27);
    cairo_move_to(cr, name.x_advance + gap, 48);
    cairo_show_text(cr, "home panel");
    cairo_restore(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Ties a scene to the size of its thumbnail; main goes through a table of these.
struct Photo {
    void (*paint)(cairo_t *);
    int thumb_w, thumb_h; /* each thumbnail has its own shape */
};

} // namespace

int main(int argc, char ** argv)
{
    if(argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: draw_photos OUTPUT_DIR [PREVIEW_DIR]\n");
        return 2;
    }
    // The directories must already exist, since opening a file does not create them.
    const std::string dir = argv[1];
    // The position in this table is the number in the file names, photo_0 to photo_3, and also
    // sets the grain seed, so reordering it changes which picture each file holds.
    const Photo photos[] = {{living_room, 320, 180}, {garden, 270, 360}, {street, 320, 240}, {kitchen, 320, 180}};
    for(int i = 0; i < 4; ++i) {
        cairo_surface_t * s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPhotoW, kPhotoH);
        cairo_t * cr = cairo_create(s);
        photos[i].paint(cr);
        cairo_destroy(cr);
        // Runs once the drawing context is gone and before anything is saved, so the JPEG, the
        // thumbnail and the preview all carry the same grain and rim.
        finish(s, 100 + i, 3.0, 0.35);
        const std::string base = dir + "/photo_" + std::to_string(i);
        if(!write_jpeg(s, base + ".jpg") || !write_thumbnail(s, photos[i].thumb_w, photos[i].thumb_h, base + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", base.c_str());
            return 1;
        }
        if(argc == 3)
            cairo_surface_write_to_png(s, (std::string(argv[2]) + "/photo_" + std::to_string(i) + ".png").c_str());
        cairo_surface_destroy(s);
    }
    if(!write_logo(dir + "/orvane_logomark_blue.png")) {
        std::fprintf(stderr, "cannot write the logo\n");
        return 1;
    }
    return 0;
}
