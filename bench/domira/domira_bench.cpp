/* Redraws of the home panel's pages at 1920 x 1080 and 800 x 480, the gallery's fade and the
 * weather chart zoomed ten-fold while its slider is dragged. Times are medians, also given as a
 * multiple of one memcpy of the frame; the animations run on a clock the benchmark advances, so
 * every run draws the same frames.
 *
 *   domira_bench [--iterations N] [--frames N] [--res WxH] [--scene NAME]
 *   scenes: dashboard gallery home weather fade zoomdrag none */
#include "pages.h"
#include "showcase.h"
#include "shell_state.h"
#include "memory_display.h"
#include "source_tree_files.h"

#include "lvgl.h"
#include "orvane_test/fake_clock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// Sorts its own copy. With an even count it picks the upper middle value, so {4, 1, 3, 2} gives 3,
// and an empty set gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/* The program's screen and a touch panel whose finger the benchmark moves. */
struct Display : MemoryDisplay {
    lv_indev_drv_t indev_drv{};
    lv_indev_t * indev = nullptr;
    lv_point_t point{0, 0};
    bool pressed = false;

    // LVGL polls this from its input timer inside lv_timer_handler, so point and pressed take
    // effect in a later frame() and hold until a scene changes them.
    static void read(lv_indev_drv_t * drv, lv_indev_data_t * data)
    {
        auto * self = static_cast<Display *>(drv->user_data);
        data->point = self->point;
        data->state = self->pressed ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
    }

    Display(lv_coord_t w, lv_coord_t h) : MemoryDisplay(w, h)
    {
        lv_indev_drv_init(&indev_drv);
        indev_drv.type = LV_INDEV_TYPE_POINTER;
        indev_drv.read_cb = read;
        indev_drv.user_data = this;
        indev = lv_indev_drv_register(&indev_drv);
    }
    ~Display() { lv_indev_delete(indev); }

    /* One frame of the program's loop: time passes, input is read, animations step, the screen is drawn. */
    void frame(uint32_t ms = 33)
    {
        fake_clock::advance(ms);
        lv_timer_handler();
    }

    // Press and release get a frame each, since LVGL sees the pointer's state just when it polls:
    // set and cleared within one frame, the touch would go unnoticed. A tap advances the clock by
    // 66 ms.
    void tap(lv_coord_t x, lv_coord_t y)
    {
        point = {x, y};
        pressed = true;
        frame();
        pressed = false;
        frame();
    }
};

struct Options {
    int iterations = 20;
    int frames = 60;
    std::string res;
    std::string scene;
};

// A name that fits no scene, such as none, leaves just the set-up and the memcpy line, a baseline
// to subtract from a profile.
bool wanted(const Options & o, const char * scene)
{
    return o.scene.empty() || o.scene == scene;
}

void build_program(lv_coord_t w, lv_coord_t h)
{
    create_showcase(w, h);
}

void show(Display & d, lv_obj_t * entry)
{
    lv_event_send(entry, LV_EVENT_CLICKED, nullptr);
    lv_refr_now(d.disp());
}

double full_redraw(Display & d, int iterations)
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        lv_obj_invalidate(lv_scr_act());
        const auto t0 = clock_type::now();
        lv_refr_now(d.disp());
        t.push_back(ms_since(t0));
    }
    return median(t);
}

// Coordinates are absolute and inclusive, so 100..199 gives 149. The result holds until the object
// moves, which is why callers scroll first.
lv_point_t centre_of(lv_obj_t * obj)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return {lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2)};
}

void run_resolution(lv_coord_t w, lv_coord_t h, const Options & o)
{
    lv_init();
    _lv_fs_init();
    lv_fs_stdio_init();
    register_source_tree_files();
    lv_png_init();
    lv_split_jpeg_init();
    Display d(w, h);
    build_program(w, h);
    lv_refr_now(d.disp());

    const std::string name = std::to_string(w) + "x" + std::to_string(h);
    std::vector<double> copies;
    for(int i = 0; i < o.iterations; i++) {
        const auto t0 = clock_type::now();
        d.copy_frame();
        copies.push_back(ms_since(t0));
    }
    const double copy = std::max(median(copies), 1e-6);
    std::printf("%s frame memcpy: %.3f ms\n", name.c_str(), copy);
    auto report = [&](const char * title, double ms) {
        std::printf("%s %-40s %8.3f ms/frame  %7.2fx memcpy  %7.1f fps\n", name.c_str(), title, ms, ms / copy,
                    ms > 0 ? 1000.0 / ms : 0.0);
    };

    const struct {
        const char * scene;
        const char * title;
        lv_obj_t * entry;
    } pages[] = {{"dashboard", "dashboard page, full redraw", shell.dashboard_entry},
                 {"gallery", "gallery page, full redraw", shell.gallery_entry},
                 {"home", "home automation page, full redraw", shell.home_automation_entry},
                 {"weather", "weather history page, full redraw", shell.weather_history_entry}};
    for(const auto & p : pages) {
        if(!wanted(o, p.scene)) continue;
        show(d, p.entry);
        report(p.title, full_redraw(d, o.iterations));
    }

    if(wanted(o, "fade")) {
        show(d, shell.gallery_entry);
        /* The second thumbnail's button is touched; pages show whole, so it is in view. */
        lv_obj_t * container = lv_obj_get_parent(gallery.gallery_photo);
        lv_obj_t * button = lv_obj_get_child(container, lv_obj_get_index(gallery.gallery_photo) + 2);
        const lv_point_t at = centre_of(button);
        std::vector<double> t;
        int redrawn = 0;
        for(int round = 0; round < std::max(1, o.iterations / 10); round++) {
            d.tap(at.x, at.y);
            /* Hidden for a second, then faded in over the next: the frames of that second are timed. */
            for(uint32_t ms = 0; ms < 1000; ms += 33) d.frame();
            for(int f = 0; f < 1000 / 33; f++) {
                const lv_opa_t before = lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN);
                const auto t0 = clock_type::now();
                d.frame();
                t.push_back(ms_since(t0));
                redrawn += lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN) != before;
            }
            for(int f = 0; f < 10; f++) d.frame();
        }
        report("gallery photo fading in", median(t));
        std::printf("%s %-40s %d of %zu timed frames changed the opacity\n", name.c_str(), "", redrawn, t.size());
    }

    if(wanted(o, "zoomdrag")) {
        show(d, shell.weather_history_entry);
        lv_obj_t * container = lv_obj_get_parent(weather_history.weather_chart);
        lv_obj_t * slider = lv_obj_get_child(container, lv_obj_get_child_cnt(container) - 1);
        lv_area_t s;
        lv_obj_get_coords(slider, &s);
        const lv_point_t mid = centre_of(slider);
        /* Ten-fold the chart keeps the middle of its view, where the curve runs, so the frames
         * draw it. */
        lv_slider_set_value(slider, 2560, LV_ANIM_OFF);
        lv_event_send(slider, LV_EVENT_VALUE_CHANGED, nullptr);
        lv_refr_now(d.disp());
        /* Press at the far right (largest zoom) and wobble a few pixels there, a frame per move. */
        d.point = {s.x2, mid.y};
        d.pressed = true;
        d.frame();
        std::vector<double> t;
        for(int f = 0; f < o.frames; f++) {
            d.point = {lv_coord_t(s.x2 - 2 - (f % 4) * 2), mid.y};
            const auto t0 = clock_type::now();
            d.frame();
            t.push_back(ms_since(t0));
        }
        d.pressed = false;
        d.frame();
        report("weather chart x10 while the slider drags", median(t));
        lv_area_t c;
        lv_obj_get_coords(weather_history.weather_chart, &c);
        size_t red = 0;
        const lv_color_t line = lv_palette_main(LV_PALETTE_RED);
        for(lv_coord_t y = std::max<lv_coord_t>(c.y1, 0); y <= std::min<lv_coord_t>(c.y2, h - 1); y++)
            for(lv_coord_t x = std::max<lv_coord_t>(c.x1, 0); x <= std::min<lv_coord_t>(c.x2, w - 1); x++)
                red += (d.front()[size_t(y) * w + x].full & 0xFFFFFF) == (line.full & 0xFFFFFF);
        std::printf("%s %-40s chart zoom %u after the drag, %zu pixels of the curve in view\n", name.c_str(), "",
                    unsigned(lv_chart_get_zoom_x(weather_history.weather_chart)), red);
    }
}

// An option without its value falls through to the usage message and exit code 2. atoi yields 0
// for text that is no number, and max lifts it to 1, so the medians have a sample.
Options parse(int argc, char ** argv)
{
    Options o;
    for(int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if(a == "--iterations" && i + 1 < argc) o.iterations = std::max(1, std::atoi(argv[++i]));
        else if(a == "--frames" && i + 1 < argc) o.frames = std::max(1, std::atoi(argv[++i]));
        else if(a == "--res" && i + 1 < argc) o.res = argv[++i];
        else if(a == "--scene" && i + 1 < argc) o.scene = argv[++i];
        else {
            std::fprintf(stderr, "usage: domira_bench [--iterations N] [--frames N] [--res WxH] "
                                 "[--scene dashboard|gallery|home|weather|fade|zoomdrag|none]\n");
            std::exit(2);
        }
    }
    return o;
}

} // namespace

int main(int argc, char ** argv)
{
    const Options o = parse(argc, argv);
    const struct {
        lv_coord_t w, h;
    } resolutions[] = {{1920, 1080}, {800, 480}};
    int status = 0;
    for(const auto & r : resolutions) {
        if(o.res == std::to_string(r.w) + "x" + std::to_string(r.h)) {
            /* One resolution runs in this process, so a profiler sees it directly. */
            run_resolution(r.w, r.h, o);
            return 0;
        }
        if(!o.res.empty() && o.res != std::to_string(r.w) + "x" + std::to_string(r.h)) continue;
        /* The program builds its screens once per process, so each resolution gets a process. */
        std::fflush(stdout);
        // The flush before this keeps buffered text from being inherited by the child and printed
        // twice.
        const pid_t pid = fork();
        if(pid == 0) {
            run_resolution(r.w, r.h, o);
            // _exit does not flush stdio, so it is done here.
            std::fflush(stdout);
            _exit(0);
        }
        int st = 0;
        // The failed fork is tested first, as waitpid with -1 would wait for any child. A child
        // killed by a signal or ending non-zero sets status 1, and the loop still goes on to the
        // next resolution.
        if(pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
    }
    return status;
}
