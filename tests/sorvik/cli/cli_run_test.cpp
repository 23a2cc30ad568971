/*
 * Checks the order in which lb_demo_cli_run() works through its steps, without a real window or
 * GUI. The fake steps append a line to the current recorder, which also decides what they return.
 * Each test sets up the recorder, calls run() and compares the list of calls, and mostly the
 * captured standard output too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sorvik/cli/lb_demo_cli.h"

namespace {

/* Stand-ins for the window, the GUI and the exit action that write down what was asked of them. */
struct recorder {
    std::vector<std::string> calls;
    bool window_fails = false;
    int32_t gui_result = 0;
    int32_t chosen_action = 0;
    bool gui_torn_down = false;
};
// The steps are plain function pointers without a context argument, so they find the running
// test's recorder through this global. The fixture sets it before each test and clears it
// afterwards.
recorder * rec = nullptr;

int window_storage;
// Only an address to compare with: it is never dereferenced as a window, so an int is enough
// behind it.
struct fbdev_window * const fake_window = reinterpret_cast<struct fbdev_window *>(&window_storage);

void init_graphics()
{
    rec->calls.push_back("lv_init");
}

struct fbdev_window * create_window(const char * input_device)
{
    rec->calls.push_back(std::string("create_window ") + (input_device ? input_device : "(none)"));
    return rec->window_fails ? nullptr : fake_window;
}

// Records whether the window made earlier came back or something else, such as the null left by a
// failed creation.
void destroy_window(struct fbdev_window * window)
{
    rec->calls.push_back(window == fake_window ? "destroy_window" : "destroy_window (none)");
}

void main_loop(struct fbdev_window * window)
{
    EXPECT_EQ(window, fake_window);
    rec->calls.push_back("main_loop");
}

int32_t start_gui(struct fbdev_window * window, const char * cfgfile_path)
{
    EXPECT_EQ(window, fake_window);
    rec->calls.push_back(std::string("start_gui ") + cfgfile_path);
    return rec->gui_result;
}

int32_t gui_exit_action()
{
    /* Asking after the teardown would read a freed context. */
    EXPECT_FALSE(rec->gui_torn_down);
    rec->calls.push_back("gui_exit_action");
    // Returns the action the test chose, which should turn up later as the argument of
    // exit_action.
    return rec->chosen_action;
}

// Sets the flag that gui_exit_action() checks, so asking for the action too late fails the test at
// that point.
void gui_exit()
{
    rec->gui_torn_down = true;
    rec->calls.push_back("gui_exit");
}

void exit_action(int32_t action)
{
    rec->calls.push_back("exit_action " + std::to_string(action));
}

const lb_demo_entry_steps steps = {
    .init_graphics = init_graphics,
    .create_window = create_window,
    .destroy_window = destroy_window,
    .main_loop = main_loop,
    .start_gui = start_gui,
    .gui_exit_action = gui_exit_action,
    .gui_exit = gui_exit,
    .exit_action = exit_action,
};

class CliRun : public testing::Test {
protected:
    // rec points at the member r, so a test may assign a new value to r and the steps still see
    // it.
    void SetUp() override { rec = &r; }
    void TearDown() override { rec = nullptr; }

    // Runs the whole sequence once, keeps standard output in out and returns the exit status. A
    // null input_device stands for no device given.
    int run(const char * cfgfile_path, const char * input_device)
    {
        const lb_demo_cli_options options = {cfgfile_path, input_device};
        testing::internal::CaptureStdout();
        const int status = lb_demo_cli_run(&options, &steps);
        out = testing::internal::GetCapturedStdout();
        return status;
    }

    recorder r;
    std::string out;
};

} // namespace

TEST_F(CliRun, RunsTheGuiThenTearsDownBeforeTheExitAction)
{
    for(int32_t action : {0, 1, 2}) {
        // Clears the calls of the previous round, which would otherwise stay in front of the
        // expected list.
        r = recorder{};
        r.chosen_action = action;
        EXPECT_EQ(run("/etc/bench.toml", "/dev/input/event2"), 0);
        const std::vector<std::string> expected = {
            "lv_init",
            "create_window /dev/input/event2",
            "start_gui /etc/bench.toml",
            "main_loop",
            "gui_exit_action",
            "gui_exit",
            "destroy_window",
            "exit_action " + std::to_string(action),
        };
        EXPECT_EQ(r.calls, expected) << "action " << action;
        EXPECT_EQ(out, "");
    }
}

TEST_F(CliRun, WithoutDeviceTheWindowGetsNone)
{
    run("c.toml", nullptr);
    // Stops the test here if the list is too short, since the next line indexes it.
    ASSERT_GE(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[1], "create_window (none)");
}

// A negative GUI result skips the main loop, gui_exit_action and gui_exit. The window is still
// destroyed and the exit action is 0, not the chosen 2, while the status stays 0.
TEST_F(CliRun, FailedGuiSkipsLoopAndWriteBackButReleasesTheWindow)
{
    r.gui_result = -1;
    r.chosen_action = 2; /* must not be asked for, let alone carried out */
    EXPECT_EQ(run("c.toml", nullptr), 0);
    const std::vector<std::string> expected = {"lv_init", "create_window (none)", "start_gui c.toml", "destroy_window",
                                               "exit_action 0"};
    EXPECT_EQ(r.calls, expected);
    EXPECT_EQ(out, "ERROR!! lb_demo_gui() failed.\n");
}

// Only the sign matters: 3 must lead into the main loop just as 0 does, and print no error.
TEST_F(CliRun, PositiveGuiResultStillCountsAsSuccess)
{
    r.gui_result = 3;
    run("c.toml", nullptr);
    EXPECT_NE(std::find(r.calls.begin(), r.calls.end(), "main_loop"), r.calls.end());
    EXPECT_EQ(out, "");
}

// Without a window neither the GUI nor the exit action runs. destroy_window is still called, with
// null, so a real step has to accept that.
TEST_F(CliRun, FailedWindowEndsWithoutGui)
{
    r.window_fails = true;
    EXPECT_EQ(run("c.toml", "/dev/input/event0"), 0);
    const std::vector<std::string> expected = {"lv_init", "create_window /dev/input/event0", "destroy_window (none)"};
    EXPECT_EQ(r.calls, expected);
    EXPECT_EQ(out, "ERROR!! create_fbdev_window\n");
}
