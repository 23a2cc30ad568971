/* sorvik's screens on a memory display: the time from start to the tool list, and the Measurement
 * tab holding a large output. Printed as the median time and as a multiple of one memcpy of the
 * frame; a clock moved by hand stands in for the splash's two seconds, so only work is timed.
 * Usage: sorvik_gui_bench [--iterations N] [--res WxH] [--scene NAME] (one scene for callgrind). */
#include "memory_display.h"
#include "sorvik/gui/lb_demo_gui.h"
#include "orvane_test/fake_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

double ms_between(clock_type::time_point a, clock_type::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// prepare runs before each round with the clock stopped and may be empty. There is no hook after
// the timed part, so any clean-up a round needs has to be timed with it. At least one iteration is
// required, since the median is read from the list without checking for empty.
double median_ms(int iterations, const std::function<void()> & prepare, const std::function<void()> & timed)
{
    std::vector<double> t;
    for(int i = 0; i < iterations; i++) {
        if(prepare) prepare();
        const auto t0 = clock_type::now();
        timed();
        t.push_back(ms_between(t0, clock_type::now()));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

std::string temp_dir()
{
    // mkdtemp writes the final name over the X's, so this has to be a writable array. Returning it
    // as a std::string copies the name before the array goes away.
    char tmpl[] = "/tmp/sorvik_gui_bench_XXXXXX";
    const char * dir = mkdtemp(tmpl);
    if(dir == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return dir;
}

void write_file(const std::string & path, const std::string & text)
{
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before anyone opens it.
    std::ofstream(path, std::ios::binary) << text;
}

/* 256 tools with 16 options of every kind, each dropdown with 16 choices. */
std::string catalogue_at_limits(const std::string & log_dir)
{
    static const char * kTypes[] = {"none", "label", "dropdown", "numerickey", "ipaddress"};
    std::string t = "version = \"V1.02.0000\"\nlog_path = \"" + log_dir + "\"\n";
    for(int b = 0; b < 256; b++) {
        t += "[[benchmarks]]\nname = \"tool-" + std::to_string(b) +
             "\"\nsummary = \"a tool at the limits\"\n"
             "path = \"/bin/true\"\nfeatures = \"Measures nothing at all, many times.\"\ntime = \"1 s\"\n";
        for(int o = 0; o < 16; o++) {
            // The five types repeat over the 16 options: "none" falls on 0, 5, 10 and 15, and each
            // other type on three. Dropdowns are options 2, 7 and 12, which makes 768 in the whole
            // catalogue.
            const char * type = kTypes[o % 5];
            t += "  [[benchmarks.options]]\n  name = \"option " + std::to_string(o) + "\"\n  option_str = \"-o" +
                 std::to_string(o) + "\"\n  use = true\n  type = \"" + type +
                 "\"\n"
                 "  option_text = \"Help text of the option, long enough to wrap onto a second line of the panel.\"\n";
            if(std::strcmp(type, "dropdown") == 0) {
                t += "  values_list = [";
                // The comma goes before each value but the first, giving "0", "1" and so on up to
                // "15". The current value "3" is one of them.
                for(int v = 0; v < 16; v++) t += (v ? ", \"" : "\"") + std::to_string(v) + "\"";
                t += "]\n  current_value = \"3\"\n";
            }
            else if(std::strcmp(type, "none") != 0) {
                t += "  current_value = \"42\"\n";
            }
        }
    }
    return t;
}

/* The GUI from lb_demo_gui to the first frame of the tool list; the splash's wait is skipped. */
void start_to_list(lv_coord_t w, lv_coord_t h, fbdev_window & window, const std::string & config, lv_disp_t * disp)
{
    lb_demo_gui(w, h, &window, config.c_str());
    fake_clock::advance(1000);
    lv_timer_handler();
    fake_clock::advance(1000);
    lv_timer_handler();
    lv_refr_now(disp);
}

void end_gui()
{
    lb_demo_gui_exit();
    /* The splash took the display's first screen with it; the next start needs one again. */
    lv_disp_load_scr(lv_obj_create(nullptr));
}

struct Options {
    int iterations = 5;
    std::string res;
    std::string scene;
};

void run(const Options & o, lv_coord_t w, lv_coord_t h, const std::string & sample, const std::string & dir)
{
    MemoryDisplay d(w, h);
    lv_disp_load_scr(lv_obj_create(nullptr));
    fbdev_window window{};
    window.hor_res = w;
    window.ver_res = h;
    const std::string name = std::to_string(w) + "x" + std::to_string(h);
    const double base = median_ms(o.iterations * 20, {}, [&] { d.copy_frame(); });
    const bool all = o.scene.empty();
    if(all) std::printf("%s: one memcpy of the frame %.3f ms (1.00)\n", name.c_str(), base);

    const std::string limits = dir + "/limits.toml";
    for(const auto & scene : {std::pair<std::string, std::string>{"start-sample", sample}, {"start-limits", limits}}) {
        /* Named copies, not a structured binding: the lambda below captures them. */
        const std::string & label = scene.first;
        const std::string & config = scene.second;
        if(!all && o.scene != label) continue;
        const double ms = median_ms(o.iterations, {}, [&] {
            start_to_list(w, h, window, config, d.disp());
            end_gui();
        });
        if(all) std::printf("%s %s: start to tool list %.2f ms (%.1f)\n", name.c_str(), label.c_str(), ms, ms / base);
    }

    const bool list_scene = o.scene == "list-redraw";
    const bool measure_scene = o.scene == "measure-10mb" || o.scene == "scroll-10mb";
    if(all || list_scene || measure_scene || o.scene == "start-one") {
        /* The catalogue keeps a pointer to its path, so the path outlives the GUI. */
        const std::string one = dir + "/one.toml";
        start_to_list(w, h, window, one, d.disp());
        lb_demo_gui_ctx * ctx = lb_demo_gui_context();
        lv_obj_t * list_screen = ctx->list_screen->screen;
        double list_ms = 0;
        if(all || list_scene) {
            list_ms = median_ms(
                o.iterations, [&] { lv_obj_invalidate(list_screen); }, [&] { lv_refr_now(d.disp()); });
        }
        if(all) std::printf("%s list screen redraw %.2f ms (%.1f)\n", name.c_str(), list_ms, list_ms / base);

        if(all || measure_scene) {
            /* A finished run whose 10 MB of output is waiting in its result file. */
            lb_demo_bench_info * bench = ctx->config.bench_list;
            lb_demo_tool_screen * tool = ctx->tool_screen;
            tool->bench = bench;
            lb_demo_gui_set_tool(ctx, bench);
            lv_disp_load_scr(tool->screen);
            lv_refr_now(d.disp());
            const double load_ms = median_ms(o.iterations, {}, [&] {
                std::free(bench->result_path);
                bench->result_path = strdup((dir + "/result").c_str());
                lv_tabview_set_act(tool->tabview, 1, LV_ANIM_OFF);
                lv_event_send(tool->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
            });
            const double frame_ms = median_ms(
                o.iterations, [&] { lv_obj_invalidate(tool->screen); }, [&] { lv_refr_now(d.disp()); });
            lv_obj_t * box = lv_obj_get_parent(tool->measure_widgets->result_label);
            double scroll_ms = 0;
            if(all || o.scene == "scroll-10mb") {
                scroll_ms = median_ms(o.iterations, {}, [&] {
                    lv_obj_scroll_by(box, 0, static_cast<lv_coord_t>(-lv_obj_get_height(box) / 4), LV_ANIM_OFF);
                    lv_refr_now(d.disp());
                });
            }
            if(all) {
                std::printf("%s 10 MB output: load %.2f ms (%.1f), first frame %.2f ms (%.1f), scroll step %.2f ms "
                            "(%.1f), scroll step / list redraw %.2f\n",
                            name.c_str(), load_ms, load_ms / base, frame_ms, frame_ms / base, scroll_ms,
                            scroll_ms / base, scroll_ms / list_ms);
            }
        }
        end_gui();
    }
}

Options parse(int argc, char ** argv)
{
    Options o;
    for(int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // A count below 1, or text that is not a number, becomes 1, which median_ms relies on.
        // Arguments that match nothing here are ignored without a message.
        if(a == "--iterations" && i + 1 < argc) o.iterations = std::max(1, std::atoi(argv[++i]));
        else if(a == "--res" && i + 1 < argc) o.res = argv[++i];
        else if(a == "--scene" && i + 1 < argc) o.scene = argv[++i];
    }
    return o;
}

} // namespace

int main(int argc, char ** argv)
{
    const Options o = parse(argc, argv);
    const std::string dir = temp_dir();
    write_file(dir + "/limits.toml", catalogue_at_limits(dir));
    /* The tool with the large output heads a list as long as the sample catalogue's, so the list
     * redraw it is compared with draws a full screen of rows. */
    std::string one = "version = \"V1.02.0000\"\nlog_path = \"" + dir +
                      "\"\n[[benchmarks]]\nname = \"big\"\n"
                      "summary = \"10 MB of output\"\npath = \"/bin/true\"\n";
    // Together with the large tool this gives a catalogue of nine entries.
    for(int i = 0; i < 8; i++) {
        one += "[[benchmarks]]\nname = \"tool-" + std::to_string(i) +
               "\"\nsummary = \"another benchmark tool\"\npath = \"/bin/true\"\n";
    }
    write_file(dir + "/one.toml", one);
    std::string output;
    output.reserve(10u << 20);
    // Stops at the first whole line that reaches 10 MiB, which is 10485760 bytes, so the text is
    // never cut within a line.
    for(int i = 0; output.size() < (10u << 20); i++) {
        char line[96];
        std::snprintf(line, sizeof line, "[%07d] write 4096 KiB block: %7.2f MB/s, latency %5.1f us\n", i,
                      80.0 + (i % 97) * 0.37, 12.5 + (i % 13));
        output += line;
    }
    write_file(dir + "/result", output);

    // Called once for both sizes and before run, whose Display already registers a driver with
    // LVGL.
    lv_init();
    const struct {
        lv_coord_t w, h;
    } sizes[] = {{1920, 1080}, {800, 480}};
    for(const auto & s : sizes) {
        if(!o.res.empty() && o.res != std::to_string(s.w) + "x" + std::to_string(s.h)) continue;
        run(o, s.w, s.h, SORVIK_SAMPLE_CATALOGUE, dir);
    }
    std::remove((dir + "/limits.toml").c_str());
    std::remove((dir + "/one.toml").c_str());
    std::remove((dir + "/result").c_str());
    rmdir(dir.c_str());
    return 0;
}
