/* sorvik's screens end to end: the real binary on a headless display, driven by touch. */
#include "screen_twin.h"
#include "sorvik_app.h"

#include "orvane_test/skip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace sorvik_e2e;
using Button = SorvikApp::Button;
namespace fs = std::filesystem;

struct Size {
    int w, h;
};
void PrintTo(const Size & s, std::ostream * os)
{
    *os << s.w << "x" << s.h;
}

std::string read(const std::string & path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/* Saved logs only: a log on its way into place has a temporary name without the suffix. */
std::vector<fs::path> logs_in(const std::string & dir)
{
    std::vector<fs::path> out;
    for(const auto & e : fs::directory_iterator(dir)) {
        if(e.path().extension() == ".log") out.push_back(e.path());
    }
    return out;
}

/* A tool that writes a line to each stream and tells the test where its output went. */
std::string both_streams_tool(const SorvikApp & app)
{
    return app.add_command("both-streams",
                           "echo \"out $*\"\necho err >&2\nr=$(readlink /proc/$$/fd/1)\necho \"$r\" > " +
                               app.files().file("result-of-last-run"));
}

std::string tool_entry(const std::string & name, const std::string & path, const std::string & extra = "")
{
    return "[[benchmarks]]\nname = \"" + name + "\"\nsummary = \"" + name + " summary\"\npath = \"" + path +
           "\"\nfeatures = \"What " + name + " measures.\"\ntime = \"1 second\"\n" + extra + "\n";
}

const std::string kOptions =
    "  [[benchmarks.options]]\n  name = \"Verbose\"\n  option_str = \"-v\"\n  use = false\n  type = \"none\"\n"
    "  option_text = \"Prints more.\"\n"
    "  [[benchmarks.options]]\n  name = \"Size\"\n  option_str = \"--size=\"\n  use = true\n  type = \"dropdown\"\n"
    "  values_list = [\"1\", \"10\", \"100\"]\n  current_value = \"10\"\n"
    "  [[benchmarks.options]]\n  name = \"Count\"\n  option_str = \"-n\"\n  use = true\n  type = \"numerickey\"\n"
    "  current_value = \"100\"\n";

class SorvikScreens : public ::testing::TestWithParam<Size> {};

TEST_P(SorvikScreens, SplashThenListThenToolTabsAndDialogLookAsTheirReferences)
{
    SorvikApp app(GetParam().w, GetParam().h);
    /* Found on PATH, so the command line on the screen is the same in every run. */
    both_streams_tool(app);
    app.write_catalogue(tool_entry("alpha", "both-streams", kOptions) + tool_entry("beta", "/bin/true"));
    ASSERT_TRUE(app.start()) << app.program().start_error();
    const std::string size = std::to_string(app.width()) + "x" + std::to_string(app.height());
    const std::string refs = e2e::source_path("tests/e2e/sorvik/reference/");
    std::string report;

    /* The splash: the word-mark on white, for about two seconds.
     * (The cursor sits in the top left corner.) */
    const uint32_t corner_x = static_cast<uint32_t>(app.width() - 3);
    /* The first frame may still be on its way into the framebuffer: the splash is read once it
     * is whole, while its white background still stands. */
    bool splash_matches = false;
    ASSERT_TRUE(app.program().wait_for_frame(
        [&](const e2e::Frame & f) {
            if(f.at(corner_x, 2) != kWhite) return false;
            splash_matches = e2e::matches_reference(f, refs + "splash_" + size + ".png", 24, 400, report);
            return splash_matches;
        },
        std::chrono::seconds(10)))
        << "the splash never showed whole: " << report;
    EXPECT_TRUE(splash_matches) << report;

    ASSERT_TRUE(app.wait_for_list());
    EXPECT_TRUE(e2e::matches_reference(app.settled_frame(), refs + "list_" + size + ".png", 24, 600, report)) << report;

    ASSERT_TRUE(app.open_tool(0));
    EXPECT_EQ(app.status_errors(), 0u);
    EXPECT_TRUE(e2e::matches_reference(app.settled_frame(), refs + "configuration_" + size + ".png", 24, 900, report))
        << report;

    /* Never run: Start only. */
    ASSERT_TRUE(app.open_measurement_tab_before_a_run());
    EXPECT_TRUE(e2e::matches_reference(app.settled_frame(), refs + "measurement_" + size + ".png", 24, 900, report))
        << report;

    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    EXPECT_TRUE(e2e::matches_reference(app.settled_frame(), refs + "exit_dialog_" + size + ".png", 24, 900, report))
        << report;
    app.choose(Exit::quit);
    ASSERT_TRUE(app.program().wait_exit());
    EXPECT_EQ(app.program().exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sorvik, SorvikScreens, ::testing::Values(Size{800, 480}, Size{1920, 1080}));

TEST(SorvikE2e, BrokenOrMissingCatalogueShowsTheHeadingAloneAndStillQuits)
{
    for(const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "broken");
        SorvikApp app(800, 480);
        if(!missing) app.write_catalogue("[[benchmarks]]\nname = \"no path\"\n");
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(app.wait_for_list());
        ASSERT_TRUE(app.program().wait_for_stderr("ERROR!! lb_demo_fileio_read_cfgfile() failed.\n"));
        EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
        /* Nothing below the heading but the list's own colour: no tool buttons. */
        const e2e::Frame f = app.program().frame();
        const Box heading = find_color(f, 0, app.gy(192), 800, app.gy(400), kHeading, 4);
        EXPECT_EQ(find_color(f, 20, heading.y2 + 4, 780, app.gy(192 + 792) - 10, kWhite, 60).count, 0u);
        app.tap_quit();
        ASSERT_TRUE(app.wait_for_dialog());
        app.choose(Exit::quit);
        ASSERT_TRUE(app.program().wait_exit());
        EXPECT_EQ(app.program().exit_code(), 0);
    }
}

/* Opens tool n, runs it from its Measurement tab and waits until it has ended. */
::testing::AssertionResult run_tool(SorvikApp & app, int n)
{
    if(!app.open_tool(n)) return ::testing::AssertionFailure() << "tool " << n << " did not open";
    if(auto ready = app.open_measurement_tab_before_a_run(); !ready) return ready;
    app.tap(Button::start);
    if(!app.wait_for_buttons(true, false, true)) return ::testing::AssertionFailure() << "the run did not end";
    return ::testing::AssertionSuccess();
}

/* Saves the shown result and returns the one log's content once it is whole (it ends in a line end). */
std::string save_log(SorvikApp & app)
{
    for(const fs::path & old : logs_in(app.log_dir())) fs::remove(old);
    app.tap(Button::save);
    std::string log;
    e2e::poll_until(
        [&] {
            const std::vector<fs::path> logs = logs_in(app.log_dir());
            log = logs.size() == 1 ? read(logs[0]) : "";
            return !log.empty() && log.back() == '\n';
        },
        e2e::kDefaultTimeout);
    return log;
}

class SorvikRun : public ::testing::TestWithParam<Size> {};

/* The keys that turn Count's 100 into 25.5. */
const char * const kCountKeys[] = {"BS", "BS", "BS", "2", "5", ".", "5", "Enter"};

TEST_P(SorvikRun, EditsOfEveryKindReachTheCommandLineTheLogAndTheCatalogue)
{
    SorvikApp app(GetParam().w, GetParam().h);
    const std::string tool = both_streams_tool(app);
    app.write_catalogue(tool_entry("alpha", tool, kOptions));
    const std::string before = read(app.config_path());
    ASSERT_TRUE(app.start()) << app.program().start_error();
    ASSERT_TRUE(app.wait_for_list());
    ScreenTwin twin(app);
    ASSERT_TRUE(twin.open_tool(0));

    /* A run with the options as the catalogue has them, and its log. */
    ASSERT_TRUE(app.open_measurement_tab_before_a_run());
    EXPECT_EQ(app.result_lines(), 0);
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    /* Both streams, one line each. */
    EXPECT_TRUE(app.wait_for_result_lines(2));
    const std::string result = read(app.files().file("result-of-last-run"));
    ASSERT_FALSE(result.empty());
    const std::string result_path = result.substr(0, result.find('\n'));
    EXPECT_EQ(read(result_path), "out --size=10 -n 100\nerr\n");
    app.tap(Button::save);
    ASSERT_TRUE(e2e::poll_until([&] { return logs_in(app.log_dir()).size() == 1; }, e2e::kDefaultTimeout))
        << app.program().stderr_text();
    const fs::path log = logs_in(app.log_dir()).at(0);
    EXPECT_EQ(log.filename().string().rfind("alpha_", 0), 0u) << log;
    /* The log appears under its name only once it is whole, and nothing else is left beside it. */
    EXPECT_EQ(read(log), tool + " --size=10 -n 100 \n\n\nout --size=10 -n 100\nerr\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(app.log_dir()), fs::directory_iterator()), 1);

    /* Every kind of editor, touched where the layout puts it: the switch (which drops the last
     * result), an entry of the dropdown's list, and the keypad below, scrolled to. */
    app.tap_configuration_tab();
    ASSERT_TRUE(e2e::poll_until([&] { return app.configuration_tab_shown(); }, e2e::kDefaultTimeout));
    ASSERT_TRUE(twin.touch(twin.switch_of(0)));
    ASSERT_TRUE(e2e::poll_until([&] { return !fs::exists(result_path); }, e2e::kDefaultTimeout));
    ASSERT_TRUE(twin.touch(twin.dropdown_of(1)));
    ASSERT_TRUE(twin.touch(twin.entry_of(1, 2)));
    EXPECT_EQ(twin.value_of(1), "100");
    ASSERT_TRUE(twin.scroll_options_to_end());
    ASSERT_TRUE(twin.touch(twin.text_area_of(2)));
    for(const char * key : kCountKeys) ASSERT_TRUE(twin.touch(twin.key_of(2, key))) << key;
    EXPECT_EQ(twin.value_of(2), "25.5");
    app.tap(Button::config_save);

    /* Back on the tab the dropped result is gone; the next run has the new command line. */
    ASSERT_TRUE(app.open_measurement_tab_before_a_run());
    EXPECT_EQ(app.result_lines(), 0);
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    const std::string second = read(app.files().file("result-of-last-run"));
    EXPECT_EQ(read(second.substr(0, second.find('\n'))), "out -v --size=100 -n 25.5\nerr\n");
    EXPECT_EQ(save_log(app), tool + " -v --size=100 -n 25.5 \n\n\nout -v --size=100 -n 25.5\nerr\n");

    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    app.choose(Exit::quit);
    ASSERT_TRUE(app.program().wait_exit());
    EXPECT_EQ(app.program().exit_code(), 0);
    std::string expected = before;
    expected.replace(expected.find("use = false"), 11, "use = true");
    expected.replace(expected.find("current_value = \"10\""), 20, "current_value = \"100\"");
    expected.replace(expected.rfind("current_value = \"100\""), 21, "current_value = \"25.5\"");
    EXPECT_EQ(read(app.config_path()), expected);
}

/* The panels these boards come with, and the design size. */
INSTANTIATE_TEST_SUITE_P(Sorvik, SorvikRun,
                         ::testing::Values(Size{800, 480}, Size{1024, 600}, Size{1280, 720}, Size{1920, 1080}));

class SorvikOutcomes : public ::testing::TestWithParam<Size> {};

TEST_P(SorvikOutcomes, FailingKilledAndCancelledRunsAndBothKindsOfSaveAreToldOnTheScreen)
{
    SorvikApp app(GetParam().w, GetParam().h);
    const std::string pid_file = app.files().file("sleeper-pid");
    app.add_command("killed", "echo before\nkill -9 $$");
    app.add_command("sleeper", "echo partial\necho $$ > " + pid_file + "\nexec sleep 600");
    app.write_catalogue(tool_entry("failing", "uname",
                                   "  [[benchmarks.options]]\n  name = \"Extra\"\n  option_str = \"4\"\n"
                                   "  use = true\n  type = \"none\"\n") +
                        tool_entry("killed", "killed") + tool_entry("sleeper", "sleeper"));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());

    /* uname 4: status 1, told in red, and again at the end of the log. */
    ASSERT_TRUE(run_tool(app, 0));
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
    std::string log = save_log(app);
    EXPECT_NE(log.find("uname: extra operand"), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "The tool is stopped. It exited with status 1.\n");

    /* A signal of its own: red as well. */
    app.tap_back();
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(run_tool(app, 1));
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
    log = save_log(app);
    EXPECT_EQ(log, "killed \n\n\nbefore\nThe tool is stopped. It was ended by signal 9 (Killed).\n");

    /* Cancel is the user's own doing: told, but not as an error. */
    app.tap_back();
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(2));
    app.tap_measurement_tab();
    ASSERT_TRUE(app.wait_for_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(e2e::poll_until([&] { return !read(pid_file).empty(); }, e2e::kDefaultTimeout));
    ASSERT_TRUE(app.wait_for_buttons(false, true, false));
    app.tap(Button::cancel);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    app.settled_frame();
    EXPECT_EQ(app.status_errors(), 0u);
    log = save_log(app);
    EXPECT_EQ(log, "sleeper \n\n\npartial\nThe tool is stopped. It was cancelled.\n");
    EXPECT_EQ(app.status_errors(), 0u) << "a successful Save is no error";

    /* The log folder gone: Save fails, and says so in red. */
    fs::remove_all(app.log_dir());
    app.tap(Button::save);
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
    EXPECT_TRUE(app.program().wait_for_stderr("ERROR!! system() for copying benchmark result failed.\n"));
    EXPECT_FALSE(fs::exists(app.log_dir()));
}

TEST_P(SorvikOutcomes, OutputOfASlowToolIsShownWhileItRuns)
{
    SorvikApp app(GetParam().w, GetParam().h);
    app.add_command("ticker", "i=0\nwhile [ $i -lt 600 ]; do i=$((i + 1)); echo tick $i; sleep 1; done");
    app.write_catalogue(tool_entry("ticker", "ticker"));
    ASSERT_TRUE(app.start_at_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(false, true, false));
    /* One line a second, each shown while the tool still runs. */
    EXPECT_TRUE(app.wait_for_result_lines(1));
    EXPECT_TRUE(app.wait_for_result_lines(2));
    EXPECT_TRUE(app.wait_for_result_lines(3));
    EXPECT_TRUE(app.button_enabled(Button::cancel));
    app.tap(Button::cancel);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    EXPECT_GE(app.result_lines(), 3);
}

TEST_P(SorvikOutcomes, FailingFilterShowsItsReasonInRed)
{
    SorvikApp app(GetParam().w, GetParam().h);
    const std::string tool = app.add_command("one-line", "echo score 42");
    app.write_catalogue(tool_entry("alpha", tool, "filter = \"no_such_command_xyz tolv_bench_XXXXXX\"\n"));
    ASSERT_TRUE(app.start_at_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    /* Red text in the result box: the status line, the shell's complaint and the raw output. */
    const auto red_in_result = [&] {
        const e2e::Frame f = app.program().frame();
        return find_color(f, 0, app.gy(96 + 208), app.width(), app.height() - app.gy(96), kError, 60).count;
    };
    EXPECT_TRUE(e2e::poll_until([&] { return red_in_result() > 50; }, e2e::kDefaultTimeout));
    EXPECT_TRUE(app.program().wait_for_stderr("no_such_command_xyz: not found"));
}

const std::string kPrimeLimit = "  [[benchmarks.options]]\n  name = \"Prime limit\"\n"
                                "  option_str = \"--cpu-max-prime=\"\n  use = true\n  type = \"numerickey\"\n"
                                "  current_value = \"20000\"\n";

TEST_P(SorvikOutcomes, KeypadLowInTheOptionsColumnComesWhollyIntoViewWhenTouched)
{
    SorvikApp app(GetParam().w, GetParam().h);
    /* A first option with a long help text puts the keypad of the second past the panel's bottom. */
    const std::string first = "  [[benchmarks.options]]\n  name = \"Test\"\n  option_str = \"cpu\"\n  use = true\n"
                              "  type = \"none\"\n  option_text = \"" +
                              std::string(150, 'h') + "\"\n";
    app.write_catalogue(tool_entry("alpha", "/bin/true", first + kPrimeLimit));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(0));
    /* The frames of the text area and of the keypad are the theme's light grey: right of the
     * option's labels, each frame's top and bottom are long unbroken grey lines, top to bottom the
     * text area's two, then the keypad's. The text area's cursor blinks, so the screen is never still:
     * frames are taken as they come. */
    Box panel;
    const auto frame_lines = [&](const e2e::Frame & f) {
        panel = find_color(f, app.gx(900), app.gy(200), app.width(), app.height() - app.gy(96), kPanel, 2);
        const int x0 = panel.x1 + (panel.x2 - panel.x1) / 4;
        std::vector<Box> lines;
        bool in_line = false;
        for(int y = panel.y1 + 4; y < panel.y2 - 3; y++) {
            const Box line = find_color(f, x0, y, panel.x2 - 3, y + 1, e2e::hex(0xE0E0E0), 3);
            /* A frame's edge is one unbroken run; a row of keys has gaps between them. A switch's
             * track is this grey too while it is off and until its checked colour has faded in, and
             * its top and bottom rows are as thin as a frame's edge: the theme draws it a few dozen
             * pixels wide at any size, short of the two thirds of the keypad's grid width that the
             * frames (each at least that wide, rounded corners aside) span. */
            const bool long_line = line.count > static_cast<size_t>(app.gx(200)) &&
                                   line.count * 20 >= static_cast<size_t>(line.x2 - line.x1 + 1) * 19;
            if(long_line && !in_line) lines.push_back(line);
            in_line = long_line;
        }
        return lines;
    };
    std::vector<Box> lines;
    ASSERT_TRUE(app.program().wait_for_frame([&](const e2e::Frame & f) {
        lines = frame_lines(f);
        return !lines.empty() && lines.size() < 4;
    })) << "not a text area in sight with its keypad cut off at the bottom: "
        << lines.size() << " lines";
    /* A touch on the text area, just inside its top right corner (so the cursor goes to the end),
     * brings it and the whole keypad into view. */
    app.program().tap(lines[0].x2 - app.gx(12), lines[0].y1 + app.gy(12));
    /* The column scrolls the keypad in: the keys are where the frames have stayed for a while, not
     * where a frame on the way showed them. */
    const auto same_places = [](const std::vector<Box> & a, const std::vector<Box> & b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Box & p, const Box & q) {
            return p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2;
        });
    };
    std::vector<Box> held;
    auto held_since = std::chrono::steady_clock::now();
    e2e::Frame settled;
    ASSERT_TRUE(app.program().wait_for_frame([&](const e2e::Frame & f) {
        lines = frame_lines(f);
        const auto at = std::chrono::steady_clock::now();
        if(lines.size() != 4 || !same_places(lines, held)) {
            held = lines;
            held_since = at;
            return false;
        }
        if(at - held_since < e2e::kStillFor) return false;
        settled = f;
        return true;
    })) << "the keypad is still cut off or still moving: "
        << lines.size() << " lines";
    Box keypad = lines[3];
    keypad.y1 = lines[2].y1;
    /* BS, 9 and Enter: 2000, 20009, stored. The keys (the same grey) stand in four equal rows and
     * columns inside the frame; Enter takes the last two. */
    const Box keys =
        find_color(settled, keypad.x1 + 3, keypad.y1 + 3, keypad.x2 - 2, keypad.y2 - 2, e2e::hex(0xE0E0E0), 3);
    const auto key_at = [&](int row, int column) {
        app.program().tap(keys.x1 + (keys.x2 - keys.x1) * (2 * column + 1) / 8,
                          keys.y1 + (keys.y2 - keys.y1) * (2 * row + 1) / 8);
    };
    key_at(0, 3);
    key_at(0, 2);
    key_at(3, 3);
    app.tap(Button::config_save);
    /* Quit from the list, where nothing blinks under the dialog. */
    app.tap_back();
    ASSERT_TRUE(app.wait_for_list());
    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    app.choose(Exit::quit);
    ASSERT_TRUE(app.program().wait_exit());
    EXPECT_NE(read(app.config_path()).find("current_value = \"20009\""), std::string::npos) << read(app.config_path());
}

/* The first box of solid white at least min_w wide whose top is in rows [y0, y1) of [x0, x1). */
Box white_box(const e2e::Frame & f, int x0, int y0, int x1, int y1, int min_w)
{
    for(int y = y0; y < y1; y++) {
        int run = 0;
        for(int x = x0; x < x1; x++) {
            run = f.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) == kWhite ? run + 1 : 0;
            if(run < min_w) continue;
            Box b;
            b.x1 = x - run + 1;
            b.y1 = y;
            b.x2 = b.x1;
            while(b.x2 + 1 < x1 && f.at(static_cast<uint32_t>(b.x2 + 1), static_cast<uint32_t>(y)) == kWhite) b.x2++;
            b.y2 = y;
            /* Down its left side, clear of any text inside. */
            while(f.at(static_cast<uint32_t>(b.x1 + 1), static_cast<uint32_t>(b.y2 + 1)) == kWhite) b.y2++;
            b.count = 1;
            return b;
        }
    }
    return {};
}

TEST_P(SorvikOutcomes, DropdownWithAnEmptyChoiceShowsAndUsesTheSameValue)
{
    SorvikApp app(GetParam().w, GetParam().h);
    const std::string args = app.files().file("args");
    const std::string tool = app.add_command("note-args", "echo \"$*\" > " + args);
    app.write_catalogue(tool_entry("alpha", tool,
                                   "  [[benchmarks.options]]\n  name = \"Choice\"\n  option_str = \"--choice-of-x=\"\n"
                                   "  use = true\n  type = \"dropdown\"\n  values_list = [\"a\", \"\", \"b\"]\n"
                                   "  current_value = \"b\"\n"));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(0));
    /* The dropdown: the solid white box right of the long option word, clear of the switch. */
    const e2e::Frame f = app.settled_frame();
    const Box panel = find_color(f, app.gx(900), app.gy(200), app.width(), app.height() - app.gy(96), kPanel, 2);
    const Box dropdown = white_box(f, panel.x1 + app.gx(680), panel.y1, panel.x2, panel.y1 + app.gy(300), app.gx(40));
    ASSERT_TRUE(dropdown.found());

    /* The list opens below it, or above where there is more room: the rows a, the empty one and
     * b, which is chosen and drawn in the theme's blue. The empty row is the one above it. */
    app.program().tap(dropdown.cx(), dropdown.cy());
    Box chosen;
    ASSERT_TRUE(app.program().wait_for_frame([&](const e2e::Frame & fr) {
        chosen = Box{dropdown.x2, app.height(), dropdown.x1, 0, 0};
        for(int y = 0; y < app.height(); y++) {
            for(int x = dropdown.x1; x <= dropdown.x2; x++) {
                const auto px = static_cast<uint32_t>(x);
                const auto py = static_cast<uint32_t>(y);
                if(!e2e::near(fr.at(px, py), e2e::hex(0x2196F3), 8) || e2e::near(f.at(px, py), e2e::hex(0x2196F3), 8))
                    continue;
                chosen.x1 = std::min(chosen.x1, x);
                chosen.x2 = std::max(chosen.x2, x);
                chosen.y1 = std::min(chosen.y1, y);
                chosen.y2 = std::max(chosen.y2, y);
                chosen.count++;
            }
        }
        return chosen.count > 20;
    }));
    app.program().tap(chosen.cx(), chosen.y1 - (chosen.y2 - chosen.y1 + 1) / 2 - 1);
    /* Refused: an empty value cannot be set, and b stays both shown and used. */
    ASSERT_TRUE(app.program().wait_for_stderr("ERROR!! detected illegal length at Choice.\n"));
    ASSERT_TRUE(app.open_measurement_tab_before_a_run());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    EXPECT_EQ(read(args), "--choice-of-x=b\n");
    app.tap_configuration_tab();
    ASSERT_TRUE(e2e::poll_until([&] { return app.configuration_tab_shown(); }, e2e::kDefaultTimeout));
    /* The dropdown shows what it showed at the start. */
    const e2e::Frame after = app.settled_frame();
    size_t differing = 0;
    for(int y = dropdown.y1; y <= dropdown.y2; y++) {
        for(int x = dropdown.x1; x <= dropdown.x2; x++) {
            const auto px = static_cast<uint32_t>(x);
            const auto py = static_cast<uint32_t>(y);
            differing += e2e::near(f.at(px, py), after.at(px, py), 8) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST_P(SorvikOutcomes, ToolThatIsNotInstalledIsDimmedInTheListAndStartSaysWhy)
{
    SorvikApp app(GetParam().w, GetParam().h);
    app.write_catalogue(tool_entry("here", "/bin/true") + tool_entry("gone", app.files().file("no-such-tool")));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());
    const e2e::Frame f = app.settled_frame();
    const Box heading = find_color(f, 0, app.gy(192), app.width() / 2, app.gy(192) + app.gy(200), kHeading, 4);
    ASSERT_TRUE(heading.found());
    const auto row_text = [&](int n, e2e::Rgb colour) {
        const int top = heading.y2 + 1 + app.gy(96) * n;
        return find_color(f, app.gx(120), top + 2, app.width() - app.gx(40), top + app.gy(96) - 2, colour, 30).count;
    };
    EXPECT_GT(row_text(0, kWhite), 50u);
    EXPECT_EQ(row_text(1, kWhite), 0u);
    EXPECT_GT(row_text(1, e2e::hex(0x9D9D9D)), 50u);

    ASSERT_TRUE(app.open_tool(1));
    app.tap_measurement_tab();
    ASSERT_TRUE(app.wait_for_measurement_tab());
    app.tap(Button::start);
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
}

TEST_P(SorvikOutcomes, CatalogueFaultIsToldWithItsPlace)
{
    SorvikApp app(GetParam().w, GetParam().h);
    app.write_catalogue(tool_entry("sysbench-cpu", "/bin/true",
                                   "  [[benchmarks.options]]\n  name = \"Threads\"\n  option_str = \"-t\"\n"
                                   "  use = true\n  type = \"numerickey\"\n  current_value = 4\n"));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());
    /* The fault's line, the place (the value is on line 15 of the file), then the reader's end. */
    ASSERT_TRUE(app.program().wait_for_stderr("ERROR!! lb_demo_fileio_read_cfgfile() failed.\n"));
    EXPECT_EQ(app.program().stderr_text(),
              "ERROR!! failed to read current_value.\nERROR!! The fault is at line 15 of " + app.config_path() +
                  ": tool 1 (sysbench-cpu), option 1 (Threads), key current_value.\n"
                  "ERROR!! lb_demo_fileio_read_cfgfile() failed.\n");
    /* In red on the screen too. */
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));
}

INSTANTIATE_TEST_SUITE_P(Sorvik, SorvikOutcomes, ::testing::Values(Size{800, 480}, Size{1920, 1080}));

TEST(SorvikE2e, FilterOutputReplacesTheText)
{
    SorvikApp app(800, 480);
    /* One line of output, and a filter that turns it into twelve. */
    const std::string tool = app.add_command("one-line", "echo score 42");
    const std::string filter =
        "filter = \"for i in 1 2 3 4 5 6 7 8 9 10 11 12; do grep score tolv_bench_XXXXXX; done\"\n";
    app.write_catalogue(tool_entry("alpha", tool, filter));
    ASSERT_TRUE(app.start_at_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    /* Twelve lines where the tool printed one. */
    EXPECT_TRUE(app.wait_for_result_lines(12)) << app.result_lines();
    /* The saved log keeps the raw output. */
    app.tap(Button::save);
    const std::string expected_log = tool + " \n\n\nscore 42\n";
    ASSERT_TRUE(e2e::poll_until([&] { return logs_in(app.log_dir()).size() == 1; }, e2e::kDefaultTimeout));
    e2e::poll_until([&] { return read(logs_in(app.log_dir())[0]) == expected_log; }, e2e::kDefaultTimeout);
    EXPECT_EQ(read(logs_in(app.log_dir())[0]), expected_log);
}

TEST(SorvikE2e, WhileRunningOnlyCancelActsAndCancelShowsThePartialOutput)
{
    SorvikApp app(800, 480);
    const std::string pid_file = app.files().file("tool-pid");
    const std::string tool = app.add_command("sleeper", "echo partial\necho $$ > " + pid_file + "\nexec sleep 600");
    app.write_catalogue(tool_entry("alpha", tool));
    ASSERT_TRUE(app.start_at_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(false, true, false));
    ASSERT_TRUE(e2e::poll_until([&] { return !read(pid_file).empty(); }, e2e::kDefaultTimeout));
    const pid_t tool_pid = std::stoi(read(pid_file));

    /* Back, Quit, Start and the Configuration tab do nothing now. */
    app.tap_back();
    app.tap_quit();
    app.tap_configuration_tab();
    app.tap(Button::start);
    /* A later tap that is seen proves the earlier ones were handled. */
    app.tap_measurement_tab();
    EXPECT_TRUE(app.wait_for_measurement_tab());
    EXPECT_TRUE(app.wait_for_buttons(false, true, false));
    EXPECT_EQ(kill(tool_pid, 0), 0) << "the tool was ended";
    EXPECT_EQ(find_color(app.program().frame(), 0, 0, 800, 480, kDialog, 2).count, 0u);

    app.tap(Button::cancel);
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    /* The taps above left the screen as it was, so the checks before Cancel may have run ahead of
     * them; Cancel came through the same input after them, so by now they were all handled. */
    EXPECT_TRUE(app.measurement_tab_shown()) << "Back or the Configuration tab acted while running";
    EXPECT_EQ(find_color(app.program().frame(), 0, 0, 800, 480, kDialog, 2).count, 0u);
    EXPECT_TRUE(app.wait_for_result_lines(1));
    EXPECT_TRUE(e2e::poll_until([&] { return kill(tool_pid, 0) != 0; }, e2e::kDefaultTimeout));
}

TEST(SorvikE2e, MissingPeripheralLocksTheMeasurementTabUntilItAppears)
{
    SorvikApp app(800, 480);
    const std::string link = app.files().file("link-up");
    app.add_command("ethtool", "echo 'Settings for eth0:'\nif [ -e " + link +
                                   " ]; then echo '\tLink detected: yes'; else echo '\tLink detected: no'; fi");
    app.write_catalogue(tool_entry("alpha", "/bin/true", "peripheral = [\"Ethernet\"]\n") +
                        tool_entry("beta", "/bin/true"));
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(0));
    ASSERT_TRUE(app.program().wait_for_stderr("Necessary peripherals are not detected.\n"));
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));

    /* The locked tab does not open: once the screen is still, the Configuration tab is shown. */
    app.tap_measurement_tab();
    app.settled_frame();
    EXPECT_TRUE(app.configuration_tab_shown());
    EXPECT_FALSE(app.measurement_tab_shown());

    /* Back ends the wait: a tool that needs nothing opens its Measurement tab. */
    app.tap_back();
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(1));
    app.tap_measurement_tab();
    EXPECT_TRUE(app.wait_for_measurement_tab());
    app.tap_back();
    ASSERT_TRUE(app.wait_for_list());
    ASSERT_TRUE(app.open_tool(0));
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() > 20; }, e2e::kDefaultTimeout));

    std::ofstream(link).put('\n');
    EXPECT_TRUE(e2e::poll_until([&] { return app.status_errors() == 0; }, e2e::kDefaultTimeout));
    EXPECT_TRUE(e2e::poll_until(
        [&] {
            app.tap_measurement_tab();
            return e2e::poll_until([&] { return app.measurement_tab_shown(); }, std::chrono::milliseconds(500));
        },
        e2e::kDefaultTimeout));
}

/* Quit, Power Off and Reboot with stand-ins for the power commands that record what they saw. */
class SorvikExit : public ::testing::TestWithParam<Exit> {};

TEST_P(SorvikExit, ConfigurationIsWrittenForSavedToolsBeforeTheCommandRuns)
{
    const Exit choice = GetParam();
    SorvikApp app(800, 480);
    const std::string seen = app.files().file("seen");
    const std::string held = app.files().file("held");
    for(const char * command : {"shutdown", "reboot"}) {
        /* Also what sorvik, the command's parent, still holds open. */
        app.add_command(command, std::string("for fd in /proc/$PPID/fd/*; do readlink \"$fd\"; done > ") + held +
                                     "\n{ echo \"" + command + " $*\"; cat " + app.config_path() + "; } > " + seen);
    }
    app.write_catalogue(tool_entry("alpha", "/bin/true", kOptions) + tool_entry("beta", "/bin/true", kOptions));
    const std::string before = read(app.config_path());
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.wait_for_list());

    /* alpha: an option switched on and saved; beta: switched but not saved. */
    ScreenTwin twin(app);
    ASSERT_TRUE(twin.open_tool(0));
    ASSERT_TRUE(twin.touch(twin.switch_of(0)));
    app.tap(Button::config_save);
    ASSERT_TRUE(twin.back());
    ASSERT_TRUE(twin.open_tool(1));
    ASSERT_TRUE(twin.touch(twin.switch_of(0)));

    /* Cancel in the dialog changes nothing. */
    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    app.choose(Exit::cancel);
    ASSERT_TRUE(app.program().wait_for_frame(
        [&](const e2e::Frame & f) { return find_color(f, 0, 0, 800, 480, kDialog, 2).count == 0; }));
    EXPECT_TRUE(app.program().running());
    EXPECT_EQ(read(app.config_path()), before);

    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    app.choose(choice);
    ASSERT_TRUE(app.program().wait_exit());
    EXPECT_EQ(app.program().exit_code(), 0);

    std::string expected = before;
    /* Only alpha's first option (the first "use = false" of the file) is rewritten. */
    expected.replace(expected.find("use = false"), 11, "use = true");
    EXPECT_EQ(read(app.config_path()), expected);
    switch(choice) {
        case Exit::quit:
            EXPECT_FALSE(fs::exists(seen));
            break;
        case Exit::power_off:
            EXPECT_EQ(read(seen), "shutdown -h now\n" + expected);
            break;
        case Exit::reboot:
            EXPECT_EQ(read(seen), "reboot \n" + expected);
            break;
        case Exit::cancel:
            break;
    }
    if(choice != Exit::quit) {
        /* The display and the input device are free for whatever runs next. */
        const std::string open_files = read(held);
        EXPECT_NE(open_files.find("/"), std::string::npos) << "nothing was listed";
        EXPECT_EQ(open_files.find(app.program().input_path()), std::string::npos) << open_files;
        EXPECT_EQ(open_files.find(app.program().framebuffer_path()), std::string::npos) << open_files;
    }
}

INSTANTIATE_TEST_SUITE_P(Sorvik, SorvikExit, ::testing::Values(Exit::quit, Exit::power_off, Exit::reboot));

/* As the package installs it: the catalogue under /etc, and the fixed path a link to it. A saved
 * option reaches the file under /etc, and the link stays a link. */
TEST(SorvikE2e, ASavedOptionReachesTheCatalogueBehindThePackagesLink)
{
    SorvikApp app(800, 480);
    app.write_catalogue(tool_entry("alpha", "/bin/true", kOptions));
    const std::string etc = app.files().file("etc");
    const std::string share = app.files().file("share");
    fs::create_directories(etc);
    fs::create_directories(share);
    const std::string catalogue = etc + "/tolv_bench_config.toml";
    fs::rename(app.config_path(), catalogue);
    fs::create_symlink("/etc/benchmark_demo/tolv_bench_config.toml", share + "/tolv_bench_config.toml");
    const std::string before = read(catalogue);
    ASSERT_TRUE(app.start_at_fixed_catalogue({{etc, "/etc/benchmark_demo"}, {share, "/usr/share/benchmark_demo"}}))
        << app.program().start_error();
    ASSERT_TRUE(app.wait_for_list());
    ScreenTwin twin(app, catalogue);
    ASSERT_TRUE(twin.open_tool(0));
    ASSERT_TRUE(twin.touch(twin.switch_of(0)));
    app.tap(Button::config_save);
    ASSERT_TRUE(twin.back());
    app.tap_quit();
    ASSERT_TRUE(app.wait_for_dialog());
    app.choose(Exit::quit);
    ASSERT_TRUE(app.program().wait_exit());
    EXPECT_EQ(app.program().exit_code(), 0) << app.program().stderr_text();

    std::string expected = before;
    expected.replace(expected.find("use = false"), 11, "use = true");
    EXPECT_EQ(read(catalogue), expected);
    EXPECT_TRUE(fs::is_symlink(share + "/tolv_bench_config.toml"));
}

TEST(SorvikE2e, RealBenchmarkToolRunsAndItsLogIsSaved)
{
    SorvikApp app(800, 480);
    if(!fs::exists("/usr/bin/sysbench")) ORVANE_SKIP_UNLESS_CI("sysbench is missing; scripts/setup installs it");
    app.write_catalogue(tool_entry("sysbench-cpu", "sysbench",
                                   "filter = \"grep -E 'events per second' tolv_bench_XXXXXX\"\n"
                                   "  [[benchmarks.options]]\n  name = \"Test\"\n  option_str = \"cpu\"\n  use = true\n"
                                   "  type = \"none\"\n"
                                   "  [[benchmarks.options]]\n  name = \"Time\"\n  option_str = \"--time=\"\n"
                                   "  use = true\n  type = \"label\"\n  current_value = \"1\"\n"
                                   "  [[benchmarks.options]]\n  name = \"Run\"\n  option_str = \"run\"\n  use = true\n"
                                   "  type = \"none\"\n"));
    ASSERT_TRUE(app.start_at_measurement_tab());
    app.tap(Button::start);
    ASSERT_TRUE(app.wait_for_buttons(false, true, false));
    ASSERT_TRUE(app.wait_for_buttons(true, false, true));
    /* The filter keeps one line of the output. */
    EXPECT_TRUE(app.wait_for_result_lines(1));
    app.tap(Button::save);
    /* The result comes in one write after the header, so its summary line means it is all there. */
    ASSERT_TRUE(e2e::poll_until(
        [&] {
            return logs_in(app.log_dir()).size() == 1 &&
                   read(logs_in(app.log_dir())[0]).find("total time:") != std::string::npos;
        },
        e2e::kDefaultTimeout));
    const std::string log = read(logs_in(app.log_dir())[0]);
    EXPECT_EQ(log.rfind("sysbench cpu --time=1 run \n\n\n", 0), 0u) << log;
    EXPECT_NE(log.find("events per second:"), std::string::npos) << log;
    EXPECT_NE(log.find("total time:"), std::string::npos) << log;
}

} // namespace
