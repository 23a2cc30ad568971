#include "entry_programs.h"
#include "orvane_test/skip.h"
#include "xwd_reader.h"

#include "display_backend.h"
#include "sdl_pointer.h"

#include <SDL.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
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

/* The first line written to `fd`, without its line end; empty when the writer closes it first or
 * says nothing within the timeout. */
std::string read_line(int fd, std::chrono::milliseconds timeout = kDefaultTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for(;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if(left.count() <= 0) return "";
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if(r < 0 && errno == EINTR) continue;
        if(r <= 0) return "";
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if(n < 0 && errno == EINTR) continue;
        if(n <= 0) return "";
        if(c == '\n') return line;
        line += c;
    }
}

/* A virtual X server of this test process alone. The server picks a free display number itself and
 * tells it through a pipe once it accepts connections: a number looked up here beforehand could be
 * taken by another test process before the server gets it. */
class VirtualDesktop {
public:
    bool start()
    {
        int ready[2];
        if(::pipe2(ready, O_CLOEXEC) != 0) return why_ = std::string("pipe: ") + std::strerror(errno), false;
        LaunchOptions o;
        o.program = "/usr/bin/Xvfb";
        /* -noreset: by default the server starts over whenever its last client leaves, dropping a
         * program that connects in that moment, and SDL then quietly draws into memory instead.
         * Every screenshot is such a client. */
        o.args = {"-displayfd", std::to_string(ready[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-retro",
                  "-noreset"};
        o.headless = false;
        o.inherit_fds = {ready[1]};
        server_ = std::make_unique<Program>(o);
        const bool started = server_->start();
        ::close(ready[1]);
        if(!started) {
            ::close(ready[0]);
            return why_ = server_->start_error(), false;
        }
        const std::string number = read_line(ready[0]);
        ::close(ready[0]);
        if(number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            why_ = "Xvfb named no display: " + server_->stderr_text();
            server_.reset();
            return false;
        }
        display_ = ":" + number;
        return true;
    }
    /* Ends the server, as a desktop session that closes would. */
    void stop() { server_.reset(); }
    const std::string & display() const { return display_; }
    const std::string & why() const { return why_; }

    /* The whole screen through xwd; false when it could not be taken. */
    bool screenshot(Frame & out, std::string & error) const
    {
        TempDir dir;
        LaunchOptions o;
        o.program = "/usr/bin/xwd";
        o.args = {"-root", "-silent", "-display", display_, "-out", dir.file("shot.xwd")};
        o.headless = false;
        Program xwd(o);
        if(!xwd.start()) return error = xwd.start_error(), false;
        if(!xwd.wait_exit() || xwd.exit_code() != 0) return error = "xwd: " + xwd.stderr_text(), false;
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

/* Started by the first test of this process that needs it; null when no virtual X server can run
 * here, and then `why` says what is missing. */
VirtualDesktop * shared_desktop(std::string & why)
{
    /* Destroyed at exit, which ends the server. */
    static std::string failure;
    static std::unique_ptr<VirtualDesktop> desktop = [] {
        auto d = std::make_unique<VirtualDesktop>();
        if(!std::filesystem::exists("/usr/bin/Xvfb")) {
            failure = "Xvfb (package xvfb) is missing";
            d.reset();
        }
        else if(!d->start()) {
            failure = "no virtual X server could be started: " + d->why();
            d.reset();
        }
        return d;
    }();
    why = failure;
    return desktop.get();
}

/* A program of this build in a window of `desktop`. */
LaunchOptions window_options(const EntryProgram & program, const TempDir & files, const VirtualDesktop & desktop)
{
    LaunchOptions o = entry_options(program, files);
    o.headless = false;
    o.env = {{"DISPLAY", desktop.display()},
             {"FRAMEBUFFER", "sdl"},
             {"FRAMEBUFFER_SIZE", std::to_string(kWinW) + "x" + std::to_string(kWinH)}};
    o.unset_env = {"EVDEV_NAME", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return o;
}

/* Waits until a program's screen shows on the desktop; `shot` is the last screenshot. */
bool window_shown(const VirtualDesktop & desktop, Frame & shot, std::string & error)
{
    /* The root window shows the classic black and white weave, and a window starts out black;
     * the program's screen brings other colours, over a good part of a window's size. */
    return poll_until(
        [&] {
            if(!desktop.screenshot(shot, error)) return false;
            const size_t plain = shot.count(0, 0, shot.width(), shot.height(), hex(0x000000)) +
                                 shot.count(0, 0, shot.width(), shot.height(), hex(0xFFFFFF));
            return size_t{shot.width()} * shot.height() - plain >= kWinW * kWinH / 5;
        },
        kDefaultTimeout);
}

class Desktop : public testing::TestWithParam<EntryProgram> {
protected:
    void SetUp() override { desktop = shared_desktop(missing); }
    VirtualDesktop * desktop = nullptr;
    std::string missing;
};

std::string name_of(const testing::TestParamInfo<EntryProgram> & info)
{
    return info.param.name;
}

} // namespace

TEST_P(Desktop, ComesUpInAWindow)
{
    if(desktop == nullptr) ORVANE_SKIP_UNLESS_CI(missing);
    if(!std::filesystem::exists("/usr/bin/xwd")) ORVANE_SKIP_UNLESS_CI("xwd (package x11-apps) is missing");
    std::string error;

    TempDir files;
    Program p(window_options(GetParam(), files, *desktop));
    ASSERT_TRUE(p.start()) << p.start_error();

    Frame shot;
    const bool shown = window_shown(*desktop, shot, error);
    EXPECT_TRUE(shown) << error << " " << p.stderr_text();
    EXPECT_TRUE(p.running()) << p.stdout_text() << p.stderr_text();
    if(!shown) shot.save_png(testing::TempDir() + "/desktop_" + GetParam().name + ".png");
}

/* A desktop that goes away takes the program in its window with it, rather than leaving it
 * running, or hanging as it ends, with nothing to show. */
TEST_P(Desktop, EndsWhenItsDesktopGoes)
{
    if(desktop == nullptr) ORVANE_SKIP_UNLESS_CI(missing);
    if(!std::filesystem::exists("/usr/bin/xwd")) ORVANE_SKIP_UNLESS_CI("xwd (package x11-apps) is missing");
    VirtualDesktop own;
    ASSERT_TRUE(own.start()) << own.why();
    TempDir files;
    Program p(window_options(GetParam(), files, own));
    ASSERT_TRUE(p.start()) << p.start_error();
    Frame shot;
    std::string error;
    ASSERT_TRUE(window_shown(own, shot, error)) << error << " " << p.stderr_text();

    own.stop();
    ASSERT_TRUE(p.wait_exit()) << p.stderr_text();
    EXPECT_TRUE(p.exited()) << "ended by signal " << p.term_signal();
    EXPECT_NE(p.exit_code(), 0);
    EXPECT_NE(p.stderr_text().find(own.display()), std::string::npos) << p.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Programs, Desktop, testing::ValuesIn(entry_programs()), name_of);

/* The catalogue's grey-scale demo draws in a window as on a framebuffer, then becomes the launcher. */
TEST(DesktopWindow, ScreenTestShowsItsGreysThenBecomesTheLauncher)
{
    std::string missing;
    VirtualDesktop * desktop = shared_desktop(missing);
    if(desktop == nullptr) ORVANE_SKIP_UNLESS_CI(missing);
    if(!std::filesystem::exists("/usr/bin/xwd")) ORVANE_SKIP_UNLESS_CI("xwd (package x11-apps) is missing");
    TempDir files;
    LaunchOptions o = screen_test_options(files);
    o.headless = false;
    o.env.push_back({"DISPLAY", desktop->display()});
    o.env.push_back({"FRAMEBUFFER", "sdl"});
    o.env.push_back({"FRAMEBUFFER_SIZE", std::to_string(kWinW) + "x" + std::to_string(kWinH)});
    o.unset_env = {"EVDEV_NAME", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    Program p(o);
    ASSERT_TRUE(p.start()) << p.start_error();
    /* A window-sized area of one of the darker greys (white is half the desktop's own weave). */
    Frame shot;
    std::string error;
    const bool grey_window = poll_until(
        [&] {
            if(!desktop->screenshot(shot, error)) return false;
            for(const uint8_t grey : {kScreenTestGreys[0], kScreenTestGreys[1], kScreenTestGreys[2]})
                if(shot.count(0, 0, shot.width(), shot.height(), Rgb{grey, grey, grey}) >= kWinW * kWinH * 9 / 10)
                    return true;
            return false;
        },
        kDefaultTimeout);
    EXPECT_TRUE(grey_window) << error << " " << p.stderr_text();
    ASSERT_TRUE(poll_until([&] { return std::filesystem::exists(files.file("became_trevant")); }, kDefaultTimeout))
        << p.stderr_text();
    EXPECT_EQ(files.read("became_trevant"), std::to_string(p.pid()) + "\n");
}

/* Asked for a window where there is no desktop, a program says so and ends instead of drawing into
 * SDL's memory-only stand-ins, where nobody would ever see it. */
TEST(DesktopWindow, RefusedWithoutADesktop)
{
    ASSERT_FALSE(entry_programs().empty());
    /* Drawing into memory, chosen or fallen back to; and a window system that is not there. */
    for(const char * driver : {"offscreen", "dummy", "x11"}) {
        SCOPED_TRACE(driver);
        TempDir files;
        LaunchOptions o = entry_options(entry_programs().front(), files);
        o.headless = false;
        o.env = {{"FRAMEBUFFER", "sdl"}, {"SDL_VIDEODRIVER", driver}};
        o.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "EVDEV_NAME"};
        Program p(o);
        ASSERT_TRUE(p.start()) << p.start_error();
        ASSERT_TRUE(p.wait_exit()) << p.stderr_text();
        EXPECT_EQ(p.exit_code(), 1) << p.stderr_text();
        EXPECT_NE(p.stderr_text().find("no desktop to open a window on: set DISPLAY or WAYLAND_DISPLAY, or use a "
                                       "framebuffer device or a file\n"),
                  std::string::npos)
            << p.stderr_text();
    }
}

namespace {

/* The window backend on its own, in a child process: the window system's libraries keep memory
 * to the end of a process, which the leak checker would count against the test. */
std::string check_window_backend(const VirtualDesktop & desktop)
{
    ::setenv("DISPLAY", desktop.display().c_str(), 1);
    auto window = lvdrv::open_sdl_window({64, 48});
    if(!window) return "no window";
    if(window->view().width != 64 || window->view().height != 48) return "wrong size";
    const std::vector<uint32_t> red(64 * 48, 0xffff0000u);
    lvdrv::blit_area(window->view(), 0, 0, 63, 47, red.data());
    window->area_written();
    Frame shot;
    std::string error;
    /* The window may be mapped only after the first present; its expose event is handled when
     * events are pumped, as a program's input reads do every few milliseconds. */
    lvdrv::PointerSample pumped{};
    if(!poll_until(
           [&] {
               return lvdrv::sdl_window_pointer(pumped) && desktop.screenshot(shot, error) &&
                      shot.count(0, 0, shot.width(), shot.height(), hex(0xFF0000)) >= 64u * 48u;
           },
           kDefaultTimeout))
        return "copied pixels not shown " + error;

    SDL_Window * sdl_window = nullptr;
    for(Uint32 id = 1; id < 16 && sdl_window == nullptr; ++id) sdl_window = SDL_GetWindowFromID(id);
    if(sdl_window == nullptr) return "no SDL window";
    SDL_WarpMouseInWindow(sdl_window, 10, 20);
    lvdrv::PointerSample s{};
    if(!poll_until([&] { return lvdrv::sdl_window_pointer(s) && s.x == 10 && s.y == 20; }, kDefaultTimeout))
        return "mouse at " + std::to_string(s.x) + "," + std::to_string(s.y);
    if(s.pressed) return "pressed without a button";
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    if(!lvdrv::sdl_window_pointer(s) || !s.pressed) return "press lost";
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    if(!lvdrv::sdl_window_pointer(s) || s.pressed) return "release lost";
    /* A click quicker than one read: its press still comes before its release. */
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    std::vector<lvdrv::PointerSample> samples;
    if(!lvdrv::sdl_window_pointer_samples(samples)) return "no samples";
    if(samples.size() != 3 || !samples[0].pressed || samples[1].pressed || samples[2].pressed)
        return "quick click read as " + std::to_string(samples.size()) + " samples";
    if(!lvdrv::sdl_window_pointer_samples(samples) || samples.size() != 1 || samples[0].pressed)
        return "a click read twice";
    window.reset();
    if(lvdrv::sdl_window_pointer(s)) return "pointer still there after the window closed";
    return "";
}

} // namespace

TEST(SdlWindowBackend, ShowsWhatIsCopiedAndReportsTheMouse)
{
    std::string missing;
    VirtualDesktop * desktop = shared_desktop(missing);
    if(desktop == nullptr) ORVANE_SKIP_UNLESS_CI(missing);
    if(!std::filesystem::exists("/usr/bin/xwd")) ORVANE_SKIP_UNLESS_CI("xwd (package x11-apps) is missing");
    int result_pipe[2];
    ASSERT_EQ(::pipe2(result_pipe, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if(child == 0) {
        std::string failure = check_window_backend(*desktop);
#ifdef __SANITIZE_ADDRESS__
        /* The window closed, so whatever it kept is lost now; the system libraries under it are
         * left to the suppressions file. The child ends without the parent's exit handlers, which
         * would end the shared X server, so the check that exit does is done here. */
        if(failure.empty() && __lsan_do_recoverable_leak_check() != 0) failure = "the window backend leaks";
#endif
        [[maybe_unused]] ssize_t n = ::write(result_pipe[1], failure.data(), failure.size());
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(result_pipe[1]);
    std::string failure;
    char buf[256];
    ssize_t n;
    while((n = ::read(result_pipe[0], buf, sizeof buf)) > 0) failure.append(buf, static_cast<size_t>(n));
    ::close(result_pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
