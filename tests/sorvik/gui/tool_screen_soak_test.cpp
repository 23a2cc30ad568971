/* A tool screen with sixteen options of every kind opened and closed a thousand times: the
 * library's object and style memory ends where it began. */
#include "sorvik/gui/lb_demo_gui.h"

#include "orvane_test/gfx_harness.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// One benchmark with an option of each kind in turn, so opening it builds each type of editor
// several times. Odd options are in use and even ones are not, which covers both switch positions.
std::string sixteen_option_catalogue(const std::string & log_dir)
{
    static const char * kinds[] = {"none", "label", "dropdown", "numerickey", "ipaddress"};
    std::string text = "version = \"V1.02.0000\"\nlog_path = \"" + log_dir +
                       "\"\n\n[[benchmarks]]\nname = \"soak\"\n"
                       "path = \"/bin/true\"\nsummary = \"sixteen options\"\nfeatures = \"every kind of editor\"\n"
                       "time = \"1 s\"\n";
    for(int i = 0; i < 16; i++) {
        const std::string kind = kinds[i % 5];
        text += "\n[[benchmarks.options]]\nname = \"Option " + std::to_string(i) + "\"\noption_str = \"-o" +
                std::to_string(i) + " \"\noption_text = \"Help for option " + std::to_string(i) +
                ", long enough to wrap over more than one line of the panel.\"\nuse = " + (i % 2 ? "true" : "false") +
                "\ntype = \"" + kind + "\"\n";
        if(kind == "dropdown") text += "values_list = [\"1\", \"2\", \"4\", \"8\", \"16\"]\ncurrent_value = \"4\"\n";
        else if(kind == "ipaddress") text += "current_value = \"192.168.0.10\"\n";
        else text += "current_value = \"" + std::to_string(i * 10) + "\"\n";
    }
    return text;
}

// Searches depth first, beginning with obj itself, and gives null when nothing matches. Derived
// classes match as well.
lv_obj_t * first_of(lv_obj_t * obj, const lv_obj_class_t * cls)
{
    if(lv_obj_has_class(obj, cls)) return obj;
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
        if(lv_obj_t * found = first_of(lv_obj_get_child(obj, static_cast<int32_t>(i)), cls)) return found;
    }
    return nullptr;
}

// Everything in LVGL's own pool that is not free, its bookkeeping included. Memory taken from
// elsewhere does not show here.
size_t library_bytes_in_use()
{
    lv_mem_monitor_t monitor;
    lv_mem_monitor(&monitor);
    return monitor.total_size - monitor.free_size;
}

} // namespace

TEST(SorvikToolScreenSoak, AThousandOpeningsLeaveTheLibrarysMemoryAsItWas)
{
    test_support::TempDir dir;
    const std::string config = dir / "config.toml";
    std::ofstream(config) << sixteen_option_catalogue(dir.path());
    gfx_test::Harness harness(480, 272);
    ASSERT_EQ(lb_demo_gui(480, 272, nullptr, config.c_str()), 0);
    harness.run(2100); /* the splash's second tick reads the catalogue and shows the list */
    lb_demo_gui_ctx * ctx = lb_demo_gui_context();
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(ctx->config.bench_list, nullptr);
    // The catalogue has a single benchmark, so the first list button found is the one that opens
    // it.
    lv_obj_t * tool_button = first_of(ctx->list_screen->screen, &lv_list_btn_class);
    ASSERT_NE(tool_button, nullptr);

    // One round by way of the real buttons, so the GUI's own handlers build and tear down the
    // screen. Each refresh draws the screen, which brings memory taken while drawing into the
    // count.
    const auto open_and_close = [&] {
        lv_event_send(tool_button, LV_EVENT_CLICKED, nullptr);
        harness.run(20);
        harness.refresh();
        lv_event_send(ctx->tool_screen->back_btn, LV_EVENT_CLICKED, nullptr);
        harness.run(20);
        harness.refresh();
    };
    for(int i = 0; i < 3; i++) open_and_close(); /* caches and first-use blocks settle */
    lv_event_send(tool_button, LV_EVENT_CLICKED, nullptr);
    harness.run(20);
    /* Sixteen option rows, each with its switch. */
    EXPECT_EQ(lv_obj_get_child_cnt(ctx->tool_screen->options_panel) > 16 * 3, true);
    lv_event_send(ctx->tool_screen->back_btn, LV_EVENT_CLICKED, nullptr);
    harness.run(20);

    // Read with the tool closed and the list showing, the same state in which each round ends;
    // otherwise the two readings could not be compared.
    const size_t before = library_bytes_in_use();
    for(int i = 0; i < 1000; i++) open_and_close();
    const size_t after = library_bytes_in_use();
    // Exact equality, with no tolerance: a block of 16 bytes lost per round would add up to 16000
    // or more after the loop.
    EXPECT_EQ(after, before) << "the library held " << before << " bytes before and " << after << " after";
    std::printf("tool screen soak: 1000 openings, library memory in use %zu bytes before and %zu after\n", before,
                after);
    lb_demo_gui_exit();
}
