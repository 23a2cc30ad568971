/* Runs a real program on a headless display with an input FIFO, for end-to-end tests.
 *
 *   e2e::Program p({.program = e2e::built_program("domira/domira"), .width = 800, .height = 480});
 *   ASSERT_TRUE(p.start()) << p.start_error();
 *   ASSERT_TRUE(p.wait_for_frame([](const e2e::Frame & f) { return f.at(10, 10) == e2e::Rgb{255, 255, 255}; }));
 *   p.tap(100, 200);
 *
 * Waiting is always a poll with a timeout; nothing sleeps for a fixed time to let something happen. */
#pragma once

#include "orvane_test/temp_dir.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <linux/input.h>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
/* Generous: a sanitized build on a loaded two-core machine can take seconds for a first frame,
 * and a wait that holds returns as soon as it does. */
inline constexpr std::chrono::milliseconds kDefaultTimeout = 60s;
/* Longer than the programs' transitions and fades, which take a few hundred milliseconds. */
inline constexpr std::chrono::milliseconds kStillFor = 400ms;

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb &) const = default;
};
/* #RRGGBB -> Rgb */
constexpr Rgb hex(uint32_t rgb)
{
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}
/* Every channel within `tolerance`. */
bool near(Rgb a, Rgb b, int tolerance);
std::string to_string(Rgb c);

/* A copy of the screen. */
class Frame {
public:
    Frame() = default;
    Frame(uint32_t width, uint32_t height, std::vector<uint8_t> bgra);
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    const std::vector<uint8_t> & bgra() const { return bgra_; }
    Rgb at(uint32_t x, uint32_t y) const; /* black outside */
    /* Pixels of the rectangle [x, x + w) x [y, y + h) within `tolerance` of `color`. */
    size_t count(uint32_t x, uint32_t y, uint32_t w, uint32_t h, Rgb color, int tolerance = 0) const;
    bool all_black() const;
    bool save_png(const std::string & path, std::string * error = nullptr) const;

private:
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::vector<uint8_t> bgra_;
};

/* Compares a frame with a reference PNG: at most `max_differing` pixels may have a channel more
 * than `tolerance` apart. With ORVANE_UPDATE_REFERENCES=1 in the environment the reference is
 * (re)written from the frame instead and the comparison holds. `report` says what differed. */
bool matches_reference(const Frame & frame, const std::string & reference_png, int tolerance, size_t max_differing,
                       std::string & report);

/* The bounding box of the pixels a test looks for in a rectangle of the screen; w is 0 when
 * there were none. */
struct Extent {
    int x = -1, y = -1, w = 0, h = 0;
    bool found() const { return w > 0; }
};
Extent extent_where(const Frame & f, int x, int y, int w, int h, const std::function<bool(Rgb)> & wanted);
/* The pixels within `tolerance` of `colour`. */
Extent extent_of(const Frame & f, int x, int y, int w, int h, Rgb colour, int tolerance);
/* "W x H at (X, Y)" */
std::string describe(const Extent & e);

/* A private folder, removed with everything in it. */
using orvane_test::TempDir;

/* Path of a program of this build tree, e.g. built_program("sorvik/sorvik"). */
std::string built_program(const std::string & relative);
std::string source_path(const std::string & relative);

struct BindMount {
    std::string source; /* a file or folder of the test */
    std::string target; /* where the program sees it, e.g. /usr/share/trevant/trevant.json */
};

struct LaunchOptions {
    std::string program;
    /* An argument that is exactly "@INPUT@" becomes the input FIFO's path (for sorvik's -i). */
    std::vector<std::string> args;
    uint32_t width = 800;
    uint32_t height = 480;
    /* Added to (or replacing in) the test's environment. */
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> unset_env;
    /* Non-empty: the program runs in a private mount namespace with these bound in place. A missing
     * target is made inside the namespace only; the machine's folders are not touched. */
    std::vector<BindMount> binds;
    /* Default: the program's temporary folder. */
    std::string working_dir;
    /* Sets FRAMEBUFFER, FRAMEBUFFER_SIZE and EVDEV_NAME; off for a display of the program's own choosing. */
    bool headless = true;
    /* Descriptors of the test the program keeps open under the same numbers (every other one is
     * closed at exec), e.g. the end of a pipe it reports on. */
    std::vector<int> inherit_fds;
};

class Program {
public:
    explicit Program(LaunchOptions options);
    ~Program(); /* ends the program (and its process group) if it still runs */
    Program(const Program &) = delete;
    Program & operator=(const Program &) = delete;

    bool start();
    const std::string & start_error() const { return start_error_; }
    pid_t pid() const { return pid_; }
    const std::string & dir() const { return dir_.path(); }
    std::string framebuffer_path() const { return dir_.file("framebuffer"); }
    std::string input_path() const { return dir_.file("input"); }

    /* Input through the FIFO, as a single-touch panel in display pixels. */
    void send(const std::vector<input_event> & events);
    void press(int x, int y);
    void move(int x, int y);
    void release();
    void tap(int x, int y); /* press and release in one write */
    /* Where the last touch left the pointer (a program that shows a cursor draws it there). */
    std::pair<int, int> pointer() const { return pointer_; }
    /* Press at `from`, `steps` moves to `to` spaced by `step_interval` (the gesture's own pace), release. */
    void drag(int from_x, int from_y, int to_x, int to_y, int steps = 10,
              std::chrono::milliseconds step_interval = 20ms);

    /* The screen now. */
    Frame frame() const;
    Rgb pixel(uint32_t x, uint32_t y) const { return frame().at(x, y); }
    bool wait_for_frame(const std::function<bool(const Frame &)> & condition,
                        std::chrono::milliseconds timeout = kDefaultTimeout) const;
    bool wait_for_pixel(uint32_t x, uint32_t y, Rgb color, int tolerance = 0,
                        std::chrono::milliseconds timeout = kDefaultTimeout) const;
    /* Anything but the all-black screen of a display nobody drew on yet. */
    bool wait_for_first_frame(std::chrono::milliseconds timeout = kDefaultTimeout) const;
    /* The screen once it has not changed for `quiet`: transitions, fades and a redraw still on its
     * way into the framebuffer are over. After `timeout` the last screen, still or not. */
    Frame settled_frame(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout = kDefaultTimeout) const;
    /* The state a test means rather than the first frame that shows it: true once a screen that
     * satisfies `condition` has not changed for `quiet`, a transition into it being over. `out`
     * is that screen, or after `timeout` the last one. */
    bool wait_for_still_frame(const std::function<bool(const Frame &)> & condition, Frame & out,
                              std::chrono::milliseconds quiet = kStillFor,
                              std::chrono::milliseconds timeout = kDefaultTimeout) const;
    bool screenshot(const std::string & png_path, std::string * error = nullptr) const;

    std::string stdout_text() const;
    std::string stderr_text() const;
    bool wait_for_stdout(const std::string & text, std::chrono::milliseconds timeout = kDefaultTimeout) const;
    bool wait_for_stderr(const std::string & text, std::chrono::milliseconds timeout = kDefaultTimeout) const;

    bool running();
    /* True when the program ended within the timeout; then exit_code() or term_signal() tell how. */
    bool wait_exit(std::chrono::milliseconds timeout = kDefaultTimeout);
    bool exited() const { return reaped_ && exit_code_ >= 0; }
    int exit_code() const { return exit_code_; } /* -1 unless it exited */
    int term_signal() const { return term_signal_; } /* 0 unless a signal ended it */
    /* Sends the signal to the program's process group. */
    void signal(int sig);

private:
    LaunchOptions options_;
    TempDir dir_;
    pid_t pid_ = -1;
    int input_fd_ = -1;
    bool reaped_ = false;
    int exit_code_ = -1;
    int term_signal_ = 0;
    std::string start_error_;
    std::pair<int, int> pointer_{0, 0};

    void reap(int status);
};

/* Polls `condition` every few milliseconds until it holds or the timeout passes. */
bool poll_until(const std::function<bool()> & condition, std::chrono::milliseconds timeout);

} // namespace e2e
