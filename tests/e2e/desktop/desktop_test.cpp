#include "entry_programs.h"
#include "xwd_reader.h"

#include "display_backend.h"
#include "sdl_pointer.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Started by the first test that needs it; null when no virtual X server can run here.
VirtualDesktop * shared_desktop()
{
    // Destroyed at exit, which ends the server.
    static std::unique_ptr<VirtualDesktop> desktop = [] {
        auto d = std::make_unique<VirtualDesktop>();
        if (!std::filesystem::exists("/usr/bin/Xvfb") || !d->start()) d.reset();
        return d;
    }();
    return desktop.get();
}

class Desktop : public testing::TestWithParam<EntryProgram> {
protected:
    void SetUp() override { desktop = shared_desktop(); }
    VirtualDesktop * desktop = nullptr;
};

std::string name_of(const testing::TestParamInfo<EntryProgram> & info) { return info.param.name; }

}  // namespace

TEST_P(Desktop, ComesUpInAWindow)
{
    if (desktop == nullptr) GTEST_SKIP() << "no virtual X server could be started";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/xwd")) << "xwd (x11-apps) is missing";
    std::string error;

    TempDir files;
    LaunchOptions o = entry_options(GetParam(), files);
    o.headless = false;
    o.env = {{"DISPLAY", desktop->display()}, {"FRAMEBUFFER", "sdl"},
             {"FRAMEBUFFER_SIZE", std::to_string(kWinW) + "x" + std::to_string(kWinH)}};
    o.unset_env = {"EVDEV_NAME", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();

    // The root window shows the classic black and white weave, and a window starts out black;
    // the program's screen brings other colours, over a good part of a window's size.
    Frame shot;
    const bool shown = poll_until(
        [&] {
            if (!desktop->screenshot(shot, error)) return false;
            const size_t plain = shot.count(0, 0, shot.width(), shot.height(), hex(0x000000)) +
                                 shot.count(0, 0, shot.width(), shot.height(), hex(0xFFFFFF));
            return size_t{shot.width()} * shot.height() - plain >= kWinW * kWinH / 5;
        },
        20s);
    EXPECT_TRUE(shown) << error << " " << p.stderr_text();
    EXPECT_TRUE(p.running()) << p.stdout_text() << p.stderr_text();
    if (!shown) shot.save_png(testing::TempDir() + "/desktop_" + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Programs, Desktop, testing::ValuesIn(entry_programs()), name_of);

namespace {

// The window backend on its own, in a child process: the window system's libraries keep memory
// to the end of a process, which the leak checker would count against the test.
std::string check_window_backend(const VirtualDesktop & desktop)
{
    ::setenv("DISPLAY", desktop.display().c_str(), 1);
    auto window = lvdrv::open_sdl_window({64, 48});
    if (!window) return "no window";
    if (window->view().width != 64 || window->view().height != 48) return "wrong size";
    const std::vector<uint32_t> red(64 * 48, 0xffff0000u);
    lvdrv::blit_area(window->view(), 0, 0, 63, 47, red.data());
    window->area_written();
    Frame shot;
    std::string error;
    // The window may be mapped only after the first present; its expose event is handled when
    // events are pumped, as a program's input reads do every few milliseconds.
    lvdrv::PointerSample pumped {};
    if (!poll_until([&] { return lvdrv::sdl_window_pointer(pumped) && desktop.screenshot(shot, error) && shot.count(0, 0, shot.width(), shot.height(), hex(0xFF0000)) >= 64u * 48u; }, 10s))
        return "copied pixels not shown " + error;

    SDL_Window * sdl_window = nullptr;
    for (Uint32 id = 1; id < 16 && sdl_window == nullptr; ++id) sdl_window = SDL_GetWindowFromID(id);
    if (sdl_window == nullptr) return "no SDL window";
    SDL_WarpMouseInWindow(sdl_window, 10, 20);
    lvdrv::PointerSample s {};
    if (!poll_until([&] { return lvdrv::sdl_window_pointer(s) && s.x == 10 && s.y == 20; }, 10s))
        return "mouse at " + std::to_string(s.x) + "," + std::to_string(s.y);
    if (s.pressed) return "pressed without a button";
    SDL_Event e {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    if (!lvdrv::sdl_window_pointer(s) || !s.pressed) return "press lost";
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    if (!lvdrv::sdl_window_pointer(s) || s.pressed) return "release lost";
    window.reset();
    if (lvdrv::sdl_window_pointer(s)) return "pointer still there after the window closed";
    return "";
}

}  // namespace

TEST(SdlWindowBackend, ShowsWhatIsCopiedAndReportsTheMouse)
{
    VirtualDesktop * desktop = shared_desktop();
    if (desktop == nullptr) GTEST_SKIP() << "no virtual X server could be started";
    int result_pipe[2];
    ASSERT_EQ(::pipe2(result_pipe, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string failure = check_window_backend(*desktop);
        [[maybe_unused]] ssize_t n = ::write(result_pipe[1], failure.data(), failure.size());
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(result_pipe[1]);
    std::string failure;
    char buf[256];
    ssize_t n;
    while ((n = ::read(result_pipe[0], buf, sizeof buf)) > 0) failure.append(buf, static_cast<size_t>(n));
    ::close(result_pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
