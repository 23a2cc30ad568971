/* Full-screen redraw timings of typical screens, drawn with the draw layer directly, printed
 * as the median time per frame and as a multiple of one memcpy of the frame. */
#include "lvgl.h"
#include "bench_images.h"
#include "object_scenes.h"

#include <pixman.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
// draw_list sets the heading and rows in this font, and list_label_area takes its line height from
// it.
LV_FONT_DECLARE(lv_font_montserrat_28)
}

namespace {

using clock_type = std::chrono::steady_clock;
// Set during static initialisation, so the first-frame figure printed by main also counts start-up
// work done between this point and main.
const clock_type::time_point program_start = clock_type::now();

double ms_since(clock_type::time_point t0)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// A frame buffer with a software draw context aimed at it, so scenes can call the draw layer
// without registering a display. The context holds pointers to buf, buf_area and clip of this same
// object, so a Screen has to stay where it was built.
struct Screen {
    lv_coord_t w, h;
    std::vector<lv_color_t> buf;
    std::vector<lv_color_t> front; /* what a flush copies into */
    lv_area_t buf_area;
    lv_area_t clip;
    lv_draw_sw_ctx_t sw;
    lv_draw_ctx_t * ctx;
    /* As the label widget does: one hint per label, kept across redraws. */
    lv_draw_label_hint_t text_hint = {-1, 0, 0};

    Screen(lv_coord_t width, lv_coord_t height)
        : w(width), h(height), buf(static_cast<size_t>(width) * height), front(buf.size())
    {
        // Areas include both corners, hence the -1: a width of 1920 gives x2 = 1919.
        buf_area = {0, 0, static_cast<lv_coord_t>(w - 1), static_cast<lv_coord_t>(h - 1)};
        clip = buf_area;
        // The context is initialised first because that call resets it; buffer and areas set
        // earlier would be lost.
        lv_draw_sw_init_ctx(nullptr, &sw.base_draw);
        ctx = &sw.base_draw;
        ctx->buf = buf.data();
        ctx->buf_area = &buf_area;
        ctx->clip_area = &clip;
    }
    void flush() { std::memcpy(front.data(), buf.data(), buf.size() * sizeof(lv_color_t)); }
};

// Built on the first call, so that cost lands in whichever frame draws an icon first; with several
// iterations the median leaves such a single slow frame out.
const Icon & icon()
{
    static const Icon i;
    return i;
}
const WordMark & word_mark()
{
    static const WordMark m;
    return m;
}

std::string row_text(int i)
{
    char t[64];
    std::snprintf(t, sizeof t, "Benchmark tool number %02d - storage speed", i);
    return t;
}

// Splits the height between a top margin and a bottom reserve into twelve equal rows. At 1080 the
// margin is 108 and a row step (1080 - 108 - 90) / 12 = 73; row 0 covers y 108 to 178, which
// leaves two background lines before row 1 at 181 - 2 = 179 and 180.
lv_area_t list_row_area(const Screen & s, int i)
{
    const lv_coord_t top = static_cast<lv_coord_t>(s.h / 10);
    const lv_coord_t row_h = static_cast<lv_coord_t>((s.h - top - s.h / 12) / 12);
    return {static_cast<lv_coord_t>(s.w / 20), static_cast<lv_coord_t>(top + i * row_h),
            static_cast<lv_coord_t>(s.w - s.w / 20), static_cast<lv_coord_t>(top + (i + 1) * row_h - 3)};
}

// One text line, centred vertically in the row and starting right of the icon, which ends 75
// pixels in. y2 is derived from the already moved y1, so the order matters. main also uses this
// area as the clip of the changed-label scene, so drawing and clip agree.
lv_area_t list_label_area(const Screen & s, int i)
{
    lv_area_t r = list_row_area(s, i);
    r.x1 = static_cast<lv_coord_t>(r.x1 + 90);
    r.y1 = static_cast<lv_coord_t>(r.y1 + (lv_area_get_height(&r) - lv_font_montserrat_28.line_height) / 2);
    r.y2 = static_cast<lv_coord_t>(r.y1 + lv_font_montserrat_28.line_height - 1);
    return r;
}

/* The whole buffer in one colour, drawn by the renderer as a screen's background is. */
void fill_with_draw(Screen & s, lv_color_t colour, lv_opa_t opa = LV_OPA_COVER)
{
    lv_draw_rect_dsc_t bg;
    lv_draw_rect_dsc_init(&bg);
    bg.bg_color = colour;
    bg.bg_opa = opa;
    lv_draw_rect(s.ctx, &bg, &s.buf_area);
}

// Issues every draw call whatever the clip is and leaves it to the renderer to drop what falls
// outside, so a narrow clip still pays for building the texts and making the calls. Later calls
// paint over earlier ones, so the background comes first. The default of -1 matches no row.
void draw_list(Screen & s, int changed_row = -1)
{
    fill_with_draw(s, lv_color_hex(0x615E8E));

    lv_draw_label_dsc_t heading;
    lv_draw_label_dsc_init(&heading);
    heading.font = &lv_font_montserrat_28;
    heading.color = lv_color_white();
    const lv_area_t ha = {20, 10, static_cast<lv_coord_t>(s.w - 20), 50};
    lv_draw_label(s.ctx, &heading, &ha, "Select a benchmark", nullptr);

    lv_draw_rect_dsc_t row;
    lv_draw_rect_dsc_init(&row);
    row.bg_color = lv_color_white();
    row.radius = 6;
    row.border_width = 1;
    row.border_color = lv_color_hex(0xE0E0E0);
    row.border_side = LV_BORDER_SIDE_BOTTOM;
    lv_draw_label_dsc_t text;
    lv_draw_label_dsc_init(&text);
    text.font = &lv_font_montserrat_28;
    text.color = lv_color_hex(0x202020);
    lv_draw_img_dsc_t img;
    lv_draw_img_dsc_init(&img);
    // The count must match the division by 12 in list_row_area.
    for(int i = 0; i < 12; i++) {
        const lv_area_t ra = list_row_area(s, i);
        lv_draw_rect(s.ctx, &row, &ra);
        // A 64 x 64 box centred on the row. At 800x480 a row is only 30 pixels high, so the offset
        // is (30 - 64) / 2 = -17 and the icon reaches into the neighbouring rows; the next row's
        // background then covers the lower overlap.
        const lv_area_t ia = {static_cast<lv_coord_t>(ra.x1 + 12),
                              static_cast<lv_coord_t>(ra.y1 + (lv_area_get_height(&ra) - 64) / 2),
                              static_cast<lv_coord_t>(ra.x1 + 75),
                              static_cast<lv_coord_t>(ra.y1 + (lv_area_get_height(&ra) - 64) / 2 + 63)};
        lv_draw_img(s.ctx, &img, &ia, &icon().dsc);
        const lv_area_t la = list_label_area(s, i);
        const std::string t = i == changed_row ? row_text(i) + " (new)" : row_text(i);
        lv_draw_label(s.ctx, &text, &la, t.c_str(), nullptr);
    }

    lv_draw_rect_dsc_t bar;
    lv_draw_rect_dsc_init(&bar);
    bar.bg_color = lv_color_hex(0x404040);
    const lv_area_t sa = {0, static_cast<lv_coord_t>(s.h - s.h / 16), static_cast<lv_coord_t>(s.w - 1),
                          static_cast<lv_coord_t>(s.h - 1)};
    lv_draw_rect(s.ctx, &bar, &sa);
    lv_draw_label_dsc_t sym;
    lv_draw_label_dsc_init(&sym);
    sym.color = lv_color_white();
    lv_area_t syma = sa;
    syma.x1 = 10;
    syma.y1 = static_cast<lv_coord_t>(sa.y1 + 4);
    lv_draw_label(s.ctx, &sym, &syma, LV_SYMBOL_WIFI "  " LV_SYMBOL_USB "  " LV_SYMBOL_SD_CARD "  Ready", nullptr);
}

// Formatted once and kept, so redraws time the drawing of the text and not its creation.
const std::string & tool_output()
{
    static const std::string text = [] {
        std::string t;
        char line[128];
        for(int i = 0; i < 200; i++) {
            // The values stay within their field widths (the block number ends at 1393, the speed
            // at 153.63), so all lines have the same number of characters.
            std::snprintf(line, sizeof line, "[%03d] write 4096 KiB block %4d: %7.2f MB/s, latency %5.1f us\n", i,
                          i * 7, 80.0 + i * 0.37, 12.5 + (i % 13));
            t += line;
        }
        return t;
    }();
    return text;
}

void draw_text(Screen & s)
{
    fill_with_draw(s, lv_color_white());
    lv_draw_label_dsc_t d;
    lv_draw_label_dsc_init(&d);
    /* Scrolled half way down. */
    const lv_coord_t total = static_cast<lv_coord_t>(200 * lv_font_get_line_height(d.font));
    // The area is as tall as the whole text and starts above the screen: with a line height of 16,
    // total is 3200 and y runs from -1600 to 1600.
    const lv_area_t a = {10, static_cast<lv_coord_t>(-total / 2), static_cast<lv_coord_t>(s.w - 10),
                         static_cast<lv_coord_t>(-total / 2 + total)};
    // The hint lives in the Screen, so a later redraw can start near the first visible line
    // instead of walking the text from its beginning.
    lv_draw_label(s.ctx, &d, &a, tool_output().c_str(), &s.text_hint);
}

void draw_image(Screen & s)
{
    fill_with_draw(s, lv_color_white());
    lv_draw_img_dsc_t d;
    lv_draw_img_dsc_init(&d);
    // 256 is the original size, so 512 doubles it. The area below is the unscaled 480 x 109 box,
    // and the pivot at its middle keeps the enlarged image centred.
    d.zoom = 512;
    d.pivot = {240, 54};
    const lv_area_t a = {static_cast<lv_coord_t>(s.w / 2 - 240), static_cast<lv_coord_t>(s.h / 2 - 54),
                         static_cast<lv_coord_t>(s.w / 2 + 239), static_cast<lv_coord_t>(s.h / 2 + 54)};
    lv_draw_img(s.ctx, &d, &a, &word_mark().dsc);
}

/* The alternatives the renderer was measured against: a plain bilinear zoom loop for the
 * word-mark and pixman's fill for the background. */
void zoom_with_loops(Screen & s)
{
    // Writes straight into the buffer, ignoring the clip, and fills no background, so the figure
    // covers the zoom alone.
    const WordMark & m = word_mark();
    const int sw = 480, sh = 109;
    const int dw = sw * 2, dh = sh * 2;
    const int x0 = s.w / 2 - dw / 2, y0 = s.h / 2 - dh / 2;
    // The bounds cut the image to the screen: at a width of 800, x0 is 400 - 480 = -80 and the
    // inner loop starts at 0.
    for(int y = std::max(0, y0); y < std::min<int>(s.h, y0 + dh); y++) {
        // Maps the centre of a target pixel back to the source. The first row gives -0.25, which
        // clamps to row 0 with weight 0; the last gives 108.25, where iy stops at 107 and the
        // weight at 1, so row 108 is used and the read of the row below stays inside the image.
        const float fy = (y - y0 + 0.5f) / 2.0f - 0.5f;
        const int iy = std::clamp(static_cast<int>(fy), 0, sh - 2);
        const float wy = std::clamp(fy - iy, 0.0f, 1.0f);
        for(int x = std::max(0, x0); x < std::min<int>(s.w, x0 + dw); x++) {
            const float fx = (x - x0 + 0.5f) / 2.0f - 0.5f;
            const int ix = std::clamp(static_cast<int>(fx), 0, sw - 2);
            const float wx = std::clamp(fx - ix, 0.0f, 1.0f);
            const uint32_t * p = &m.px[static_cast<size_t>(iy * sw + ix)];
            uint32_t out = 0xFF000000u;
            // Blends the three colour bytes separately, first along x and then along y; the 0.5
            // rounds to nearest. Alpha stays at the opaque value set above.
            for(int sh_bits = 0; sh_bits < 24; sh_bits += 8) {
                const float a = ((p[0] >> sh_bits) & 0xFF) * (1 - wx) + ((p[1] >> sh_bits) & 0xFF) * wx;
                const float b = ((p[sw] >> sh_bits) & 0xFF) * (1 - wx) + ((p[sw + 1] >> sh_bits) & 0xFF) * wx;
                out |= static_cast<uint32_t>(a * (1 - wy) + b * wy + 0.5f) << sh_bits;
            }
            s.buf[static_cast<size_t>(y) * s.w + x].full = out;
        }
    }
}

void fill_with_pixman(Screen & s)
{
    // The stride counts 32-bit words, not bytes, so it equals the width; this relies on 32-bit
    // pixels.
    pixman_fill(reinterpret_cast<uint32_t *>(s.buf.data()), s.w, 32, 0, 0, s.w, s.h, 0xFF615E8Eu);
}

// Needs at least one iteration, which parse ensures. An even count takes the upper of the two
// middle values: 30 runs give the 16th smallest.
double median_ms(int iterations, const std::function<void()> & frame)
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        const auto t0 = clock_type::now();
        frame();
        t.push_back(ms_since(t0));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

struct Options {
    int iterations = 30;
    std::string scene; /* empty: all */
    std::string res; /* empty: both */
    std::string level; /* draw, objects; empty: both */
};

Options parse(int argc, char ** argv)
{
    Options o;
    for(int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // A value that is no number reads as 0 and becomes 1. An option without its value fails
        // the i + 1 test and ends in the usage message.
        if(a == "--iterations" && i + 1 < argc) o.iterations = std::max(1, std::atoi(argv[++i]));
        else if(a == "--scene" && i + 1 < argc) o.scene = argv[++i];
        else if(a == "--res" && i + 1 < argc) o.res = argv[++i];
        else if(a == "--level" && i + 1 < argc) o.level = argv[++i];
        else {
            std::fprintf(stderr, "usage: render_bench [--iterations N] [--scene "
                                 "list|text|image|change|tabview|chart|chart_zoom|bigtext_open|bigtext_scroll|bigtext_"
                                 "redraw|alt|none] [--res WxH] [--level draw|objects]\n");
            std::exit(2);
        }
    }
    return o;
}

} // namespace

int main(int argc, char ** argv)
{
    const Options o = parse(argc, argv);
    bool first_reported = false;
    const struct {
        lv_coord_t w, h;
    } resolutions[] = {{1920, 1080}, {800, 480}};

    for(const auto & r : resolutions) {
        const std::string name = std::to_string(r.w) + "x" + std::to_string(r.h);
        if(!o.res.empty() && o.res != name) continue;
        if(!o.level.empty() && o.level != "draw") break;
        Screen s(r.w, r.h);
        // Runs before any other measurement, so the time since start holds only start-up and this
        // frame. It is reported once, for the first resolution that passes the filter.
        if(!first_reported && o.scene.empty()) {
            draw_list(s);
            s.flush();
            std::printf("%s draw: first flushed frame %.2f ms after start\n", name.c_str(), ms_since(program_start));
            first_reported = true;
        }
        const double copy = median_ms(o.iterations, [&] { s.flush(); });
        std::printf("%s frame memcpy: %.3f ms\n", name.c_str(), copy);

        struct Scene {
            const char * key;
            const char * title;
            std::function<void()> frame;
        };
        const lv_area_t changed = list_label_area(s, 5);
        const Scene scenes[] = {
            {"list", "list screen", [&] { draw_list(s); }},
            {"text", "text screen, 200 lines", [&] { draw_text(s); }},
            {"image", "480x109 image at zoom 512", [&] { draw_image(s); }},
            {"change", "list after one label changed",
             [&] {
                 // The draw context points at s.clip, so assigning it is enough to limit drawing.
                 // It is restored afterwards because the following scenes share this Screen.
                 s.clip = changed;
                 draw_list(s, 5);
                 s.clip = s.buf_area;
             }},
            {"alt", "(zoom 512 by plain loops)", [&] { zoom_with_loops(s); }},
            {"alt", "(full fill by the renderer)", [&] { fill_with_draw(s, lv_color_hex(0x615E8E)); }},
            {"alt", "(full fill by pixman_fill)", [&] { fill_with_pixman(s); }},
            {"alt", "(half-opaque full fill)", [&] { fill_with_draw(s, lv_color_hex(0x615E8E), LV_OPA_50); }},
        };
        for(const Scene & sc : scenes) {
            // One key may select several entries, as "alt" does; "none" matches no entry, which
            // leaves just the memcpy line for this resolution.
            if(!o.scene.empty() && o.scene != sc.key) continue;
            const double t = median_ms(o.iterations, sc.frame);
            std::printf("%s %-30s %8.3f ms/frame  %6.2fx memcpy\n", name.c_str(), sc.title, t, t / copy);
        }
    }
    if(o.level.empty() || o.level == "objects") run_object_scenes(o.iterations, o.res, o.scene);

    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    // Linux reports ru_maxrss in KiB. It is the peak of the whole process, so it depends on which
    // scenes ran.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    return 0;
}
