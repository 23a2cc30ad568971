/* The launcher binary on a headless display, with its data folder bound at the fixed path. */
#include "e2e_harness.h"
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using e2e::Frame;
using e2e::Rgb;

// The colours are what the launcher is expected to draw. Red, green, orange and yellow are the
// test's own: they fill the generated icons and logos, so a search for one of them finds that
// picture and no other part of the panel.
constexpr Rgb kBlack = e2e::hex(0x000000);
constexpr Rgb kPanel = e2e::hex(0x2A289D);
constexpr Rgb kWhite = e2e::hex(0xFFFFFF);
constexpr Rgb kLabelText = e2e::hex(0x06418C);
// The red channel is 70 below white. Searches for white text or a white logo use a tolerance of
// 60, so they do not pick up the subtitle next to them.
constexpr Rgb kSubtitle = e2e::hex(0xB9D7FC);
constexpr Rgb kRed = e2e::hex(0xFF0000);
constexpr Rgb kGreen = e2e::hex(0x00C000);
constexpr Rgb kOrange = e2e::hex(0xFF8000);
constexpr Rgb kYellow = e2e::hex(0xFFE000);
// Used for icons and the orange logo. The closest pair among the picture colours, yellow and
// orange, still differs by 96 in green, so this tolerance cannot mix them up.
constexpr int kTol = 40;

/* The panel's top-left corner on a 1920 x 1080 display. */
constexpr int kPanelX = (1920 - 640) / 2;
// Gives 300, and the panel spans x 640 to 1280 and y 300 to 780. These constants hold at 1920 x
// 1080 only; tests on another display size have to work out their own coordinates.
constexpr int kPanelY = (1080 - 480) / 2;

// Top edge of a button in an unscrolled list. The step of 140 is a button's 120 pixels plus a gap
// of 20, so indexes 0 to 2 give 380, 520 and 660. Index 3 would give 800, already below the
// panel's end at 780.
int button_top(int index)
{
    return kPanelY + 80 + 140 * index;
}
// Half of the button's 120 pixels below its top: 440, 580 and 720. Icons are centred on this line,
// and taps aim at it.
int button_centre_y(int index)
{
    return button_top(index) + 60;
}
constexpr int kButtonLeft = kPanelX + 40;
// The left margin of 40 plus half the button's width of 560 gives 960, which is also the middle of
// the display.
constexpr int kButtonCentreX = kPanelX + 40 + 280;

using e2e::describe;
using e2e::Extent;
using e2e::extent_of;

/* Pixel count of one 100 x 100 icon, give or take its filtered edges. */
bool about_one_icon(size_t pixels)
{
    // Allows 9409 to 10201 pixels around the ideal 10000. Neither a missing icon nor two icons of
    // the same colour can fall in this range.
    return pixels >= 97u * 97u && pixels <= 101u * 101u;
}

// A file that is missing or cannot be opened gives an empty string, so the comparison in the
// caller fails with a readable difference instead of an exception.
std::string read_file(const fs::path & path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Launcher {
public:
    // The files are held by reference and must outlive this object. Each test therefore declares
    // its LauncherFiles first, which also means it is destroyed last.
    explicit Launcher(LauncherFiles & files, uint32_t width = 1920, uint32_t height = 1080)
        : files_(files), width_(width), height_(height)
    {}

    /* Starts the launcher and waits until its panel is drawn. */
    ::testing::AssertionResult start(std::vector<std::pair<std::string, std::string>> env = {})
    {
        // The C locale keeps system error messages in English; tests wait for exact texts such as
        // "No such file or directory".
        env.emplace_back("LC_ALL", "C");
        env.emplace_back("PATH", files_.bin().string() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
        e2e::LaunchOptions options;
        options.program = e2e::built_program("trevant/trevant");
        options.width = width_;
        options.height = height_;
        options.env = env;
        // The launcher reads its data from a fixed path, so the test's share folder is bound there
        // and an installed catalogue plays no part.
        options.binds = {{files_.share().string(), "/usr/share/trevant"}};
        program_.emplace(options);
        if(!program_->start()) return ::testing::AssertionFailure() << program_->start_error();
        /* The panel's lower-right corner is left bare by every button, at any display size. */
        uint32_t px = std::min<uint32_t>(width_ / 2 + 315, width_ - 1);
        // The point lies 5 pixels inside the panel's corner: (1275, 775) at 1920 x 1080. On a
        // display smaller than the panel it is clamped to the last pixel. At 320 x 240 that is
        // (319, 239), panel y 359, which falls in the gap between the second button's end at 340
        // and a third one's start at 360.
        uint32_t py = std::min<uint32_t>(height_ / 2 + 235, height_ - 1);
        if(!program_->wait_for_pixel(px, py, kPanel, 2)) {
            program_->screenshot(files_.root().string() + "/failed.png");
            return ::testing::AssertionFailure() << "no panel drawn; stderr: " << program_->stderr_text();
        }
        return ::testing::AssertionSuccess();
    }

    // Valid only after start() has been called, because program_ is empty until then. The same
    // holds for frame().
    e2e::Program & program() { return *program_; }
    Frame frame() const { return program_->frame(); }

private:
    LauncherFiles & files_;
    uint32_t width_;
    uint32_t height_;
    std::optional<e2e::Program> program_;
};

TEST(TrevantScreen, PanelCentredWithButtonsTitleAndZoomedIcons)
{
    LauncherFiles files;
    files.set_logo(300, 100, 0xFFFFFF);
    std::string description27 = "Twenty-seven character text"; // 27 bytes
    // The expected text width further down is worked out from 27 characters, so a changed
    // description must stop the test here.
    ASSERT_EQ(description27.size(), 27u);
    files.write_catalogue(catalogue_json({
        {"/nonexistent/a", description27, files.add_png("wide.png", 200, 100, 0xFF0000)},
        {"/nonexistent/b", "Tall icon", files.add_png("tall.png", 50, 80, 0x00C000)},
        {"/nonexistent/c", "Third", files.add_png("square.png", 120, 120, 0xFFE000)},
        {"/nonexistent/d", "Fourth", files.add_png("fourth.png", 120, 120, 0xFFE000)},
    }));
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    Frame f = launcher.frame();

    /* Black around the 640 x 480 panel, which sits in the middle. */
    EXPECT_EQ(f.at(kPanelX - 3, 540), kBlack);
    EXPECT_EQ(f.at(kPanelX + 640 + 2, 540), kBlack);
    EXPECT_EQ(f.at(960, kPanelY - 3), kBlack);
    EXPECT_EQ(f.at(960, kPanelY + 480 + 2), kBlack);
    // These two pixels lie just inside opposite corners. With the black samples just outside each
    // edge they pin down both the position and the size of the panel.
    EXPECT_EQ(f.at(kPanelX + 1, kPanelY + 479), kPanel);
    EXPECT_EQ(f.at(kPanelX + 639, kPanelY + 1), kPanel);

    /* Three white 560 x 120 buttons at y = 80, 220, 360 of the panel; the fourth is cut off. */
    for(int i = 0; i < 3; i++) {
        SCOPED_TRACE("button " + std::to_string(i));
        // The samples sit a few pixels inside the top, bottom and right edges, and the ones below
        // sit a few pixels outside, so a wrong height, width or spacing shows up in at least one
        // of them.
        EXPECT_EQ(f.at(kButtonLeft + 530, button_top(i) + 5), kWhite);
        EXPECT_EQ(f.at(kButtonLeft + 530, button_top(i) + 114), kWhite);
        EXPECT_EQ(f.at(kButtonLeft + 555, button_centre_y(i)), kWhite);
        /* Beside it only the panel, give or take the theme's soft shadow. */
        EXPECT_TRUE(e2e::near(f.at(kButtonLeft - 6, button_centre_y(i)), kPanel, 12));
        EXPECT_TRUE(e2e::near(f.at(kButtonLeft + 566, button_centre_y(i)), kPanel, 12));
        /* Gap between this button and the next. */
        EXPECT_TRUE(e2e::near(f.at(kButtonLeft + 530, button_top(i) - 8), kPanel, 12));
    }
    // The third and fourth icons are both yellow, so a count near 10000 means that exactly one of
    // them is inside the panel.
    EXPECT_TRUE(about_one_icon(f.count(kPanelX, kPanelY, 640, 480, kYellow, kTol))) << "only the third icon shows";

    /* Icons: the longer side becomes 100 pixels. */
    Extent wide = extent_of(f, kButtonLeft, button_top(0), 560, 120, kRed, kTol);
    // The 200 x 100 picture is halved to 100 x 50.
    EXPECT_NEAR(wide.w, 100, 1) << describe(wide);
    EXPECT_NEAR(wide.h, 50, 1) << describe(wide);
    EXPECT_NEAR(wide.y + wide.h / 2, button_centre_y(0), 2) << describe(wide);
    Extent tall = extent_of(f, kButtonLeft, button_top(1), 560, 120, kGreen, kTol);
    // The 50 x 80 picture is enlarged by 100/80, which gives a width of 62.5; the tolerance of one
    // pixel covers either rounding.
    EXPECT_NEAR(tall.w, 62, 1) << describe(tall);
    EXPECT_NEAR(tall.h, 100, 1) << describe(tall);
    EXPECT_NEAR(tall.y + tall.h / 2, button_centre_y(1), 2) << describe(tall);
    EXPECT_LT(wide.x, kButtonLeft + 40) << "icon at the button's left";

    /* The 27-character description stays on one line of the label, right of the icon. */
    Extent text = extent_of(f, kButtonLeft + 4, button_top(0) + 4, 552, 112, kLabelText, 20);
    /* Widths follow from each font's advance: 27 x 14.75, 20 x 17.25 and 19 x 9.25 pixels. */
    EXPECT_TRUE(text.w >= 380 && text.w <= 405) << describe(text);
    // A description wrapped onto a second line would be taller than this.
    EXPECT_LT(text.h, 27) << describe(text);
    EXPECT_GT(text.x, wide.x + wide.w) << describe(text);

    /* Title in white at (160, 24), subtitle in light blue at (50, 56), logo 100 pixels wide at (10, 10). */
    Extent title = extent_of(f, kPanelX + 120, kPanelY + 15, 500, 40, kWhite, 60);
    // Title and logo are both white, so their search areas must not overlap. The title's starts at
    // panel x 120, past the logo's right edge at 110. The logo's ends at x 150, before the title
    // at 160, and at y 60, above the first button at 80.
    EXPECT_NEAR(title.x, kPanelX + 160, 4) << describe(title);
    EXPECT_NEAR(title.y, kPanelY + 24, 8) << describe(title);
    EXPECT_TRUE(title.w >= 320 && title.w <= 346) << describe(title);
    Extent subtitle = extent_of(f, kPanelX + 20, kPanelY + 50, 400, 25, kSubtitle, 50);
    EXPECT_NEAR(subtitle.x, kPanelX + 50, 4) << describe(subtitle);
    EXPECT_TRUE(subtitle.w >= 160 && subtitle.w <= 176) << describe(subtitle);
    Extent logo = extent_of(f, kPanelX, kPanelY, 150, 60, kWhite, 60);
    /* The image object at (10, 10) may keep a small margin around the zoomed picture. */
    EXPECT_NEAR(logo.x, kPanelX + 10, 4) << describe(logo);
    EXPECT_NEAR(logo.y, kPanelY + 10, 4) << describe(logo);
    EXPECT_NEAR(logo.w, 100, 1) << describe(logo);
    EXPECT_NEAR(logo.h, 33, 1) << describe(logo);

    // Without a usable catalogue the launcher prints a message here, so empty output confirms that
    // the catalogue was loaded.
    EXPECT_EQ(launcher.program().stdout_text(), "");
}

// A logo's size on disk, w x h, and the size it should have on the panel.
struct LogoCase {
    const char * name;
    int w;
    int h;
    int shown_w;
    int shown_h;
};

// GoogleTest picks this up to describe the parameter; without it a failure would show the struct
// as raw bytes.
void PrintTo(const LogoCase & c, std::ostream * os)
{
    *os << c.name;
}

class TrevantLogo : public ::testing::TestWithParam<LogoCase> {};

// The target size depends on the shape. A logo wider than it is tall gets a width of 100: 300 x
// 100 becomes 100 x 33. The square and tall cases get a longer side of 16: 256 x 256 becomes 16 x
// 16, and 64 x 128 becomes 8 x 16.
TEST_P(TrevantLogo, ZoomedFromItsLongerSide)
{
    const LogoCase & c = GetParam();
    LauncherFiles files;
    files.set_logo(c.w, c.h, 0xFF8000);
    // An empty list is a valid catalogue, so the panel comes up with no buttons and the logo is
    // the only picture on it.
    files.write_catalogue("[]");
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    Extent logo = extent_of(launcher.frame(), kPanelX, kPanelY, 200, 150, kOrange, kTol);
    EXPECT_NEAR(logo.x, kPanelX + 10, 4) << describe(logo);
    EXPECT_NEAR(logo.y, kPanelY + 10, 4) << describe(logo);
    EXPECT_NEAR(logo.w, c.shown_w, 1) << describe(logo);
    EXPECT_NEAR(logo.h, c.shown_h, 1) << describe(logo);
}

INSTANTIATE_TEST_SUITE_P(Trevant, TrevantLogo,
                         ::testing::Values(LogoCase{"wide_300x100", 300, 100, 100, 33},
                                           LogoCase{"square_256", 256, 256, 16, 16},
                                           LogoCase{"tall_64x128", 64, 128, 8, 16}),
                         [](const auto & info) { return std::string(info.param.name); });

// The panel stays centred even when it is larger than the display, so its origin is negative: (320
// - 640) / 2 = -160 and (240 - 480) / 2 = -120. Adding 160 and 120 to a display position gives the
// panel position.
TEST(TrevantScreen, ClippedOnASmallDisplay)
{
    LauncherFiles files;
    files.write_catalogue(catalogue_json({
        {"/nonexistent/a", "One", files.add_png("a.png", 100, 100, 0xFF0000)},
        {"/nonexistent/b", "Two", files.add_png("b.png", 100, 100, 0x00C000)},
    }));
    Launcher launcher(files, 320, 240);
    ASSERT_TRUE(launcher.start());
    Frame f = launcher.frame();
    /* The panel starts at (-160, -120): its part from (160, 120) to (480, 360) fills the display. */
    EXPECT_EQ(f.count(0, 0, 320, 240, kBlack), 0u);
    EXPECT_EQ(f.at(200, 40), kWhite); /* first button, panel y 160 */
    EXPECT_TRUE(e2e::near(f.at(200, 90), kPanel, 12)); /* gap, panel y 210 */
    EXPECT_EQ(f.at(200, 150), kWhite); /* second button, panel y 270 */
    EXPECT_EQ(f.at(300, 230), kPanel); /* below the second button, panel y 350 */
}

TEST(TrevantScreen, DraggingTheListBringsTheFourthButtonIntoView)
{
    LauncherFiles files;
    files.write_catalogue(catalogue_json({
        {"/nonexistent/a", "One", files.add_png("a.png", 100, 100, 0xFF0000)},
        {"/nonexistent/b", "Two", files.add_png("b.png", 100, 100, 0xFF0000)},
        {"/nonexistent/c", "Three", files.add_png("c.png", 100, 100, 0xFF0000)},
        {"/nonexistent/d", "Four", files.add_png("d.png", 100, 100, 0xFFE000)},
    }));
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    // Only the fourth icon is yellow. Seeing none before the drag makes its later appearance proof
    // of scrolling.
    ASSERT_EQ(launcher.frame().count(kPanelX, kPanelY, 640, 480, kYellow, kTol), 0u);

    // Moves up by 280 pixels, two button steps, although one step of 140 is enough to reveal the
    // fourth button. The list therefore reaches its end.
    launcher.program().drag(kButtonCentreX, button_centre_y(2), kButtonCentreX, button_centre_y(0), 15);
    /* Scrolled to the end: the fourth button fills the last slot. */
    ASSERT_TRUE(launcher.program().wait_for_frame([](const Frame & f) {
        // An icon is 100 pixels tall and centred in its button, so in the last slot its top is at
        // 720 - 50 = 670. The count must match as well, or a partly visible icon could pass while
        // the list still moves.
        return about_one_icon(f.count(kPanelX, kPanelY, 640, 480, kYellow, kTol)) &&
               std::abs(extent_of(f, kPanelX, kPanelY, 640, 480, kYellow, kTol).y - (button_centre_y(2) - 50)) <= 2;
    })) << describe(extent_of(launcher.frame(), kPanelX, kPanelY, 640, 480, kYellow, kTol));
    /* A drag is no touch on a button: nothing was launched. */
    EXPECT_EQ(launcher.program().stderr_text().find("/nonexistent/"), std::string::npos)
        << launcher.program().stderr_text();
    EXPECT_TRUE(launcher.program().running());
}

// The demo replaces the launcher by exec instead of running as a child, so the process id the demo
// records must be the one the test started. A fork would give a different id.
TEST(TrevantLaunch, TouchTurnsTheLauncherIntoTheDemo)
{
    LauncherFiles files;
    fs::path marker = files.root() / "started";
    files.add_marker_demo("trevant_e2e_demo", marker);
    files.write_catalogue(catalogue_json({
        {"/nonexistent/first", "First", files.add_png("a.png", 100, 100, 0xFF0000)},
        {"trevant_e2e_demo", "Demo on the PATH", files.add_png("b.png", 100, 100, 0x00C000)},
    }));
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start({{"TREVANT_E2E_MARK", "kept"}}));

    launcher.program().tap(kButtonCentreX, button_centre_y(1));
    ASSERT_TRUE(e2e::poll_until([&] { return fs::exists(marker); }, e2e::kDefaultTimeout));
    /* Same process, no arguments beyond its name, the launcher's environment. */
    EXPECT_EQ(read_file(marker), "pid=" + std::to_string(launcher.program().pid()) + " args=0 mark=kept\n");
    EXPECT_TRUE(launcher.program().running());
    // The first entry cannot be started and would leave an error, so its absence shows that the
    // touch reached the second button only.
    EXPECT_EQ(launcher.program().stderr_text().find("/nonexistent/first"), std::string::npos);
}

TEST(TrevantLaunch, ADemoThatCannotStartIsReportedAndTheLauncherGoesOn)
{
    LauncherFiles files;
    fs::path not_executable = files.bin() / "not_executable";
    std::ofstream(not_executable) << "#!/bin/sh\nexit 0\n";
    // Without execute permission the exec fails with "Permission denied", a different error from
    // that of the missing program.
    chmod(not_executable.c_str(), 0644);
    fs::path marker = files.root() / "started";
    fs::path demo = files.add_marker_demo("demo", marker);
    files.write_catalogue(catalogue_json({
        {"/nonexistent/demo", "Missing program", files.add_png("a.png", 100, 100, 0xFF0000)},
        {not_executable.string(), "Not executable", files.add_png("b.png", 100, 100, 0xFF0000)},
        /* Its icon file is missing: the button still shows its text and still launches. */
        {demo.string(), "Works without icon", "L:" + (files.root() / "no_such_icon.png").string()},
    }));
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    EXPECT_GT(extent_of(launcher.frame(), kButtonLeft + 4, button_top(2) + 4, 552, 112, kLabelText, 20).w, 100);

    // Both failing entries are tapped before the working one, because a successful launch replaces
    // the launcher and no button is left to touch. Waiting for each message also makes sure one
    // tap is handled before the next.
    launcher.program().tap(kButtonCentreX, button_centre_y(0));
    ASSERT_TRUE(launcher.program().wait_for_stderr("/nonexistent/demo: No such file or directory\n"))
        << launcher.program().stderr_text();
    launcher.program().tap(kButtonCentreX, button_centre_y(1));
    ASSERT_TRUE(launcher.program().wait_for_stderr(not_executable.string() + ": Permission denied\n"))
        << launcher.program().stderr_text();
    EXPECT_TRUE(launcher.program().running());

    launcher.program().tap(kButtonCentreX, button_centre_y(2));
    ASSERT_TRUE(e2e::poll_until([&] { return fs::exists(marker); }, e2e::kDefaultTimeout));
    // This launch still runs under the original process id, so the two failed attempts did not
    // cost the launcher its process. The mark is empty because start() was given no
    // TREVANT_E2E_MARK.
    EXPECT_EQ(read_file(marker), "pid=" + std::to_string(launcher.program().pid()) + " args=0 mark=\n");
}

TEST(TrevantScreen, IconTextThatNamesNoFileLeavesTheButtonBare)
{
    LauncherFiles files;
    /* Empty, or starting with a control character: neither may be read as a picture in memory. */
    files.write_catalogue("[{\"exe_cmd\": \"/nonexistent/a\", \"description\": \"Empty icon\", \"icon_image\": \"\"},\n"
                          " {\"exe_cmd\": \"/nonexistent/b\", \"description\": \"Control icon\", "
                          "\"icon_image\": \"\\u0001L:/x.png\"}]\n");
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    Frame f = launcher.frame();
    for(int i = 0; i < 2; i++) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_GT(extent_of(f, kButtonLeft + 4, button_top(i) + 4, 552, 112, kLabelText, 20).w, 100);
        /* Where the icon would be, only the button's white. */
        EXPECT_EQ(f.count(kButtonLeft + 20, button_top(i) + 10, 100, 100, kWhite, 30), 100u * 100u);
    }
    // The entry with the control character must still react to touch; the error for its missing
    // program is the evidence.
    launcher.program().tap(kButtonCentreX, button_centre_y(1));
    ASSERT_TRUE(launcher.program().wait_for_stderr("/nonexistent/b: No such file or directory\n"))
        << launcher.program().stderr_text();
    EXPECT_TRUE(launcher.program().running());
}

TEST(TrevantScreen, WithoutCatalogueOnlyTheHeadingShows)
{
    LauncherFiles files;
    files.set_logo(300, 100, 0xFFFFFF);
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    ASSERT_TRUE(launcher.program().wait_for_stdout("can't load config_file"));
    Frame f = launcher.frame();
    // The area covers all three button slots, y 380 to 780, so one button drawn by mistake would
    // be caught.
    EXPECT_EQ(f.count(kButtonLeft, button_top(0), 560, 400, kWhite), 0u);
    // Starts at panel x 160, right of the white logo that ends at 110, so only the title can
    // supply these pixels.
    EXPECT_GT(f.count(kPanelX + 160, kPanelY + 24, 350, 33, kWhite, 60), 100u);
    // The wait above accepts the message anywhere in the output; this comparison also rules out a
    // repeat or further text.
    EXPECT_EQ(launcher.program().stdout_text(), "can't load config_file");
}

TEST(TrevantSample, InstalledCatalogueOffersItsDemosWithIcons)
{
    LauncherFiles files;
    fs::path sample = e2e::source_path("data/trevant");
    // Existing files are overwritten because the fixture's share folder may already hold some of
    // the same names, which would otherwise make the copy throw.
    fs::copy(sample, files.share(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::path marker = files.root() / "started";
    for(const char * name : {"sorvik", "domira", "trevant-screen-test"}) files.add_marker_demo(name, marker);
    Launcher launcher(files);
    ASSERT_TRUE(launcher.start());
    Frame f = launcher.frame();
    for(int i = 0; i < 3; i++) {
        // The 120 x 120 square at the button's left end has 14400 pixels. More than 1000 of
        // another colour cannot come from the white background or the label.
        SCOPED_TRACE("button " + std::to_string(i));
        /* Something that is neither the button's white nor its text colour: the icon. */
        size_t icon_pixels = 0;
        for(int y = button_top(i); y < button_top(i) + 120; y++) {
            for(int x = kButtonLeft; x < kButtonLeft + 120; x++) {
                Rgb c = f.at(x, y);
                if(!e2e::near(c, kWhite, 30) && !e2e::near(c, kLabelText, 60)) icon_pixels++;
            }
        }
        EXPECT_GT(icon_pixels, 1000u);
    }
    EXPECT_GT(f.count(kPanelX + 10, kPanelY + 10, 100, 34, kWhite, 30), 500u) << "the white logo";

    launcher.program().tap(kButtonCentreX, button_centre_y(1));
    ASSERT_TRUE(e2e::poll_until([&] { return fs::exists(marker); }, e2e::kDefaultTimeout));
    EXPECT_EQ(read_file(marker), "pid=" + std::to_string(launcher.program().pid()) + " args=0 mark=\n");
}

TEST(TrevantSample, LooksAsItsReferenceOnASmallDisplay)
{
    LauncherFiles files;
    fs::copy(e2e::source_path("data/trevant"), files.share(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Launcher launcher(files, 800, 480);
    ASSERT_TRUE(launcher.start());
    std::string report;
    /* Small drawing changes pass; a moved, resized or recoloured element does not. */
    EXPECT_TRUE(e2e::matches_reference(
        launcher.frame(), e2e::source_path("tests/e2e/trevant/reference/sample_800x480.png"), 24, 400, report))
        << report;
}

} // namespace
