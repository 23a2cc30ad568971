// scripts/shot as a person pastes it, on the programs of this build tree.
#include "e2e_harness.h"

#include "frame_png.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Leaves headless off, so the harness offers the script no framebuffer or input of its own. The
// caller still has to start the returned Program.
Program run_shot(const std::vector<std::string> & args)
{
    LaunchOptions o;
    o.program = source_path("scripts/shot");
    o.args = args;
    o.headless = false;
    o.env = {{"ORVANE_BUILD_DIR", ORVANE_BINARY_DIR}};
    return Program(o);
}

// Asks about the script's whole process group without sending a signal; ESRCH means the group is
// empty. It holds only after the script has been waited for, since an unreaped process still
// counts as a member.
bool nothing_left_running(const Program & p) { return ::kill(-p.pid(), 0) != 0 && errno == ESRCH; }

}  // namespace

TEST(Shot, PicturesEachProgramAtTheSizeAsked)
{
    struct Case {
        std::vector<std::string> args;  // before the picture's path
        uint32_t width;
        uint32_t height;
        Rgb centre;  // what the program's first screen shows in the middle
    };
    const Case cases[] = {
        {{"trevant", "320x240"}, 320, 240, hex(0x2A289D)},
        {{"--after", "200", "domira", "480x320"}, 480, 320, hex(0xF0F0F0)},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.args.front());
        TempDir dir;
        std::vector<std::string> args = c.args;
        // The picture's path goes last, after the program and the size.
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
        // The size has to match before the middle is sampled: 480x320 reads pixel 240,160.
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        const Frame f(w, h, std::move(bgra));
        EXPECT_TRUE(near(f.at(w / 2, h / 2), c.centre, 16)) << to_string(f.at(w / 2, h / 2));
    }
}

// Runs that must fail, each with its exit status and a piece of the message expected on standard
// error.
TEST(Shot, SaysWhyNoPictureWasTaken)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char * says;
    };
    // Rows with equal arguments differ only in the text looked for.
    const Case cases[] = {
        // sorvik's usage, shown as it ends before its first frame.
        {{"sorvik", "320x240", "@OUT@", "--no-such-option"}, 1, "sorvik ended before it drew a whole frame"},
        {{"sorvik", "320x240", "@OUT@", "--no-such-option"}, 1, "--no-such-option"},
        {{"nano", "320x240", "@OUT@"}, 2, "usage: scripts/shot"},
        {{"trevant", "320x", "@OUT@"}, 2, "\"320x\" is not WIDTHxHEIGHT"},
        {{"--after", "soon", "trevant", "320x240", "@OUT@"}, 2, "usage: scripts/shot"},
        {{"trevant", "320x240"}, 2, "usage: scripts/shot"},
    };
    for (const Case & c : cases) {
        TempDir dir;
        std::vector<std::string> args = c.args;
        // Gives each case a path in its own new folder, so a picture found below can only come
        // from this run.
        for (std::string & a : args)
            if (a == "@OUT@") a = dir.file("shot.png");
        Program p = run_shot(args);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status) << c.says;
        EXPECT_NE(p.stderr_text().find(c.says), std::string::npos) << p.stderr_text();
        // A failed run must not leave even a partial file at the path asked for.
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
        EXPECT_TRUE(nothing_left_running(p));
    }
}
