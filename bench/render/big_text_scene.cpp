/*
 * Measures LVGL on one very long label in a scrolling box: setting its text, scrolling it and
 * redrawing it. run_big_text_scenes builds the screen, then passes its Scene through median_ms to
 * the step functions, which receive it as a void pointer and each end in a refresh, so drawing is
 * timed too. The order matters: the text must be set before the scroll to the middle, and both
 * come before the scroll and redraw measurements.
 */
#include "big_text_scene.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

/* Lines like a storage tool's verbose log, written digit by digit: building the text should
 * cost little beside what is measured. */
const std::string & output_text()
{
    static std::string text;
    if(!text.empty()) return text;
    text.reserve(10u << 20);
    // Digits come out lowest first into d and are appended backwards after the padding: 47 at
    // width 4 gives two spaces and 47. Zero still yields one digit, and the ten digits of the
    // largest uint32_t fit d.
    auto put_num = [&](uint32_t v, int width) {
        char d[12];
        int n = 0;
        do {
            d[n++] = (char)('0' + v % 10);
            v /= 10;
        } while(v != 0);
        for(int i = n; i < width; i++) text += ' ';
        while(n > 0) text += d[--n];
    };
    for(uint32_t i = 0; i < 200000; i++) {
        text += '[';
        put_num(i, 6);
        text += "] write 4096 KiB block ";
        put_num((i * 7919u) % 100000u, 6);
        text += ": ";
        put_num(80 + i % 900, 4);
        text += " MB/s, latency ";
        put_num(12 + i % 37, 3);
        text += " us\n";
    }
    return text;
}

struct Scene {
    lv_disp_t * disp;
    lv_obj_t * scr;
    lv_obj_t * box;
    lv_obj_t * label;
    int dir = 1;
};

void open_step(void * p)
{
    auto * s = static_cast<Scene *>(p);
    // The label keeps the pointer instead of a copy, which the static string allows, and lays the
    // text out again at each call though the pointer is the same.
    lv_label_set_text_static(s->label, output_text().c_str());
    lv_refr_now(s->disp);
}

/* A finger's step: three lines, back and forth in the middle of the text. */
void scroll_step(void * p)
{
    auto * s = static_cast<Scene *>(p);
    const lv_coord_t step = (lv_coord_t)(3 * lv_font_get_line_height(LV_FONT_DEFAULT));
    lv_obj_scroll_by(s->box, 0, (lv_coord_t)(s->dir * step), LV_ANIM_OFF);
    // Turning round after each step keeps the view within one step of the middle however many
    // iterations run.
    s->dir = -s->dir;
    lv_refr_now(s->disp);
}

void redraw_step(void * p)
{
    auto * s = static_cast<Scene *>(p);
    lv_obj_invalidate(s->scr);
    lv_refr_now(s->disp);
}

double median_ms(int iterations, void (*step)(void *), Scene & s)
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        const auto t0 = clock_type::now();
        bench_measured_step(step, &s);
        t.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

extern "C" __attribute__((noinline)) void bench_measured_step(void (*step)(void *), void * ctx)
{
    step(ctx);
}

void run_big_text_scenes(lv_disp_t * disp, lv_coord_t w, lv_coord_t h, int iterations, const char * only_scene,
                         const std::function<void(const char *, const char *, double)> & report)
{
    const std::string only = only_scene ? only_scene : "";
    auto wanted = [&](const char * key) { return only.empty() || only == key; };
    if(!wanted("bigtext_open") && !wanted("bigtext_scroll") && !wanted("bigtext_redraw")) return;
    // Builds the text now, so the first timed open does not include it.
    output_text();

    Scene s{disp, lv_obj_create(nullptr), nullptr, nullptr};
    s.box = lv_obj_create(s.scr);
    // Sizes scale from a 1920 x 1080 layout: at 800 x 480 the box sits at y 92 and measures 782 x
    // 302.
    lv_obj_set_pos(s.box, 0, (lv_coord_t)(h * 208 / 1080));
    lv_obj_set_size(s.box, (lv_coord_t)(w * 1878 / 1920), (lv_coord_t)(h * 680 / 1080));
    lv_obj_set_style_bg_color(s.box, lv_color_black(), 0);
    lv_obj_set_style_text_color(s.box, lv_color_white(), 0);
    s.label = lv_label_create(s.box);
    lv_label_set_text_static(s.label, " ");
    lv_scr_load(s.scr);
    lv_refr_now(disp);

    if(wanted("bigtext_open")) {
        report("bigtext_open", "10 MB label, first frame", median_ms(iterations, open_step, s));
    }
    else {
        // The later scenes need the text even when opening is not measured.
        open_step(&s);
    }
    lv_obj_scroll_to_y(s.box, (lv_coord_t)(lv_obj_get_height(s.label) / 2), LV_ANIM_OFF);
    lv_refr_now(disp);
    if(wanted("bigtext_scroll"))
        report("bigtext_scroll", "10 MB label, scroll step", median_ms(iterations, scroll_step, s));
    if(wanted("bigtext_redraw")) report("bigtext_redraw", "10 MB label, redraw", median_ms(iterations, redraw_step, s));
    lv_obj_del(s.scr);
}
