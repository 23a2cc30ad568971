/* The harness itself, driven with the shell as the program. */
#include "e2e_harness.h"
#include "orvane_test/runtime_folders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace e2e;

namespace {

// Arguments a test appends after the script become $0, $1 and so on in the shell. By default no
// display is set up.
LaunchOptions shell(const std::string & script, bool headless = false)
{
    LaunchOptions o;
    o.program = "/bin/sh";
    o.args = {"-c", script};
    o.headless = headless;
    return o;
}

// Reads in binary so records come back byte for byte. A file that cannot be opened gives an empty
// string, which the callers' comparisons then catch.
std::string slurp(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Harness, CapturesOutputAndExitStatus)
{
    Program p(shell("echo out; echo err >&2; exit 3"));
    ASSERT_TRUE(p.start()) << p.start_error();
    // The output is compared as a whole, so the program must have ended first; a partial read
    // would fail by chance.
    ASSERT_TRUE(p.wait_exit());
    EXPECT_TRUE(p.exited());
    EXPECT_EQ(p.exit_code(), 3);
    EXPECT_EQ(p.stdout_text(), "out\n");
    EXPECT_EQ(p.stderr_text(), "err\n");
}

TEST(Harness, SignalsReachTheWholeProcessGroup)
{
    // The shell waits for its background sleep, so it is still running when the signal is sent and
    // ends by that signal, not by an exit of its own.
    Program p(shell("sleep 100 & wait"));
    ASSERT_TRUE(p.start()) << p.start_error();
    EXPECT_TRUE(p.running());
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait_exit());
    EXPECT_FALSE(p.exited());
    EXPECT_EQ(p.term_signal(), SIGTERM);
}

TEST(Harness, AProgramThatCannotRunIsReported)
{
    LaunchOptions o;
    o.program = "/nonexistent/program";
    Program p(o);
    EXPECT_FALSE(p.start());
    // The failure has to come from start() itself, with the step and the path in the message, not
    // as an exit code later on.
    EXPECT_NE(p.start_error().find("exec /nonexistent/program"), std::string::npos) << p.start_error();
}

TEST(Harness, HeadlessEnvironmentAndOverrides)
{
    // ${HOME-unset} prints "unset" only when HOME is absent, so a HOME that is merely empty would
    // not pass.
    LaunchOptions o = shell("echo \"$FRAMEBUFFER|$FRAMEBUFFER_SIZE|$EVDEV_NAME|$EXTRA|${HOME-unset}|$1\"; pwd", true);
    // The first argument after a -c script is $0, so "sh" fills that place and the FIFO's path
    // arrives as $1.
    o.args.insert(o.args.end(), {"sh", "@INPUT@"});
    o.width = 320;
    o.height = 240;
    // A name given twice takes the later value, hence "two" in the expected output.
    o.env = {{"EXTRA", "one"}, {"EXTRA", "two"}};
    o.unset_env = {"HOME"};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_exit());
    EXPECT_EQ(p.stdout_text(), p.framebuffer_path() + "|320x240|" + p.input_path() + "|two|unset|" + p.input_path() +
                                   "\n" + p.dir() + "\n");
    // Four bytes a pixel: 320 x 240 x 4 = 307200.
    EXPECT_EQ(std::filesystem::file_size(p.framebuffer_path()), 320u * 240u * 4u);
}

TEST(Harness, TapAndDragWriteTouchPanelRecords)
{
    /* The program keeps what arrives on the FIFO: one tap, then a two-step drag. */
    const size_t tap_bytes = 6 * sizeof(input_event);
    // The press is 4 records (X, Y, touch, sync), each of the two moves 3 and the release 2, which
    // makes 12. With the tap's 6 the drag fills indexes 6 to 17.
    const size_t drag_bytes = (4 + 2 * 3 + 2) * sizeof(input_event);
    // head ends once it has exactly this many bytes, so too few records show as a timeout in
    // wait_exit(). "got" lands in the program's own folder, its default working directory.
    Program p(shell("head -c " + std::to_string(tap_bytes + drag_bytes) + " \"$EVDEV_NAME\" > got", true));
    ASSERT_TRUE(p.start()) << p.start_error();
    p.tap(12, 34);
    p.drag(0, 0, 100, 50, 2, std::chrono::milliseconds(1));
    ASSERT_TRUE(p.wait_exit());
    const std::string got = slurp(p.dir() + "/got");
    ASSERT_EQ(got.size(), tap_bytes + drag_bytes);
    std::vector<input_event> ev(got.size() / sizeof(input_event));
    // Copied rather than cast, since the string's bytes need not be aligned for input_event.
    std::memcpy(ev.data(), got.data(), got.size());
    auto is = [&](size_t i, int type, int code, int value) {
        return ev[i].type == type && ev[i].code == code && ev[i].value == value;
    };
    // The position comes before the touch, so the press already happens at the right place.
    EXPECT_TRUE(is(0, EV_ABS, ABS_X, 12) && is(1, EV_ABS, ABS_Y, 34));
    EXPECT_TRUE(is(2, EV_KEY, BTN_TOUCH, 1) && is(3, EV_SYN, SYN_REPORT, 0));
    EXPECT_TRUE(is(4, EV_KEY, BTN_TOUCH, 0) && is(5, EV_SYN, SYN_REPORT, 0));
    /* Drag: press at the start, half way, the end, release. */
    EXPECT_TRUE(is(6, EV_ABS, ABS_X, 0) && is(8, EV_KEY, BTN_TOUCH, 1));
    // Records 10 to 12 are the first move, half of (100, 50); 13 to 15 are the second, at the end
    // point.
    EXPECT_TRUE(is(10, EV_ABS, ABS_X, 50) && is(11, EV_ABS, ABS_Y, 25));
    EXPECT_TRUE(is(13, EV_ABS, ABS_X, 100) && is(14, EV_ABS, ABS_Y, 50));
    EXPECT_TRUE(is(16, EV_KEY, BTN_TOUCH, 0) && is(17, EV_SYN, SYN_REPORT, 0));
}

TEST(Harness, WaitsForAPixelTheProgramWrites)
{
    /* Pixel (2, 1) of a 4 x 3 screen turns red: bytes B, G, R, A at offset (1 * 4 + 2) * 4. */
    LaunchOptions o =
        shell("printf '\\000\\000\\377\\377' | dd of=\"$FRAMEBUFFER\" bs=1 seek=24 conv=notrunc 2>/dev/null", true);
    o.width = 4;
    o.height = 3;
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_for_pixel(2, 1, hex(0xFF0000)));
    const Frame f = p.frame();
    // One pixel of the 12 is red; conv=notrunc kept dd from cutting the file short, so the rest
    // are still black.
    EXPECT_EQ(f.count(0, 0, 4, 3, hex(0x000000)), 11u);
    EXPECT_EQ(f.at(99, 99), hex(0x000000));
    // This wait is meant to fail and runs its full time, so it gets 50 ms instead of the long
    // default.
    EXPECT_FALSE(p.wait_for_pixel(0, 0, hex(0xFF0000), 0, std::chrono::milliseconds(50)));
}

/* Pixel (0, 0) turns red at once while pixel (1, 0) still flickers between blue and green before it
 * rests on white: the wait is for the state at rest, not the first frame the condition holds on. */
TEST(Harness, WaitsForTheStillScreenThatHoldsTheCondition)
{
    // Without a seek dd writes at byte 0, pixel (0, 0); " seek=4" appended to this addresses pixel
    // (1, 0).
    const std::string put = " | dd of=\"$FRAMEBUFFER\" bs=1 conv=notrunc 2>/dev/null";
    LaunchOptions o =
        shell("printf '\\000\\000\\377\\377'" + put + "; i=0; while [ $i -lt 25 ]; do printf '\\377\\000\\000\\377'" +
                  put + " seek=4; printf '\\000\\377\\000\\377'" + put +
                  " seek=4; i=$((i + 1)); done; printf '\\377\\377\\377\\377'" + put + " seek=4; exec sleep 60",
              true);
    o.width = 4;
    o.height = 3;
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    const auto red_first = [](const Frame & f) { return f.at(0, 0) == hex(0xFF0000); };
    Frame f;
    /* Quiet for far longer than a step of the flicker takes even on a loaded machine. */
    ASSERT_TRUE(p.wait_for_still_frame(red_first, f, std::chrono::seconds(2)));
    // Blue or green here would mean the wait returned on an early frame that was already red at
    // (0, 0).
    EXPECT_EQ(f.at(1, 0), hex(0xFFFFFF));
    /* A condition no screen holds: false, with the last screen. */
    EXPECT_FALSE(p.wait_for_still_frame([](const Frame & fr) { return fr.at(0, 0) == hex(0x00FF00); }, f,
                                        std::chrono::milliseconds(50), std::chrono::milliseconds(300)));
    EXPECT_TRUE(red_first(f));
}

TEST(Harness, PrivateMountsShowTestFilesAtFixedPathsOnly)
{
    TempDir files;
    const std::string data = files.write("data.txt", "bound file\n");
    files.write("folder/inside.txt", "bound folder\n");
    const std::string existing = files.write("existing.txt", "original\n");
    // The process id keeps runs side by side from using the same name.
    const std::string missing_root = "/usr/share/e2e_harness_probe_" + std::to_string(::getpid());
    LaunchOptions o = shell("cat " + missing_root + "/deep/data.txt " + missing_root + "/dir/inside.txt " + existing +
                            "; ls /usr/share | grep -c .");
    // Three cases: a file on a missing path, a folder on a missing path, and a file over one that
    // exists.
    o.binds = {
        {data, missing_root + "/deep/data.txt"}, {files.path() + "/folder", missing_root + "/dir"}, {data, existing}};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_exit());
    // The script's status is that of the final grep, so a failed cat shows up in the output check
    // below instead.
    EXPECT_EQ(p.exit_code(), 0) << p.stderr_text();
    const std::string out = p.stdout_text();
    EXPECT_EQ(out.rfind("bound file\nbound folder\nbound file\n", 0), 0u) << out;
    /* The rest of /usr/share is still there inside, and nothing changed outside. */
    size_t entries = 0;
    for([[maybe_unused]] const auto & e : std::filesystem::directory_iterator("/usr/share")) ++entries;
    // What follows the last "file\n" (5 characters) is the count from inside, one higher than
    // outside because of the new root folder.
    EXPECT_EQ(out.substr(out.rfind("file\n") + 5), std::to_string(entries + 1) + "\n");
    EXPECT_FALSE(std::filesystem::exists(missing_root));
    EXPECT_EQ(slurp(existing), "original\n");
}

/* What an installation left at the fixed runtime paths is seen neither by a test nor by a program it
 * starts, and nothing can be put there; the rest of their parent folder is the machine's. */
TEST(Harness, InstalledRuntimeFilesAreOutOfSight)
{
    std::string listing = "ls -A";
    for(const char * name : orvane_test::kRuntimeFolders) {
        const std::filesystem::path folder = std::filesystem::path(orvane_test::kRuntimeParent) / name;
        SCOPED_TRACE(folder.string());
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_FALSE(std::ofstream(folder / "probe").is_open());
        listing += " " + folder.string();
    }
    // Given several folders, ls prints a heading for each, starting with "/", and blank lines
    // between them. With those filtered out, a file left in a folder would show before the count.
    Program p(shell(listing + " | grep -v -e '^/' -e '^$'; ls " + orvane_test::kRuntimeParent + " | grep -c ."));
    ASSERT_TRUE(p.start()) << p.start_error();
    ASSERT_TRUE(p.wait_exit());
    size_t entries = 0;
    for([[maybe_unused]] const auto & e : std::filesystem::directory_iterator(orvane_test::kRuntimeParent)) ++entries;
    // More entries than the hidden folders means the parent still shows the machine's own content.
    EXPECT_GT(entries, std::size(orvane_test::kRuntimeFolders));
    EXPECT_EQ(p.stdout_text(), std::to_string(entries) + "\n") << p.stderr_text();
}

TEST(Harness, ComparesFramesWithReferencePictures)
{
    TempDir dir;
    const std::string ref = dir.file("ref.png");
    std::vector<uint8_t> px(4 * 3 * 4, 0x80);
    const Frame frame(4, 3, px);
    std::string report;
    // A missing reference fails the comparison, and the report names the variable that creates it.
    EXPECT_FALSE(matches_reference(frame, ref, 0, 0, report));
    EXPECT_NE(report.find("ORVANE_UPDATE_REFERENCES=1"), std::string::npos) << report;

    ::setenv("ORVANE_UPDATE_REFERENCES", "1", 1);
    EXPECT_TRUE(matches_reference(frame, ref, 0, 0, report)) << report;
    ::unsetenv("ORVANE_UPDATE_REFERENCES");
    // The variable is unset by now, so this compares with the picture just written instead of
    // writing it again.
    EXPECT_TRUE(matches_reference(frame, ref, 0, 0, report)) << report;

    px[(1 * 4 + 2) * 4 + 2] = 0x90; /* red of pixel (2, 1) off by 16 */
    const Frame changed(4, 3, px);
    // The tolerance is inclusive: a difference of 16 passes at 16. At 15 the pixel counts as
    // differing, which passes with one allowed and fails with none.
    EXPECT_TRUE(matches_reference(changed, ref, 16, 0, report)) << report;
    EXPECT_TRUE(matches_reference(changed, ref, 15, 1, report)) << report;
    EXPECT_FALSE(matches_reference(changed, ref, 15, 0, report));
    EXPECT_NE(report.find("1 pixels differ, first at 2,1: #908080 instead of #808080"), std::string::npos) << report;

    // A tolerance of 255 and 100 allowed pixels would accept any content, so only the size, 3 x 3
    // against 4 x 3, can fail this.
    EXPECT_FALSE(matches_reference(Frame(3, 3, std::vector<uint8_t>(36, 0x80)), ref, 255, 100, report));
    EXPECT_NE(report.find("reference is 4x3"), std::string::npos) << report;
}
