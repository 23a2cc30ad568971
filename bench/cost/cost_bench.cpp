/* Instructions per full redraw of every screen of the three programs and of a few widget scenes,
 * and from lv_init to the first frame, counted by callgrind and printed beside upstream's figures.
 *
 *   cost_bench [--res WxH] [--case NAME] [--jobs N]   runs each case under callgrind, prints the table
 *   cost_bench --run NAME --res WxH [--redraws N]     one case in this process, as callgrind sees it
 *
 * A redraw is lv_obj_invalidate(lv_scr_act()) and lv_refr_now(NULL) on a memory display with one
 * full-screen buffer; callgrind counts only inside bench_measured_redraw, which runs after the
 * screen has been drawn once. Start-up is the whole process of a run that draws its first frame
 * and stops. */
#include "showcase.h"
#include "shell_state.h"
#include "memory_display.h"
#include "source_tree_files.h"
#include "launcher_screen.h"
#include "sorvik/gui/lb_demo_gui.h"
#include "bench_images.h"
#include "tabview_scene.h"

#include "lvgl.h"
#include "orvane_test/fake_clock.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

/* Millions of instructions per redraw (start-up: per process), upstream LVGL 8.3.11, -O2, measured
 * side by side with this library on the same program code. Where that measurement gave only a
 * ratio, the figure is this library's count at the time divided by that ratio ("derived"); where
 * it gave a range of ratios for start-up (0.5 to 0.8), the smallest figure the range allows
 * ("at least"). The widget scenes are this benchmark's own, of the kinds that were measured. */
struct Upstream {
    double at_1920;
    double at_800;
    const char * kind; /* "measured", "derived", "at least"; at_800 < 0: not measured */
};

struct Case {
    const char * name;
    const char * title;
    Upstream upstream;
};

const Case cases[] = {
    {"domira-start", "domira start-up to the first frame", {84.1, 36.6, "measured"}},
    {"domira-dashboard", "domira dashboard", {19.39, 4.01, "measured"}},
    {"domira-weather", "domira weather", {17.06, 6.01, "measured"}},
    {"domira-home", "domira home automation", {65.30, 5.36, "measured"}},
    {"domira-gallery", "domira gallery", {36.35, 9.39, "measured"}},
    {"sorvik-start", "sorvik start-up to the first frame", {9.35, 3.38, "at least"}},
    {"sorvik-splash", "sorvik splash", {22.65, 3.96, "derived"}},
    {"sorvik-list", "sorvik list", {15.18, 5.62, "measured"}},
    {"sorvik-config", "sorvik Configuration tab", {19.62, 8.03, "measured"}},
    {"sorvik-measure", "sorvik Measurement tab", {15.50, 4.95, "measured"}},
    {"sorvik-exit", "sorvik exit dialog", {44.05, 12.16, "derived"}},
    {"trevant-start", "trevant start-up to the first frame", {16.0, 14.28, "at least"}},
    {"trevant", "trevant launcher", {10.69, 7.98, "derived"}},
    {"chart", "line chart, two series, ticks, cursor", {10.57, 3.28, "derived"}},
    {"tabview", "tab view, button matrix, switches, dropdown", {8.00, 4.77, "derived"}},
    {"menu", "menu with a sidebar and sub-pages", {8.25, 3.10, "derived"}},
    {"list", "list of icon buttons", {7.71, -1, "derived"}},
};

/* The case's one display, kept to the end of the process: removing it would count in the
 * start-up figures. */
MemoryDisplay * shown = nullptr;

void open_display(lv_coord_t w, lv_coord_t h)
{
    shown = new MemoryDisplay(w, h);
}

/* Kept out of line so that callgrind's --toggle-collect finds it by name. */
[[gnu::noinline]] void bench_measured_redraw()
{
    lv_obj_invalidate(lv_scr_act());
    lv_refr_now(nullptr);
}

void settle()
{
    for(int i = 0; i < 100; i++) {
        fake_clock::advance(33);
        lv_timer_handler();
    }
    lv_refr_now(nullptr);
}

/* ---- the programs, built by their own functions as their entries do ---- */

void domira(const std::string & screen, lv_coord_t w, lv_coord_t h)
{
    _lv_fs_init();
    lv_fs_stdio_init();
    register_source_tree_files();
    lv_png_init();
    lv_split_jpeg_init();
    open_display(w, h);
    create_showcase(w, h);
    lv_refr_now(nullptr);
    lv_obj_t * entry = screen == "weather"     ? shell.weather_history_entry
                       : screen == "home"      ? shell.home_automation_entry
                       : screen == "gallery"   ? shell.gallery_entry
                       : screen == "dashboard" ? shell.dashboard_entry
                                               : nullptr;
    if(entry != nullptr) {
        lv_event_send(entry, LV_EVENT_CLICKED, nullptr);
        settle();
    }
}

void sorvik(const std::string & screen, lv_coord_t w, lv_coord_t h)
{
    open_display(w, h);
    static fbdev_window window{};
    window.hor_res = w;
    window.ver_res = h;
    lb_demo_gui(w, h, &window, SORVIK_SAMPLE_CATALOGUE);
    lv_refr_now(nullptr);
    if(screen == "start" || screen == "splash") return;
    /* past the splash's two seconds, to the tool list with its catalogue read */
    settle();
    lb_demo_gui_ctx * ctx = lb_demo_gui_context();
    if(screen == "config" || screen == "measure") {
        /* as a touch on the list's first tool does */
        ctx->tool_screen->bench = ctx->config.bench_list;
        lb_demo_gui_set_tool(ctx, ctx->config.bench_list);
        lv_disp_load_scr(ctx->tool_screen->screen);
        if(screen == "measure") {
            lv_tabview_set_act(ctx->tool_screen->tabview, LB_DEMO_GUI_MEASUREMENT_TAB, LV_ANIM_OFF);
            lv_event_send(ctx->tool_screen->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
        }
    }
    if(screen == "exit") lv_event_send(ctx->tool_screen->quit_btn, LV_EVENT_CLICKED, nullptr);
    settle();
}

void trevant(lv_coord_t w, lv_coord_t h)
{
    open_display(w, h);
    /* The sample catalogue's entries; its file is read only from the installed path. */
    static launcher_entry entries[] = {
        {"sorvik", "L:/usr/share/trevant/images/icon_benchmark.png", "Benchmark front end", nullptr},
        {"domira", "L:/usr/share/trevant/images/icon_home_panel.png", "Home panel showcase", nullptr},
        {"trevant-screen-test", "L:/usr/share/trevant/images/icon_screen_test.png", "Display grey-scale test", nullptr},
    };
    /* launcher_screen sets up the file system itself; the pictures come from the source tree */
    lv_fs_stdio_init();
    register_source_tree_files();
    launcher_screen(w, h, 3, entries);
    lv_refr_now(nullptr);
}

/* ---- widget scenes, each alone on a screen with the default theme ---- */

void chart_scene(lv_obj_t * scr, lv_coord_t w, lv_coord_t h)
{
    lv_obj_t * chart = lv_chart_create(scr);
    lv_obj_set_size(chart, lv_coord_t(w * 8 / 10), lv_coord_t(h * 6 / 10));
    lv_obj_center(chart);
    lv_chart_set_div_line_count(chart, 5, 8);
    lv_chart_set_axis_tick(chart, LV_CHART_AXIS_PRIMARY_X, 10, 5, 10, 2, true, 40);
    lv_chart_set_axis_tick(chart, LV_CHART_AXIS_PRIMARY_Y, 10, 5, 6, 2, true, 50);
    lv_chart_set_point_count(chart, 40);
    lv_chart_series_t * a = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_series_t * b = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_BLUE), LV_CHART_AXIS_PRIMARY_Y);
    for(int i = 0; i < 40; i++) {
        lv_chart_set_next_value(chart, a, lv_coord_t(50 + 40 * ((i * 37) % 11) / 11));
        lv_chart_set_next_value(chart, b, lv_coord_t(10 + i * 2));
    }
    lv_chart_cursor_t * cursor = lv_chart_add_cursor(chart, lv_palette_main(LV_PALETTE_GREEN), LV_DIR_ALL);
    lv_chart_set_cursor_point(chart, cursor, a, 20);
}

void menu_scene(lv_obj_t * scr, lv_coord_t w, lv_coord_t h)
{
    lv_obj_t * menu = lv_menu_create(scr);
    lv_obj_set_size(menu, w, h);
    lv_obj_t * main_page = lv_menu_page_create(menu, nullptr);
    lv_obj_t * sidebar = lv_menu_page_create(menu, const_cast<char *>("Settings"));
    lv_obj_t * first = nullptr;
    for(const char * title : {"Display", "Sound", "Network", "About"}) {
        lv_obj_t * sub = lv_menu_page_create(menu, const_cast<char *>(title));
        for(int i = 0; i < 4; i++) {
            lv_obj_t * row = lv_menu_cont_create(sub);
            lv_label_set_text_fmt(lv_label_create(row), "%s setting %d", title, i + 1);
            lv_obj_add_state(lv_switch_create(row), i % 2 ? 0 : LV_STATE_CHECKED);
        }
        lv_obj_t * entry = lv_menu_cont_create(sidebar);
        lv_label_set_text(lv_label_create(entry), title);
        lv_menu_set_load_page_event(menu, entry, sub);
        if(first == nullptr) first = entry;
    }
    lv_label_set_text(lv_label_create(lv_menu_cont_create(main_page)), "Choose a section");
    lv_menu_set_sidebar_page(menu, sidebar);
    lv_menu_set_page(menu, main_page);
    lv_event_send(first, LV_EVENT_CLICKED, nullptr);
}

void list_scene(lv_obj_t * scr, lv_coord_t w, lv_coord_t h)
{
    static const Icon icon;
    lv_obj_set_style_bg_color(scr, lv_color_hex(0x615E8E), 0);
    lv_obj_t * list = lv_list_create(scr);
    lv_obj_set_pos(list, 0, lv_coord_t(h * 85 / 480));
    lv_obj_set_size(list, w, lv_coord_t(h * 352 / 480));
    lv_list_add_text(list, "Benchmark Tools");
    for(int i = 1; i <= 8; i++) {
        char text[48];
        std::snprintf(text, sizeof text, "tool-%d: some summary text", i);
        lv_obj_set_height(lv_list_add_btn(list, &icon.dsc, text), 42);
    }
}

void widget(const std::string & scene, lv_coord_t w, lv_coord_t h)
{
    open_display(w, h);
    lv_obj_t * scr = lv_obj_create(nullptr);
    if(scene == "chart") chart_scene(scr, w, h);
    else if(scene == "tabview") build_tabview_scene(scr);
    else if(scene == "menu") menu_scene(scr, w, h);
    else list_scene(scr, w, h);
    lv_scr_load(scr);
    settle();
}

void run_case(const std::string & name, lv_coord_t w, lv_coord_t h, int redraws)
{
    lv_init();
    const size_t dash = name.find('-');
    const std::string program = name.substr(0, dash);
    const std::string screen = dash == std::string::npos ? "" : name.substr(dash + 1);
    if(program == "domira") domira(screen, w, h);
    else if(program == "sorvik") sorvik(screen, w, h);
    else if(program == "trevant") trevant(w, h);
    else widget(name, w, h);
    if(screen == "start") return;
    for(int i = 0; i < redraws; i++) bench_measured_redraw();
}

/* ---- the report: each case under callgrind ---- */

std::string self_path()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if(n <= 0) return "cost_bench";
    buf[n] = '\0';
    return buf;
}

/* Total instructions of a callgrind run of one case, or -1 when it did not run. */
double count(const std::string & name, const std::string & res, bool whole_process, int redraws)
{
    char tmpl[] = "/tmp/cost_bench_XXXXXX";
    const int fd = mkstemp(tmpl);
    if(fd < 0) return -1;
    close(fd);
    const std::string out = tmpl;
    std::string cmd = "valgrind --tool=callgrind --callgrind-out-file=" + out;
    /* the pattern also takes copies an optimising compiler makes (bench_measured_redraw.part.N) */
    if(!whole_process) cmd += " '--toggle-collect=*bench_measured_redraw*'";
    cmd += " '" + self_path() + "' --run " + name + " --res " + res + " --redraws " + std::to_string(redraws);
    cmd += " >/dev/null 2>" + out + ".log";
    double total = -1;
    if(std::system(cmd.c_str()) == 0) {
        std::ifstream in(out);
        for(std::string line; std::getline(in, line);) {
            if(line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
                total = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
                break;
            }
        }
    }
    std::remove(out.c_str());
    std::remove((out + ".log").c_str());
    return total;
}

struct Row {
    const Case * c;
    std::string res;
    double millions = -1;
};

void report(const std::vector<std::string> & sizes, const std::string & only, int jobs)
{
    constexpr int redraws = 10;
    std::vector<Row> rows;
    for(const Case & c : cases) {
        if(!only.empty() && only != c.name) continue;
        for(const std::string & res : sizes) rows.push_back({&c, res});
    }
    /* callgrind runs are slow and single-threaded: a few at a time */
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for(int j = 0; j < jobs; j++) {
        workers.emplace_back([&] {
            for(size_t i = next++; i < rows.size(); i = next++) {
                Row & r = rows[i];
                const bool start = std::strstr(r.c->name, "-start") != nullptr;
                const double n = count(r.c->name, r.res, start, redraws);
                r.millions = n < 0 ? -1 : start ? n / 1e6 : n / redraws / 1e6;
            }
        });
    }
    for(std::thread & t : workers) t.join();

    std::printf("%-46s %-9s %10s %10s %7s  %s\n", "case", "size", "here (M)", "upstream", "ratio", "upstream figure");
    for(const Row & r : rows) {
        const Upstream & u = r.c->upstream;
        const double up = r.res == "1920x1080" ? u.at_1920 : u.at_800;
        const bool start = std::strstr(r.c->name, "-start") != nullptr;
        if(r.millions < 0) {
            std::printf("%-46s %-9s %10s\n", r.c->title, r.res.c_str(), "failed");
            continue;
        }
        if(up <= 0) {
            std::printf("%-46s %-9s %10.2f %10s %7s  %s\n", r.c->title, r.res.c_str(), r.millions, "-", "-",
                        "not measured");
            continue;
        }
        const double ratio = r.millions / up;
        const double goal = start ? 1.0 : 0.5;
        std::printf("%-46s %-9s %10.2f %10.2f %7.2f  %s%s\n", r.c->title, r.res.c_str(), r.millions, up, ratio, u.kind,
                    ratio > goal ? "  (above the goal)" : "");
    }
    std::printf("Goal: every redraw at most 0.5 x upstream, every start-up at most upstream. Upstream figures: "
                "upstream LVGL 8.3.11, -O2, measured side by side.\n");
}

} // namespace

int main(int argc, char ** argv)
{
    std::string run;
    std::string res;
    std::string only;
    int redraws = 10;
    int jobs = 4;
    std::string dump;
    for(int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if(a == "--run" && i + 1 < argc) run = argv[++i];
        else if(a == "--res" && i + 1 < argc) res = argv[++i];
        else if(a == "--case" && i + 1 < argc) only = argv[++i];
        else if(a == "--redraws" && i + 1 < argc) redraws = std::max(0, std::atoi(argv[++i]));
        else if(a == "--dump" && i + 1 < argc) dump = argv[++i];
        else if(a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: cost_bench [--res WxH] [--case NAME] [--jobs N]\n"
                                 "       cost_bench --run NAME --res WxH [--redraws N]\n");
            return 2;
        }
    }
    if(!run.empty()) {
        int w = 0;
        int h = 0;
        if(std::sscanf(res.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "cost_bench: --run needs --res WxH\n");
            return 2;
        }
        run_case(run, lv_coord_t(w), lv_coord_t(h), redraws);
        /* --dump FILE: the last frame, as a headless display file for fb2png, to see what is measured */
        if(!dump.empty() && shown != nullptr) {
            std::ofstream(dump, std::ios::binary)
                .write(reinterpret_cast<const char *>(shown->front()), std::streamsize(w) * h * 4);
        }
        return 0;
    }
    std::vector<std::string> sizes = {"1920x1080", "800x480"};
    if(!res.empty()) sizes = {res};
    report(sizes, only, jobs);
    return 0;
}
