/* The same screens built from objects and redrawn by the display refresh, as the programs do. */
#include "object_scenes.h"

#include "bench_images.h"
#include "tabview_scene.h"
#include "orvane_test/chart_scene.h"
#include "big_text_scene.h"
#include "memory_display.h"

#include "lvgl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern "C" {
LV_FONT_DECLARE(lv_font_montserrat_28)
}

namespace {

using clock_type = std::chrono::steady_clock;

double ms_between(clock_type::time_point a, clock_type::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The null parent makes this a screen on LVGL's default display, so a display has to exist before
// the call. The screen stays hidden until lv_scr_load.
lv_obj_t * plain_screen(lv_color_t bg)
{
    lv_obj_t * scr = lv_obj_create(nullptr);
    lv_obj_set_style_bg_color(scr, bg, 0);
    return scr;
}

/* Returns the label of row 5, the one the "changed" redraw edits. */
lv_obj_t * build_list(lv_obj_t * scr, const Icon & icon, lv_coord_t w, lv_coord_t h)
{
    lv_obj_t * heading = lv_label_create(scr);
    lv_obj_set_style_text_font(heading, &lv_font_montserrat_28, 0);
    lv_obj_set_style_text_color(heading, lv_color_white(), 0);
    lv_label_set_text(heading, "Select a benchmark");
    lv_obj_set_pos(heading, 20, 10);

    lv_obj_t * list = lv_obj_create(scr);
    // At 1920 x 1080 the box is 1728 x 882 and ends at y = 990, above the status bar that starts
    // at 1013. At 800 x 480 it is 392 high, less than the 864 the twelve rows need, so the list
    // overflows and its lower rows are clipped.
    lv_obj_set_size(list, static_cast<lv_coord_t>(w - w / 10), static_cast<lv_coord_t>(h - h / 10 - h / 12));
    lv_obj_set_pos(list, static_cast<lv_coord_t>(w / 20), static_cast<lv_coord_t>(h / 10));
    lv_obj_set_flex_flow(list, LV_FLEX_FLOW_COLUMN);
    lv_obj_t * changed = nullptr;
    for(int i = 0; i < 12; i++) {
        lv_obj_t * row = lv_obj_create(list);
        lv_obj_set_size(row, LV_PCT(100), 72);
        lv_obj_t * img = lv_img_create(row);
        lv_img_set_src(img, &icon.dsc);
        lv_obj_align(img, LV_ALIGN_LEFT_MID, 0, 0);
        lv_obj_t * label = lv_label_create(row);
        lv_obj_set_style_text_font(label, &lv_font_montserrat_28, 0);
        char text[64];
        std::snprintf(text, sizeof text, "Benchmark tool number %02d - storage speed", i);
        // The label copies the string, which is why one stack buffer can serve every row.
        lv_label_set_text(label, text);
        lv_obj_align(label, LV_ALIGN_LEFT_MID, 80, 0);
        // Rows count from zero, so this is the sixth one. Its text reads "number 05", and the
        // "change" scene's replacement strings keep to that wording.
        if(i == 5) changed = label;
    }

    lv_obj_t * bar = lv_obj_create(scr);
    lv_obj_set_size(bar, w, static_cast<lv_coord_t>(h / 16));
    lv_obj_align(bar, LV_ALIGN_BOTTOM_MID, 0, 0);
    lv_obj_set_style_bg_color(bar, lv_color_hex(0x404040), 0);
    lv_obj_t * status = lv_label_create(bar);
    lv_obj_set_style_text_color(status, lv_color_white(), 0);
    lv_label_set_text(status, LV_SYMBOL_WIFI "  " LV_SYMBOL_USB "  " LV_SYMBOL_SD_CARD "  Ready");
    lv_obj_align(status, LV_ALIGN_LEFT_MID, 0, 0);
    return changed;
}

void build_text(lv_obj_t * scr, lv_coord_t w, lv_coord_t h)
{
    // lv_label_set_text_static stores only the pointer, so the string must outlive the label and
    // must not be altered once a label shows it. It is filled on the first call and reused for the
    // next resolution.
    static std::string text;
    if(text.empty()) {
        char line[128];
        for(int i = 0; i < 200; i++) {
            std::snprintf(line, sizeof line, "[%03d] write 4096 KiB block %4d: %7.2f MB/s, latency %5.1f us\n", i,
                          i * 7, 80.0 + i * 0.37, 12.5 + (i % 13));
            text += line;
        }
    }
    lv_obj_t * box = lv_obj_create(scr);
    lv_obj_set_size(box, w, h);
    lv_obj_t * label = lv_label_create(box);
    lv_obj_set_width(label, static_cast<lv_coord_t>(w - 40));
    lv_label_set_text_static(label, text.c_str());
    // LVGL defers layout, so without this the label's height would not yet reflect its wrapped
    // text and the scroll target below would be wrong.
    lv_obj_update_layout(box);
    // Half-way down, text runs past both the top and the bottom edge of the box, so the redraw
    // includes clipping.
    lv_obj_scroll_to_y(box, static_cast<lv_coord_t>(lv_obj_get_height(label) / 2), LV_ANIM_OFF);
}

void build_image(lv_obj_t * scr, const WordMark & mark)
{
    lv_obj_t * img = lv_img_create(scr);
    lv_img_set_src(img, &mark.dsc);
    // 256 is natural size, so 512 doubles the 480 x 109 mark to 960 x 218, wider than the
    // 800-pixel screen.
    lv_img_set_zoom(img, 512);
    lv_obj_center(img);
}

// Iterations must be at least 1, since the middle element of an empty vector is read. For an even
// count the upper of the two middle samples is returned: the eleventh smallest of 20.
double median_ms_of(int iterations, const std::function<void()> & f)
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        const auto t0 = clock_type::now();
        f();
        t.push_back(ms_between(t0, clock_type::now()));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The change or invalidation happens before the clock starts, so the time covers only the layout
// and drawing done in lv_refr_now. The screen must already be loaded, because LVGL ignores
// invalidation of objects on a screen that is not shown. With a change given, only what it
// invalidates is redrawn. Iterations must be at least 1.
double median_redraw(int iterations, lv_disp_t * disp, lv_obj_t * scr, const std::function<void()> & change = {})
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        if(change) change();
        else lv_obj_invalidate(scr);
        const auto t0 = clock_type::now();
        lv_refr_now(disp);
        t.push_back(ms_between(t0, clock_type::now()));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

// An empty only_res or only_scene selects everything; a resolution name that matches neither entry
// runs nothing.
void run_object_scenes(int iterations, const std::string & only_res, const std::string & only_scene)
{
    const auto t_init = clock_type::now();
    lv_init();
    // Image widgets keep a pointer to the descriptor, and the descriptor points into the pixel
    // vector, so both pictures are static and shared by the two resolutions.
    static const Icon icon;
    static const WordMark mark;

    const struct {
        lv_coord_t w, h;
    } resolutions[] = {{1920, 1080}, {800, 480}};
    bool first = true;
    for(const auto & r : resolutions) {
        const std::string name = std::to_string(r.w) + "x" + std::to_string(r.h);
        if(!only_res.empty() && only_res != name) continue;
        MemoryDisplay d(r.w, r.h);

        lv_obj_t * list = plain_screen(lv_color_hex(0x615E8E));
        lv_obj_t * changed = build_list(list, icon, r.w, r.h);
        lv_scr_load(list);
        /* The screen is drawn once before any measurement: a redraw then costs only what changed. */
        lv_refr_now(d.disp());
        // The time since lv_init means something only for the first resolution run; for a later
        // one it would include all the scenes before it.
        if(first && only_scene.empty()) {
            if(const auto flushed = d.first_flush()) {
                std::printf("%s objects: first flushed frame %.2f ms after lv_init\n", name.c_str(),
                            ms_between(t_init, *flushed));
            }
        }
        // Cleared after the resolution filter, so a run limited to 800x480 still prints its
        // first-frame time.
        first = false;
        /* Every screen is built, laid out and drawn once before any measurement, in every run, so
         * a scene's figure (and its instruction count beside a run of no scene) is one redraw. */
        lv_obj_t * settings = lv_obj_create(nullptr);
        build_tabview_scene(settings);
        lv_scr_load(settings);
        lv_refr_now(d.disp());
        // The key is what only_scene is compared with. Zoom 2560 is ten times LV_IMG_ZOOM_NONE,
        // which is 256.
        const struct {
            const char * key;
            const char * title;
            uint16_t zoom;
        } charts[] = {{"chart", "chart, meter, arc, sliders", LV_IMG_ZOOM_NONE},
                      {"chart_zoom", "the same chart at zoom 2560", 2560}};
        lv_obj_t * chart_screens[2];
        for(int i = 0; i < 2; i++) {
            chart_screens[i] = plain_screen(lv_palette_lighten(LV_PALETTE_GREY, 4));
            build_chart_scene(chart_screens[i], r.w, r.h, charts[i].zoom);
            lv_scr_load(chart_screens[i]);
            lv_refr_now(d.disp());
        }
        // The list and change scenes do not load their screen themselves, so the list must be
        // active again here. The refresh uses up the full redraw that loading causes.
        lv_scr_load(list);
        lv_refr_now(d.disp());
        /* The copy baseline uses the display's own buffers, so it adds nothing to peak memory. */
        const double copy = median_ms_of(iterations, [&] { d.copy_frame(); });

        // The checks around each scene below come before its measurement, so an unselected one
        // costs no redraws. The check in here also filters the figures that run_big_text_scenes
        // sends.
        auto report = [&](const char * key, const char * title, double t) {
            if(!only_scene.empty() && only_scene != key) return;
            std::printf("%s objects: %-28s %8.3f ms/frame  %6.2fx memcpy\n", name.c_str(), title, t, t / copy);
        };
        if(only_scene.empty() || only_scene == "list")
            report("list", "list screen", median_redraw(iterations, d.disp(), list));
        // Must run while the list is still the loaded screen, so before the scenes that load
        // another.
        if(only_scene.empty() || only_scene == "change") {
            int n = 0;
            report("change", "list after one label changed", median_redraw(iterations, d.disp(), list, [&] {
                       // The label starts as "storage speed" and n = 0 picks "network speed", so
                       // each iteration really alters the text.
                       lv_label_set_text(changed, (n++ % 2) ? "Benchmark tool number 05 - storage speed"
                                                            : "Benchmark tool number 05 - network speed");
                   }));
        }
        if(only_scene.empty() || only_scene == "text") {
            lv_obj_t * text = plain_screen(lv_color_white());
            build_text(text, r.w, r.h);
            lv_scr_load(text);
            report("text", "text screen, 200 lines", median_redraw(iterations, d.disp(), text));
        }
        if(only_scene.empty() || only_scene == "tabview") {
            lv_scr_load(settings);
            report("tabview", "tab view settings screen", median_redraw(iterations, d.disp(), settings));
        }
        if(only_scene.empty() || only_scene == "image") {
            lv_obj_t * image = plain_screen(lv_color_white());
            build_image(image, mark);
            lv_scr_load(image);
            report("image", "480x109 image at zoom 512", median_redraw(iterations, d.disp(), image));
        }
        for(int i = 0; i < 2; i++) {
            if(!only_scene.empty() && only_scene != charts[i].key) continue;
            lv_scr_load(chart_screens[i]);
            report(charts[i].key, charts[i].title, median_redraw(iterations, d.disp(), chart_screens[i]));
        }
        // The figures come back through report, so they are printed against the same memcpy
        // baseline as the others.
        run_big_text_scenes(d.disp(), r.w, r.h, iterations, only_scene.c_str(),
                            [&](const char * key, const char * title, double t) { report(key, title, t); });
    }
}
