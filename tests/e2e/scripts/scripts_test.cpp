/* scripts/shot and scripts/run as a person pastes them, on the programs of this build tree. */
#include "e2e_harness.h"

#include "frame_png.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace e2e;

namespace {

// Returns the script's Program not yet started. With headless off, no framebuffer, FIFO or display
// variables are made for it, so the script has to arrange its own; ORVANE_BUILD_DIR points it to
// this build tree.
Program run_script(const std::string & script, const std::vector<std::string> & args,
                   std::vector<std::string> unset_env = {})
{
    LaunchOptions o;
    o.program = source_path(script);
    o.unset_env = std::move(unset_env);
    o.args = args;
    o.headless = false;
    o.env = {{"ORVANE_BUILD_DIR", ORVANE_BINARY_DIR}};
    return Program(o);
}

Program run_shot(const std::vector<std::string> & args)
{
    return run_script("scripts/shot", args);
}

// Signal 0 delivers nothing and only checks that the target exists. start() gives the script a
// group numbered like its pid, so ESRCH means that no process is left in that group. A process
// that moved to another group is not noticed, and `p` must have been started.
bool nothing_left_running(const Program & p)
{
    return ::kill(-p.pid(), 0) != 0 && errno == ESRCH;
}

} // namespace

TEST(Shot, PicturesEachProgramAtTheSizeAsked)
{
    struct Case {
        std::vector<std::string> args; /* before the picture's path */
        uint32_t width;
        uint32_t height;
        Rgb centre; /* what the program's first screen shows in the middle */
    };
    const Case cases[] = {
        {{"trevant", "320x240"}, 320, 240, hex(0x2A289D)},
        /* The dashboard scaled to the panel: the gallery card's picture is in the middle. */
        {{"--after", "200", "domira", "480x320"}, 480, 320, hex(0xF5A623)},
    };
    for(const Case & c : cases) {
        SCOPED_TRACE(c.args.front());
        TempDir dir;
        std::vector<std::string> args = c.args;
        args.push_back(dir.file("shot.png"));
        Program p = run_shot(args);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        ASSERT_EQ(p.exit_code(), 0) << p.stderr_text();
        EXPECT_TRUE(nothing_left_running(p));
        std::vector<uint8_t> bgra;
        uint32_t w = 0;
        uint32_t h = 0;
        std::string error;
        ASSERT_TRUE(fb2png::read_png(dir.file("shot.png"), bgra, w, h, error)) << error;
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        const Frame f(w, h, std::move(bgra));
        EXPECT_TRUE(near(f.at(w / 2, h / 2), c.centre, 16)) << to_string(f.at(w / 2, h / 2));
    }
}

// Each failure must give its exit status and its reason on standard error, and leave neither a
// picture nor a process behind.
TEST(Shot, SaysWhyNoPictureWasTaken)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char * says;
    };
    // A row checks one text, so the same sorvik run stands twice to look for two different ones.
    // Bad arguments give status 2, a program that ends too early gives 1.
    const Case cases[] = {
        /* sorvik's usage, shown as it ends before its first frame. */
        {{"sorvik", "320x240", "@OUT@", "--no-such-option"}, 1, "sorvik ended before it drew a whole frame"},
        {{"sorvik", "320x240", "@OUT@", "--no-such-option"}, 1, "--no-such-option"},
        {{"nano", "320x240", "@OUT@"}, 2, "usage: scripts/shot"},
        {{"trevant", "320x", "@OUT@"}, 2, "\"320x\" is not WIDTHxHEIGHT"},
        {{"--after", "soon", "trevant", "320x240", "@OUT@"}, 2, "usage: scripts/shot"},
        {{"trevant", "320x240"}, 2, "usage: scripts/shot"},
    };
    for(const Case & c : cases) {
        TempDir dir;
        std::vector<std::string> args = c.args;
        // Filled in here because the folder is new for each case. The last row has no placeholder:
        // the missing path is what it tests.
        for(std::string & a : args)
            if(a == "@OUT@") a = dir.file("shot.png");
        Program p = run_shot(args);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status) << c.says;
        EXPECT_NE(p.stderr_text().find(c.says), std::string::npos) << p.stderr_text();
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
        EXPECT_TRUE(nothing_left_running(p));
    }
}

/* Without any display, scripts/run stops before it builds or installs anything; --help and
 * --version need no display and reach the program. */
TEST(Run, NeedsADisplayOnlyForWhatShowsOne)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char * says; /* on standard output for 0, else on standard error */
    };
    // Decides whether the row that expects the display error can hold on this machine.
    const bool no_framebuffer = !std::filesystem::exists("/dev/fb0");
    const Case cases[] = {
        {{"sorvik", "--version"}, 0, "Ver. 1.02"},
        {{"sorvik", "-h"}, 0, "--config"},
        {{"domira"}, 1, "no desktop (DISPLAY or WAYLAND_DISPLAY) and no /dev/fb0: set FRAMEBUFFER"},
        {{"gimp"}, 2, "usage: scripts/run"},
    };
    for(const Case & c : cases) {
        if(c.status == 1 && !no_framebuffer) continue; /* this machine has a display after all */
        SCOPED_TRACE(c.args.front());
        // Removes these from the inherited environment, so the desktop of whoever runs the tests
        // does not count as a display.
        Program p = run_script("scripts/run", c.args, {"DISPLAY", "WAYLAND_DISPLAY", "FRAMEBUFFER"});
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status) << p.stderr_text();
        // Looking at one stream only also checks that help and version go to standard output and
        // complaints to standard error.
        const std::string said = c.status == 0 ? p.stdout_text() : p.stderr_text();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}
