/* Draws every built-in picture of the three programs as a PNG file.
 *
 *   draw_images OUT_DIR
 *
 * One PNG per image, named after its descriptor (img_xxx.png); lvimg turns them into C.
 * All artwork is vector drawing with anti-aliased edges, so sizes stay exact and a change
 * of look is a change of code here. */
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

struct rgb {
    double r, g, b;
};

// Takes 0xRRGGBB and scales each byte to the 0 to 1 range cairo expects: 0x29289D becomes 41/255,
// 40/255 and 157/255, about 0.16, 0.16 and 0.62.
constexpr rgb hex(unsigned value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

void set(cairo_t * cr, rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fill_all(cairo_t * cr, rgb c)
{
    set(cr, c);
    cairo_paint(cr);
}

// Adds the outline to the current path and draws nothing itself. cairo_arc joins each corner to
// the previous one with a straight line, which forms the sides. The new sub-path keeps a line from
// being drawn from an earlier current point to the first corner. r should not exceed half the
// shorter side.
void rounded_rect(cairo_t * cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Replaces the current path, unlike rounded_rect. With no current point, the first cairo_line_to
// acts as a move, so the first point needs no special case.
void polygon(cairo_t * cr, const std::vector<std::pair<double, double>> & points)
{
    cairo_new_path(cr);
    for(const auto & [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

/* Text centred on (cx, baseline y) or left-aligned at x, in a face that fontconfig resolves. */
double text_width(cairo_t * cr, const char * text)
{
    // Measures with the face and size set on cr at this moment, so the caller must select the font
    // it will draw with before calling.
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.x_advance;
}

// x is the left origin and y the baseline; callers that align right subtract text_width from the
// right edge themselves. The font and size stay selected on cr afterwards.
void text_at(cairo_t * cr, const char * face, bool bold, double size, double x, double y, const char * text)
{
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

/* ---------------------------------------------------------------------------------------------
 * sorvik */

const rgb wordmark_blue = hex(0x29289D);

void draw_wordmark(cairo_t * cr, int w, int h)
{
    fill_all(cr, hex(0xFFFFFF));
    /* Logomark: a crescent, the disc of the name's initial with a bite out of it. */
    const double cy = h / 2.0, r = 38;
    set(cr, wordmark_blue);
    cairo_arc(cr, 58, cy, r, 0, 2 * pi);
    cairo_fill(cr);
    set(cr, hex(0xFFFFFF));
    // The bite's centre lies about 17.2 from the disc's centre and its radius is 23.56. The sum,
    // about 40.8, exceeds the disc's 38, so the bite breaks through the upper right rim instead of
    // leaving a closed hole.
    cairo_arc(cr, 72, cy - 10, r * 0.62, 0, 2 * pi);
    cairo_fill(cr);
    set(cr, wordmark_blue);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 92);
    const char * name = "Orvane";
    cairo_text_extents_t e;
    cairo_text_extents(cr, name, &e);
    const double left = 118, right = w - 16;
    // Shrinks a name that is too wide but never enlarges one. At w = 480 the room is 464 - 118 =
    // 346, so a name 692 wide would be halved.
    const double scale = std::min(1.0, (right - left) / e.width);
    cairo_save(cr);
    // Centres the inked box, not the text origin: the bearings are the offsets from the origin to
    // that box, so they are scaled and subtracted. The translation comes before cairo_scale so
    // that its amounts stay in image pixels.
    cairo_translate(cr, left + ((right - left) - e.width * scale) / 2 - e.x_bearing * scale,
                    cy - (e.y_bearing + e.height / 2) * scale);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, name);
    cairo_restore(cr);
}

void draw_arrow_right(cairo_t * cr, int, int)
{
    /* A thick block arrow; the outline sits inside the 64-pixel square with a transparent margin. */
    polygon(cr, {{6, 22}, {32, 22}, {32, 8}, {58, 32}, {32, 56}, {32, 42}, {6, 42}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, hex(0x8C8C8C));
    cairo_fill_preserve(cr);
    set(cr, hex(0xB9D7FC));
    // The stroke is centred on the outline and reaches 2 pixels beyond it, so with round joins the
    // tip at x = 58 ends at 60.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

/* ---------------------------------------------------------------------------------------------
 * shared by all three programs */

void draw_mouse_cursor(cairo_t * cr, int, int)
{
    /* Tip exactly at the top-left corner: the pointer position is the image's top-left pixel. */
    polygon(cr, {{0, 0}, {0, 17}, {4.2, 13.4}, {7.2, 19.6}, {10.2, 18.4}, {7.3, 12.3}, {12.6, 12.3}});
    set(cr, hex(0xC8C8C8));
    // Keeps the path, which the rim below strokes again; a plain cairo_fill would clear it.
    cairo_fill_preserve(cr);
    /* A faint darker rim keeps the grey arrow readable on light screens and softens its edge. */
    set(cr, hex(0x6E6E6E), 0.55);
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/* ---------------------------------------------------------------------------------------------
 * domira */

const rgb indigo = hex(0x3B3486);

// The rays run from 1.35 to 1.75 times r and their round caps add 0.14 r, so a sun with rays needs
// 1.89 r of room on each side, about 79 pixels for r = 42.
void draw_sun(cairo_t * cr, double cx, double cy, double r, rgb c, bool rays)
{
    set(cr, c);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_fill(cr);
    if(!rays) return;
    cairo_set_line_width(cr, r * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for(int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        cairo_move_to(cr, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.75, cy + std::sin(a) * r * 1.75);
    }
    cairo_stroke(cr);
}

// Builds the outline from three bumps, left to right, with cairo's connecting lines between them
// and a nearly flat closing line as the base. s scales the offsets and radii but not x and y. The
// caller fills or strokes the path.
void cloud_path(cairo_t * cr, double x, double y, double s)
{
    cairo_new_path(cr);
    cairo_arc(cr, x + 22 * s, y + 30 * s, 16 * s, pi / 2, 3 * pi / 2);
    cairo_arc(cr, x + 44 * s, y + 14 * s, 20 * s, pi, 1.85 * pi);
    // The end angle is below the start, so cairo adds a full turn and the arc runs from 1.4 pi to
    // 2.5 pi: over the top, down the right side and to the bottom.
    cairo_arc(cr, x + 72 * s, y + 26 * s, 18 * s, 1.4 * pi, pi / 2);
    cairo_close_path(cr);
}

void draw_gallery_picture(cairo_t * cr, int w, int h)
{
    set(cr, hex(0xF5A623));
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, 0, 2 * pi);
    cairo_fill(cr);

    /* The photo, slightly tilted, in a white frame. */
    cairo_save(cr);
    // From here to cairo_restore the origin is the picture's centre, so coordinates are signed
    // offsets from it and the tilt, about 4.6 degrees anticlockwise, turns the photo about its
    // middle.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.08);
    const double pw = 190, ph = 150;
    set(cr, hex(0x000000), 0.18);
    // The shadow ends at y = 89 and the white frame drawn over it at y = 87, while the frame is
    // wider on both sides, so the shadow shows as a thin strip below.
    rounded_rect(cr, -pw / 2 - 10, -ph / 2 - 6, pw + 20, ph + 20, 6);
    cairo_fill(cr);
    set(cr, hex(0xFFFFFF));
    rounded_rect(cr, -pw / 2 - 12, -ph / 2 - 12, pw + 24, ph + 24, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, -pw / 2, -ph / 2, pw, ph);
    // Confines the sky, sun and hills to the photo; without it cairo_paint would cover the whole
    // image. cairo_restore lifts the clip together with the tilt.
    cairo_clip(cr);
    cairo_pattern_t * sky = cairo_pattern_create_linear(0, -ph / 2, 0, ph / 2);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.52, 0.92);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.82, 0.98);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases just the one made here.
    cairo_pattern_destroy(sky);
    draw_sun(cr, 45, -35, 18, hex(0xFFE04A), false);
    set(cr, hex(0x2E4A3A));
    cairo_move_to(cr, -pw / 2, ph / 2);
    cairo_line_to(cr, -pw / 2, 20);
    cairo_curve_to(cr, -60, -30, -30, -20, 0, 25);
    cairo_curve_to(cr, 30, -10, 70, -15, pw / 2, 30);
    cairo_line_to(cr, pw / 2, ph / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, hex(0x1D3226));
    // The nearer, darker hill is painted second so that it overlaps the foot of the far one.
    cairo_move_to(cr, -pw / 2, ph / 2);
    cairo_line_to(cr, -pw / 2, 50);
    cairo_curve_to(cr, -20, 20, 40, 30, pw / 2, 55);
    cairo_line_to(cr, pw / 2, ph / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_home_illustration(cairo_t * cr, int w, int h)
{
    fill_all(cr, hex(0xE4DDF6));
    /* Ground. */
    set(cr, hex(0xC9BEEB));
    // Only the top of this large disc is in view. With h = 316 its crest is at y = 246 and it has
    // dropped to about 260 at the house's corners, still above the wall base at 262, so no gap
    // shows under the walls.
    cairo_arc(cr, w / 2.0, h + 260, 330, 0, 2 * pi);
    cairo_fill(cr);
    const double left = 102, right = 292, eaves = 140, base = 262;
    /* Walls. */
    set(cr, hex(0xF7D154));
    cairo_rectangle(cr, left, eaves, right - left, base - eaves);
    cairo_fill(cr);
    /* Chimney, then roof over it. */
    set(cr, hex(0xB8502A));
    // The chimney reaches down to y = 126, while the roof's slope crosses it between about 84 and
    // 104, so the roof painted next hides its lower end.
    cairo_rectangle(cr, 242, 66, 26, 60);
    cairo_fill(cr);
    set(cr, hex(0xF07B2E));
    polygon(cr, {{left - 26, eaves + 4}, {w / 2.0, 48}, {right + 26, eaves + 4}});
    cairo_fill(cr);
    /* Door. */
    set(cr, hex(0x9A5B2E));
    rounded_rect(cr, 178, 192, 38, 70, 4);
    cairo_fill(cr);
    set(cr, hex(0xF7D154));
    cairo_arc(cr, 208, 230, 3, 0, 2 * pi);
    cairo_fill(cr);
    /* Windows. */
    for(double x : {122.0, 236.0}) {
        set(cr, hex(0xFFFFFF));
        cairo_rectangle(cr, x - 3, 163, 42, 42);
        cairo_fill(cr);
        set(cr, hex(0x4CAF50));
        cairo_rectangle(cr, x, 166, 36, 36);
        cairo_fill(cr);
        set(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, x + 18, 166);
        cairo_line_to(cr, x + 18, 202);
        cairo_move_to(cr, x, 184);
        cairo_line_to(cr, x + 36, 184);
        cairo_stroke(cr);
    }
    /* Round attic window. */
    set(cr, hex(0x4CAF50));
    cairo_arc(cr, w / 2.0, 108, 14, 0, 2 * pi);
    cairo_fill(cr);
}

// x is the pin's centre line and top its upper edge; the tip lies 28 s below top and the head is
// 10 s wide on each side. Unlike the path helpers, this fills at once with the colour already set.
void location_pin(cairo_t * cr, double x, double top, double s)
{
    cairo_new_path(cr);
    // The arc covers 252 degrees over the top and leaves the bottom open, where the two straight
    // sides run to the tip.
    cairo_arc(cr, x, top + 10 * s, 10 * s, pi * 0.8, pi * 2.2);
    cairo_line_to(cr, x, top + 28 * s);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x, top + 10 * s, 4 * s, 2 * pi, 0);
    // The even-odd rule turns the inner circle into a hole that shows the background. The rule
    // persists on cr, so the default is put back after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void draw_weather_card(cairo_t * cr, int w, int)
{
    fill_all(cr, hex(0xEEEEF2));
    draw_sun(cr, 118, 104, 42, hex(0xFFB300), true);
    set(cr, hex(0xFFFFFF));
    // Drawn after the sun so that the cloud covers its lower part.
    cloud_path(cr, 62, 96, 1.6);
    cairo_fill_preserve(cr);
    set(cr, hex(0xC9C8D8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    set(cr, indigo);
    const double right = w - 28;
    const char * city = "Bergen";
    // text_at selects its own font, but text_width runs first, so the same face, weight and size
    // are set here. If the two differ, the text no longer ends at the right margin.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    const double city_w = text_width(cr, city);
    text_at(cr, "DejaVu Sans", true, 26, right - city_w, 72, city);
    location_pin(cr, right - city_w - 20, 48, 1.0);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 84);
    const char * temperature = "21\u00B0C";
    text_at(cr, "DejaVu Sans", true, 84, right - text_width(cr, temperature), 180, temperature);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 22);
    const char * caption = "Outdoor Temperature";
    text_at(cr, "DejaVu Sans", false, 22, right - text_width(cr, caption), 226, caption);
}

/* 35 x 35 line icons: drawn on a 35-unit grid with 2.5-unit strokes. */
void icon_stroke(cairo_t * cr, rgb c)
{
    set(cr, c);
    // cairo_stroke clears the path, so an icon can begin its next part right after this call. The
    // line settings stay on cr. Half the width, 1.25, falls outside the path and must fit within
    // the icon's square.
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

const rgb icon_white = hex(0xFFFFFF);
const rgb icon_yellow = hex(0xFFD23F);

void draw_menu_dashboard(cairo_t * cr, int, int)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 17);
    cairo_line_to(cr, 17.5, 5);
    cairo_line_to(cr, 31, 17);
    cairo_move_to(cr, 8, 14);
    cairo_line_to(cr, 8, 30);
    cairo_line_to(cr, 27, 30);
    cairo_line_to(cr, 27, 14);
    cairo_move_to(cr, 14.5, 30);
    cairo_line_to(cr, 14.5, 21);
    cairo_line_to(cr, 20.5, 21);
    cairo_line_to(cr, 20.5, 30);
    icon_stroke(cr, icon_white);
}

void draw_menu_gallery(cairo_t * cr, int, int)
{
    cairo_new_path(cr);
    rounded_rect(cr, 3, 7, 21, 21, 2);
    icon_stroke(cr, icon_white);
    cairo_move_to(cr, 6, 25);
    cairo_line_to(cr, 12, 17);
    cairo_line_to(cr, 16, 22);
    cairo_line_to(cr, 18.5, 19);
    cairo_line_to(cr, 21, 25);
    icon_stroke(cr, icon_white);
    set(cr, icon_white);
    cairo_arc(cr, 18, 12.5, 2, 0, 2 * pi);
    cairo_fill(cr);
    // The three squares span y = 7 to 28, the same height as the frame on their left.
    for(double y : {7.0, 15.0, 23.0}) {
        cairo_rectangle(cr, 27, y, 5, 5);
        cairo_fill(cr);
    }
}

// The glass is a three-quarter circle open at the bottom, narrowing to a neck 2.55 r below top.
// bulb_base takes the same cx, top and r to line its bars up under it.
void bulb_path(cairo_t * cr, double cx, double top, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + r, r, 0.75 * pi, 2.25 * pi);
    cairo_line_to(cr, cx + r * 0.45, top + r * 2.55);
    cairo_line_to(cr, cx - r * 0.45, top + r * 2.55);
    cairo_close_path(cr);
}

// The lower bar sits 3.35 r below top. For top 2.5 and r 9 that is y = 32.65, and half the stroke
// brings it to 33.9, inside the 35-pixel square.
void bulb_base(cairo_t * cr, double cx, double top, double r)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.42, top + r * 2.95);
    cairo_line_to(cr, cx + r * 0.42, top + r * 2.95);
    cairo_move_to(cr, cx - r * 0.3, top + r * 3.35);
    cairo_line_to(cr, cx + r * 0.3, top + r * 3.35);
}

void draw_menu_home_automation(cairo_t * cr, int, int)
{
    /* Thermometer. */
    cairo_new_path(cr);
    cairo_arc(cr, 10, 6, 3, pi, 2 * pi);
    cairo_line_to(cr, 13, 22);
    // The arc starts at about (12.9, 22), where the right side of the tube ends, and runs round
    // the bottom to about (7.1, 22), from which the next line climbs back to the tube's top.
    cairo_arc(cr, 10, 26, 5, -0.3 * pi, 1.3 * pi);
    cairo_line_to(cr, 7, 6);
    icon_stroke(cr, icon_white);
    set(cr, icon_white);
    cairo_arc(cr, 10, 26, 2.5, 0, 2 * pi);
    cairo_fill(cr);
    cairo_rectangle(cr, 9, 13, 2, 12);
    cairo_fill(cr);
    /* Light bulb. */
    bulb_path(cr, 25, 5, 7);
    icon_stroke(cr, icon_white);
    bulb_base(cr, 25, 5, 7);
    icon_stroke(cr, icon_white);
}

void draw_menu_weather_history(cairo_t * cr, int, int)
{
    set(cr, icon_white);
    // Each pair is a left edge and a height. y grows downwards, so the height is taken from the
    // baseline at 31: {5, 20} covers y = 11 to 31.
    const double bars[][2] = {{5, 20}, {12, 14}, {19, 17}, {26, 9}};
    for(const auto & bar : bars) {
        cairo_rectangle(cr, bar[0], 31 - bar[1], 5, bar[1]);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 31.5);
    cairo_line_to(cr, 32, 31.5);
    icon_stroke(cr, icon_white);
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 13, 10);
    cairo_line_to(cr, 20, 12);
    cairo_line_to(cr, 31, 3);
    icon_stroke(cr, icon_white);
}

void draw_bulb(cairo_t * cr, rgb c, bool struck)
{
    /* Top at 2.5 so that the lower bar of the base clears the bottom edge. */
    bulb_path(cr, 17.5, 2.5, 9);
    // A struck bulb keeps its glass unfilled, so only the outline and the diagonal show. In both
    // cases the path is still there for icon_stroke.
    if(!struck) {
        set(cr, c);
        cairo_fill_preserve(cr);
    }
    icon_stroke(cr, c);
    bulb_base(cr, 17.5, 2.5, 9);
    icon_stroke(cr, c);
    if(struck) {
        cairo_move_to(cr, 5, 5);
        cairo_line_to(cr, 30, 30);
        icon_stroke(cr, c);
    }
}

void draw_wifi(cairo_t * cr, rgb c)
{
    const double cx = 17.5, cy = 28;
    /* The outer arc's round caps stay inside the 35-pixel square. */
    for(double r : {7.0, 13.5, 20.0}) {
        cairo_new_path(cr);
        // y grows downwards, so 1.5 pi points up and each arc spans 45 degrees to either side of
        // it. The outer one ends at x = 3.4 and 31.6.
        cairo_arc(cr, cx, cy, r, 1.25 * pi, 1.75 * pi);
        icon_stroke(cr, c);
    }
    set(cr, c);
    cairo_arc(cr, cx, cy, 2.8, 0, 2 * pi);
    cairo_fill(cr);
}

void draw_tv(cairo_t * cr, rgb c)
{
    cairo_new_path(cr);
    rounded_rect(cr, 3, 6, 29, 19, 2.5);
    icon_stroke(cr, c);
    cairo_move_to(cr, 17.5, 25);
    cairo_line_to(cr, 17.5, 29.5);
    cairo_move_to(cr, 10, 30);
    cairo_line_to(cr, 25, 30);
    icon_stroke(cr, c);
}

// The size fixes the surface and is passed to draw, but many of the drawing functions ignore it
// and use fixed coordinates, so changing it alone crops or pads those pictures instead of scaling
// them.
struct image_recipe {
    const char * name;
    int width;
    int height;
    std::function<void(cairo_t *, int, int)> draw;
};

const std::vector<image_recipe> & images()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas bind the colour and state that tell an on icon from its off twin.
    static const std::vector<image_recipe> list = {
        {"img_orvane_wordmark", 480, 109, draw_wordmark},
        {"img_arrow_right", 64, 64, draw_arrow_right},
        {"img_mouse_cursor", 16, 20, draw_mouse_cursor},
        {"img_gallery_picture", 320, 320, draw_gallery_picture},
        {"img_home_illustration", 394, 316, draw_home_illustration},
        {"img_weather_card", 517, 276, draw_weather_card},
        {"img_menu_dashboard", 35, 35, draw_menu_dashboard},
        {"img_menu_gallery", 35, 35, draw_menu_gallery},
        {"img_menu_home_automation", 35, 35, draw_menu_home_automation},
        {"img_menu_weather_history", 35, 35, draw_menu_weather_history},
        {"img_bulb_on", 35, 35, [](cairo_t * cr, int, int) { draw_bulb(cr, icon_yellow, false); }},
        {"img_bulb_off", 35, 35, [](cairo_t * cr, int, int) { draw_bulb(cr, icon_white, true); }},
        {"img_wifi_on", 35, 35, [](cairo_t * cr, int, int) { draw_wifi(cr, icon_yellow); }},
        {"img_wifi_off", 35, 35, [](cairo_t * cr, int, int) { draw_wifi(cr, icon_white); }},
        {"img_tv_on", 35, 35, [](cairo_t * cr, int, int) { draw_tv(cr, icon_yellow); }},
        {"img_tv_off", 35, 35, [](cairo_t * cr, int, int) { draw_tv(cr, icon_white); }},
    };
    return list;
}

} // namespace

int main(int argc, char ** argv)
{
    if(argc != 2) {
        std::fprintf(stderr, "usage: draw_images OUT_DIR\n");
        return 2;
    }
    for(const image_recipe & recipe : images()) {
        // A new ARGB32 surface is fully transparent, so whatever a recipe leaves unpainted stays
        // transparent in the PNG. Each image gets its own context, so fonts, line settings and
        // clips do not carry over to the next.
        cairo_surface_t * surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
        cairo_t * cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        recipe.draw(cr, recipe.width, recipe.height);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/" + recipe.name + ".png";
        const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        // Released before the status is tested, so the failure path needs no cleanup of its own.
        cairo_surface_destroy(surface);
        if(status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "draw_images: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
            // The first failed write ends the run: files already written remain and later images
            // are not drawn. A wrong argument count returns 2 instead.
            return 1;
        }
    }
    return 0;
}
