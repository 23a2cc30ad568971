/* fix_font_metrics.py pins the converter's metrics and refuses output of another shape. */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, not an error, so callers that need content
// must check for it. Binary mode keeps line ends as they are for exact comparison.
std::string read_file(const fs::path & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own temporary directory and a fresh copy of the committed font's text, so no
// test sees another's edits.
class FontMetrics : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "font_metrics_XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why dir is set from
        // pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        original = read_file(fs::path(ORVANE_SOURCE_DIR) / "sorvik/assets/font_mono_16.c");
        ASSERT_FALSE(original.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    /* Runs the fixer with font_mono_16's own metrics on a copy holding `text`. */
    int fix(const std::string & text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the script opens it.
        std::ofstream(dir / "font.c", std::ios::binary) << text;
        // Single quotes keep paths with spaces in one piece. Standard error goes to a file so that
        // err() can show it when a test fails.
        const std::string command = std::string("'") + PYTHON3 + "' '" + ORVANE_SOURCE_DIR +
                                    "/tools/assets/fonts/fix_font_metrics.py' '" + (dir / "font.c").string() +
                                    "' --bpp 4 --line-height 19 --base-line 4 --underline-position -1"
                                    " --underline-thickness 0 --adv-w 158 2>'" +
                                    (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        // The -1 for an abnormal end differs from both 0 and 1, the statuses the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string result() const { return read_file(dir / "font.c"); }
    std::string err() const { return read_file(dir / "err"); }

    static std::string replace(std::string text, const std::string & from, const std::string & to)
    {
        const size_t at = text.find(from);
        // Fails the test when the text to alter is absent; otherwise an unchanged font would be
        // passed on as if it had been altered.
        EXPECT_NE(at, std::string::npos) << from;
        if(at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    fs::path dir;
    std::string original;
};

} // namespace

TEST_F(FontMetrics, CommittedFontIsLeftAsItIs)
{
    ASSERT_EQ(fix(original), 0) << err();
    EXPECT_EQ(result(), original);
}

TEST_F(FontMetrics, DriftedMetricsArePinned)
{
    std::string drifted = replace(original, ".line_height = 19,", ".line_height = 18,");
    drifted = replace(drifted, ".base_line = 4,", ".base_line = 3,");
    drifted = replace(drifted, ".underline_thickness = 0,", ".underline_thickness = 1,");
    // The pattern is 13 characters long and the new text no longer contains it, so searching again
    // from the same position moves on and the loop ends.
    for(size_t at = drifted.find(".adv_w = 158,"); at != std::string::npos; at = drifted.find(".adv_w = 158,", at))
        drifted.replace(at, 13, ".adv_w = 154,");
    ASSERT_EQ(fix(drifted), 0) << err();
    // Comparing with the whole original also proves that nothing besides the drifted values was
    // changed.
    EXPECT_EQ(result(), original);
}

TEST_F(FontMetrics, OtherShapesAreRefusedAndLeftUntouched)
{
    // Apart from the empty file, each case makes one edit to the committed font, so a refusal can
    // be put down to that edit.
    const struct {
        const char * what;
        std::string text;
    } cases[] = {
        {"kerning", replace(original, ".kern_dsc = NULL,", ".kern_dsc = &kern_pairs,")},
        {"other range", replace(original, ".range_length = 95,", ".range_length = 96,")},
        {"compressed", replace(original, ".bitmap_format = 0,", ".bitmap_format = 1,")},
        {"other depth", replace(original, ".bpp = 4,", ".bpp = 2,")},
        {"missing glyph", replace(original, "{.bitmap_index = 0, .adv_w = 158,", "{.bitmap_index = 0 /*gone*/,")},
        {"empty file", ""},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fix(c.text), 1);
        // Python also exits with 1 on an uncaught exception, so the script's own message prefix is
        // needed to show a deliberate refusal.
        EXPECT_NE(err().find("fix_font_metrics: "), std::string::npos) << err();
        EXPECT_EQ(result(), c.text);
    }
}
