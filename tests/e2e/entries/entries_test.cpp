#include "entry_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using namespace e2e;

namespace {

/* The cursor arrow: opaque light grey a few pixels right of and below its tip. */
constexpr Rgb kCursorGrey = hex(0xC8C8C8);
constexpr uint32_t kInsideDx = 2;
constexpr uint32_t kInsideDy = 6;

bool cursor_at(const Frame & f, uint32_t x, uint32_t y)
{
    return near(f.at(x + kInsideDx, y + kInsideDy), kCursorGrey, 12);
}

class Entry : public testing::TestWithParam<EntryProgram> {};

std::string name_of(const testing::TestParamInfo<EntryProgram> & info)
{
    return info.param.name;
}

} // namespace

TEST_P(Entry, ComesUpHeadlessAndDrawsTheCursorWherethePointerIs)
{
    TempDir files;
    LaunchOptions o = entry_options(GetParam(), files);
    o.width = 800;
    o.height = 480;
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_first_frame()) << p.stdout_text() << p.stderr_text();

    /* Hover (no press, so nothing is touched): the arrow follows to each place and leaves the one
     * before. Both belong to one refresh, which the file may hold half written: wait for the whole. */
    const std::pair<uint32_t, uint32_t> places[] = {{610, 330}, {37, 401}};
    for(size_t i = 0; i < std::size(places); ++i) {
        /* Named copies, not a structured binding: the lambda below captures them. */
        const uint32_t x = places[i].first;
        const uint32_t y = places[i].second;
        p.move(static_cast<int>(x), static_cast<int>(y));
        EXPECT_TRUE(p.wait_for_frame([&](const Frame & f) {
            return cursor_at(f, x, y) && (i == 0 || !cursor_at(f, places[i - 1].first, places[i - 1].second));
        })) << GetParam().name
            << " at " << x << "," << y << ": " << to_string(p.pixel(x + kInsideDx, y + kInsideDy));
    }
    EXPECT_TRUE(p.running()) << p.stdout_text() << p.stderr_text();
    if(HasFailure()) p.screenshot(testing::TempDir() + "/entry_" + GetParam().name + ".png");
}

TEST_P(Entry, FollowsTheDisplaySizeOfTheEnvironment)
{
    TempDir files;
    LaunchOptions o = entry_options(GetParam(), files);
    o.width = 320;
    o.height = 240;
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_first_frame());
    p.move(300, 200);
    EXPECT_TRUE(p.wait_for_frame([](const Frame & f) { return cursor_at(f, 300, 200); }));
    EXPECT_TRUE(p.running());
}

#ifdef __SANITIZE_ADDRESS__
/* The sanitizer's allocator can refuse the full-screen draw memory, which shows the failure path of
 * the real program: the messages in their order, no screen, status 0. */
TEST_P(Entry, DrawMemoryThatCannotBeHadEndsTheProgramQuietly)
{
    TempDir files;
    LaunchOptions o = entry_options(GetParam(), files);
    o.width = 2560;
    o.height = 2048; /* 20 MiB of draw memory */
    o.env = {{"ASAN_OPTIONS", "detect_leaks=1:max_allocation_size_mb=16:allocator_may_return_null=1"}};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_exit());
    EXPECT_EQ(p.exit_code(), 0) << p.stderr_text();
    const std::string failed =
        GetParam().name == "sorvik" ? "ERROR!! create_fbdev_window\n" : "ERROR!! lv_wayland_create_window\n";
    EXPECT_EQ(p.stdout_text(),
              "ERROR!! memory allocation failed at lv_mem_alloc()\n" + failed + "ERROR!! no object to be freed.\n");
}
#endif

INSTANTIATE_TEST_SUITE_P(Programs, Entry, testing::ValuesIn(entry_programs()), name_of);

#ifdef E2E_HAVE_DOMIRA
TEST(DomiraEntry, StartsWithoutAnyInputDeviceAndKeepsRunning)
{
    TempDir files;
    LaunchOptions o;
    o.program = built_program("domira/domira");
    o.env = {{"EVDEV_NAME", files.file("no-such-device")}};
    /* With its pictures in place the missing device is the only thing to report. */
    o.binds = {{source_path("data/domira/images"), "/usr/share/domira/images"}};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_first_frame());
    ASSERT_TRUE(p.wait_for_stderr("no-such-device"));
    EXPECT_TRUE(p.running());
    /* The dashboard's white page left of its cards. */
    EXPECT_TRUE(p.wait_for_pixel(100, 240, hex(0xFFFFFF), 2)) << to_string(p.pixel(100, 240));
    EXPECT_EQ(p.stdout_text(), "");
    const std::string err = p.stderr_text();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}
#endif

#ifdef E2E_HAVE_SORVIK
TEST(SorvikEntry, MissingInputDeviceIsReportedAndTheScreenStillComesUp)
{
    TempDir files;
    EntryProgram sorvik{"sorvik", built_program("sorvik/sorvik")};
    LaunchOptions o = entry_options(sorvik, files);
    o.args.push_back("-i");
    o.args.push_back(files.file("no-such-device"));
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_stdout("ERROR!! the specified device file does not exist\n"));
    EXPECT_TRUE(p.wait_for_first_frame());
    EXPECT_TRUE(p.running());
}

TEST(SorvikEntry, InputDeviceOfTheCommandLineReplacesTheDefault)
{
    TempDir files;
    EntryProgram sorvik{"sorvik", built_program("sorvik/sorvik")};
    LaunchOptions o = entry_options(sorvik, files);
    o.args.push_back("-i");
    o.args.push_back("@INPUT@");
    o.env = {{"EVDEV_NAME", files.file("no-such-default-device")}};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_first_frame());
    p.move(500, 100);
    EXPECT_TRUE(p.wait_for_frame([](const Frame & f) { return cursor_at(f, 500, 100); }));
    EXPECT_EQ(p.stdout_text().find("ERROR!!"), std::string::npos) << p.stdout_text();
}
#endif

#ifdef E2E_HAVE_TREVANT
TEST(TrevantScreenTest, ShowsItsGreysInTurnThenBecomesTheLauncher)
{
    TempDir files;
    LaunchOptions o = screen_test_options(files);
    o.width = 64;
    o.height = 48;
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    /* Each level lasts a second; a test slowed down by a busy machine may miss one, but what it
     * sees comes in order and covers the screen but for the cursor at the top left. */
    std::vector<uint8_t> seen;
    const bool became_trevant = poll_until(
        [&] {
            const Frame f = p.frame();
            for(const uint8_t grey : kScreenTestGreys) {
                if(f.count(0, 0, 64, 48, Rgb{grey, grey, grey}) < 64 * 48 - 300) continue;
                if(seen.empty() || seen.back() != grey) seen.push_back(grey);
            }
            return std::filesystem::exists(files.file("became_trevant"));
        },
        kDefaultTimeout);
    ASSERT_TRUE(became_trevant) << p.stdout_text() << p.stderr_text();
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    /* The same process, now the launcher. */
    EXPECT_EQ(files.read("became_trevant"), std::to_string(p.pid()) + "\n");
    EXPECT_TRUE(p.running());
}
#endif

#if defined(E2E_HAVE_DOMIRA) || defined(E2E_HAVE_TREVANT)
namespace {

std::vector<EntryProgram> programs_with_help()
{
    std::vector<EntryProgram> out;
    for(const EntryProgram & p : entry_programs()) {
        if(p.name != "sorvik") out.push_back(p);
    }
    return out;
}

class HelpAndVersion : public testing::TestWithParam<EntryProgram> {};

} // namespace

/* Help, version and a refused option end the program at once, before any display is opened. */
TEST_P(HelpAndVersion, AnswerWithoutADisplayAndRefuseUnknownOptions)
{
    const std::string name = GetParam().name;
    const std::string usage = "Usage: " + name +
                              " [OPTION]\n\nOptions are:\n\t-v, --version\toutput version information and exit\n"
                              "\t-h, --help\tdisplay this help message and exit\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err; /* part of standard error */
    };
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, name + ", Ver. 1.00\n", ""},
        {{"--ver"}, 0, name + ", Ver. 1.00\n", ""},
        {{"--bogus"}, 1, usage, "unrecognized option '--bogus'"},
        {{"-x"}, 1, usage, "invalid option -- 'x'"},
    };
    for(const Case & c : cases) {
        SCOPED_TRACE(c.args.at(0));
        TempDir files;
        LaunchOptions o;
        o.program = GetParam().binary;
        o.args = c.args;
        /* A display that could only be opened by creating this file. */
        o.env = {{"FRAMEBUFFER", files.file("never-made")}};
        Program p(o);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit());
        EXPECT_EQ(p.exit_code(), c.status);
        EXPECT_EQ(p.stdout_text(), c.out);
        if(c.err.empty()) {
            EXPECT_EQ(p.stderr_text(), "");
        }
        else {
            EXPECT_NE(p.stderr_text().find(c.err), std::string::npos) << p.stderr_text();
        }
        EXPECT_FALSE(std::filesystem::exists(files.file("never-made")));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpAndVersion, testing::ValuesIn(programs_with_help()), name_of);
#endif
