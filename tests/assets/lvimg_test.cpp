/* The PNG <-> descriptor converter: exact bytes both ways, clear refusals of broken input. */
#include <gtest/gtest.h>
#include "orvane_test/built_programs.h"
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works in a scratch directory of its own and names files by bare name. The converter
// runs as a separate process through the shell, so the checks see just what a user would: the exit
// code, the standard error text and the files left on disk.
class Lvimg : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lvimg_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own writable
        // buffer; the final name is in pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string & name) const { return (dir / name).string(); }

    void write(const std::string & name, const std::string & content) const
    {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the converter is started.
        std::ofstream(path(name), std::ios::binary) << content;
    }

    // A file that cannot be opened reads as an empty string, not as an error.
    std::string read(const std::string & name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /* Runs the converter; its standard error lands in "err". */
    int lvimg(const std::string & args) const
    {
        // The redirection truncates "err" on every run, so reading it shows the messages of the
        // latest run only.
        const std::string command = orvane_test::shell_command_for(LVIMG_BINARY, args) + " 2>'" + path("err") + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A shell ended by a signal gives
        // -1, which matches none of the codes the tests expect (0, 1 and 2).
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

/* Two pixels: half-transparent blue-ish, and opaque with every channel distinct. */
const std::string two_pixels = "#include \"lvgl.h\"\n"
                               "const uint8_t img_t_map[] = {\n  0x10,0x20,0x30,0x80,0x01,0x02,0x03,0xff,\n};\n"
                               "const lv_img_dsc_t img_t = {\n  .header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA,\n"
                               "  .header.w = 2,\n  .header.h = 1,\n  .data_size = 8,\n  .data = img_t_map,\n};\n";

} // namespace

// The alpha of 0x80 would expose colour scaled by alpha on the way, and the distinct channels
// 0x01, 0x02, 0x03 would expose a swapped order. The data size is 2 * 1 * 4 = 8 bytes.
TEST_F(Lvimg, RoundTripKeepsEveryByte)
{
    write("in.c", two_pixels);
    ASSERT_EQ(lvimg("to-png " + path("in.c") + " " + path("t.png")), 0) << read("err");
    ASSERT_EQ(lvimg("to-c img_t TRUE_COLOR_ALPHA " + path("t.png") + " " + path("out.c")), 0) << read("err");
    const std::string out = read("out.c");
    EXPECT_NE(out.find("0x10,0x20,0x30,0x80,0x01,0x02,0x03,0xff,\n"), std::string::npos) << out;
    EXPECT_NE(out.find(".header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA,"), std::string::npos);
    EXPECT_NE(out.find(".header.w = 2,"), std::string::npos);
    EXPECT_NE(out.find(".header.h = 1,"), std::string::npos);
    EXPECT_NE(out.find(".data_size = 8,"), std::string::npos);
    EXPECT_NE(out.find("const lv_img_dsc_t img_t = {"), std::string::npos);
}

// The first pixel's alpha goes from 0x80 to 0xff while its three colour bytes stay as they were.
TEST_F(Lvimg, TrueColourFillsTheUnusedAlpha)
{
    write("in.c", two_pixels);
    ASSERT_EQ(lvimg("to-png " + path("in.c") + " " + path("t.png")), 0);
    ASSERT_EQ(lvimg("to-c img_t TRUE_COLOR " + path("t.png") + " " + path("out.c")), 0);
    const std::string out = read("out.c");
    EXPECT_NE(out.find("0x10,0x20,0x30,0xff,0x01,0x02,0x03,0xff,\n"), std::string::npos) << out;
    EXPECT_NE(out.find(".header.cf = LV_IMG_CF_TRUE_COLOR,"), std::string::npos);
}

TEST_F(Lvimg, BrokenInputIsRefusedWithoutOutput)
{
    write("in.c", two_pixels);
    ASSERT_EQ(lvimg("to-png " + path("in.c") + " " + path("good.png")), 0);
    const std::string png = read("good.png");
    write("truncated.png", png.substr(0, png.size() / 2));
    write("not.png", "this is text");
    // One byte where 2 x 1 pixels need eight.
    write("short.c", "const uint8_t x_map[] = {\n0x01,\n};\n.header.w = 2,\n.header.h = 1,\n");
    write("empty.c", "");
    // Four entries are the right number for 1 x 1, so only the unreadable first one can cause the
    // refusal.
    write("bad_hex.c", "const uint8_t x_map[] = {\n0xZZ,0x01,0x02,0x03,\n};\n.header.w = 1,\n.header.h = 1,\n");
    // No bytes for 0 x 0 pixels agree with each other, so comparing the sizes alone would let this
    // through.
    write("zero.c", "const uint8_t x_map[] = {\n};\n.header.w = 0,\n.header.h = 0,\n");

    // Every case writes to its own output name, so a file left by one cannot be mistaken for
    // another's. The cases using good.png have a valid picture and fail by the format or the
    // symbol name alone.
    const struct {
        std::string args;
        std::string output;
    } cases[] = {
        {"to-c img_t TRUE_COLOR_ALPHA " + path("truncated.png") + " " + path("o1.c"), "o1.c"},
        {"to-c img_t TRUE_COLOR_ALPHA " + path("not.png") + " " + path("o2.c"), "o2.c"},
        {"to-c img_t TRUE_COLOR_ALPHA " + path("missing.png") + " " + path("o3.c"), "o3.c"},
        {"to-c img_t INDEXED_8 " + path("good.png") + " " + path("o4.c"), "o4.c"},
        {"to-c 'bad name' TRUE_COLOR " + path("good.png") + " " + path("o5.c"), "o5.c"},
        {"to-png " + path("short.c") + " " + path("o6.png"), "o6.png"},
        {"to-png " + path("empty.c") + " " + path("o7.png"), "o7.png"},
        {"to-png " + path("bad_hex.c") + " " + path("o8.png"), "o8.png"},
        {"to-png " + path("zero.c") + " " + path("o9.png"), "o9.png"},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(lvimg(c.args), 1);
        EXPECT_NE(read("err").find("lvimg: "), std::string::npos) << read("err");
        EXPECT_FALSE(fs::exists(path(c.output)));
    }
    // An unknown command has its own code, apart from the 1 of refused input.
    EXPECT_EQ(lvimg("frobnicate"), 2);
}
