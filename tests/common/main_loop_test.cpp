/*
 * Drives the main loop with a fake timer handler and a fake usleep that write to one trace string,
 * so the order of steps, the sleep length and the number of passes can be compared as text.
 */
#include "fbdev_window.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

std::string trace;
fbdev_window * loop_window = nullptr;
int quit_after_handler_calls = 0;
int handler_calls = 0;

} // namespace

extern "C" uint32_t lv_timer_handler(void)
{
    trace += "H";
    // The count is raised before the comparison, so a limit of 0 never matches and the loop
    // depends on quit being set already.
    if(++handler_calls == quit_after_handler_calls) loop_window->quit = true;
    return 5;
}

extern "C" int usleep(useconds_t us)
{
    trace += 'S';
    trace += std::to_string(us);
    return 0;
}

TEST(MainLoop, RunsTheHandlerThenSleepsFiveMillisecondsUntilQuit)
{
    struct Case {
        bool quit_at_start;
        int quit_after;
        const char * expected;
    };
    const Case cases[] = {
        {false, 3, "HS5000HS5000HS5000"},
        /* Already set: one pass all the same, quit is looked at only after the sleep. */
        {true, 0, "HS5000"},
    };
    for(const Case & c : cases) {
        fbdev_window w{};
        w.quit = c.quit_at_start;
        loop_window = &w;
        trace.clear();
        // The counters are globals shared by the cases, so each case starts them afresh.
        handler_calls = 0;
        quit_after_handler_calls = c.quit_after;
        fbdev_window_main_loop(&w);
        EXPECT_EQ(trace, c.expected);
    }
}
