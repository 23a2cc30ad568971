#include "entry_programs.h"
#include "xwd_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace e2e;

namespace {

constexpr uint32_t kWinW = 480;
constexpr uint32_t kWinH = 320;

// A virtual X server on a display number nobody uses, for the whole suite.
class VirtualDesktop {
public:
    bool start()
    {
        for (int n = 73; n < 140; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
            LaunchOptions o;
            o.program = "/usr/bin/Xvfb";
            o.args = {":" + std::to_string(n), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-retro"};
            o.headless = false;
            server_ = std::make_unique<Program>(o);
            if (!server_->start()) return why_ = server_->start_error(), false;
            const bool up = poll_until([&] { return std::filesystem::exists(sock) || !server_->running(); }, 15s);
            if (up && server_->running()) {
                display_ = ":" + std::to_string(n);
                return true;
            }
            why_ = server_->stderr_text();
            server_.reset();  // lost a race for the number, or cannot run at all; try the next
        }
        return false;
    }
    const std::string & display() const { return display_; }
    const std::string & why() const { return why_; }

    // The whole screen through xwd; false when it could not be taken.
    bool screenshot(Frame & out, std::string & error) const
    {
        TempDir dir;
        LaunchOptions o;
        o.program = "/usr/bin/xwd";
        o.args = {"-root", "-silent", "-display", display_, "-out", dir.file("shot.xwd")};
        o.headless = false;
        Program xwd(o);
        if (!xwd.start()) return error = xwd.start_error(), false;
        if (!xwd.wait_exit() || xwd.exit_code() != 0) return error = "xwd: " + xwd.stderr_text(), false;
        std::ifstream in(dir.file("shot.xwd"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return read_xwd(s.str(), out, error);
    }

private:
    std::unique_ptr<Program> server_;
    std::string display_;
    std::string why_;
};

VirtualDesktop * desktop = nullptr;
Frame root;  // the screen before any program

class Desktop : public testing::TestWithParam<EntryProgram> {
protected:
    static void SetUpTestSuite()
    {
        desktop = new VirtualDesktop;
        if (!std::filesystem::exists("/usr/bin/Xvfb") || !desktop->start()) {
            delete desktop;
            desktop = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }
};

std::string name_of(const testing::TestParamInfo<EntryProgram> & info) { return info.param.name; }

}  // namespace

TEST_P(Desktop, ComesUpInAWindow)
{
    if (desktop == nullptr) GTEST_SKIP() << "no virtual X server could be started";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/xwd")) << "xwd (x11-apps) is missing";
    std::string error;
    if (root.width() == 0) {
        ASSERT_TRUE(poll_until([&] { return desktop->screenshot(root, error); }, 10s)) << error;
    }

    TempDir files;
    LaunchOptions o = entry_options(GetParam(), files);
    o.headless = false;
    o.env = {{"DISPLAY", desktop->display()}, {"FRAMEBUFFER", "sdl"},
             {"FRAMEBUFFER_SIZE", std::to_string(kWinW) + "x" + std::to_string(kWinH)}};
    o.unset_env = {"EVDEV_NAME", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();

    // The root window shows the classic weave; the program's window covers a window-sized part
    // of it with its own screen. Even an all-black screen changes a quarter of the weave.
    Frame shot;
    const bool shown = poll_until(
        [&] {
            if (!desktop->screenshot(shot, error)) return false;
            if (shot.width() != root.width() || shot.height() != root.height()) return false;
            size_t changed = 0;
            for (uint32_t y = 0; y < shot.height(); ++y)
                for (uint32_t x = 0; x < shot.width(); ++x) changed += !(shot.at(x, y) == root.at(x, y));
            return changed >= kWinW * kWinH / 5;
        },
        20s);
    EXPECT_TRUE(shown) << error << " " << p.stderr_text();
    EXPECT_TRUE(p.running()) << p.stdout_text() << p.stderr_text();
    if (!shown) shot.save_png(testing::TempDir() + "/desktop_" + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Programs, Desktop, testing::ValuesIn(entry_programs()), name_of);
