/*
 * Runs a program as a child process in its own process group, feeds it touch events through a FIFO
 * and reads its screen from a plain file that serves as the framebuffer. start() prepares the
 * files, forks, and returns once exec has succeeded or the child has reported why it failed. From
 * then on the gesture methods write evdev records, while the waiting methods poll fresh copies of
 * the screen or of the captured output. The child's end is noticed only when running() is called,
 * directly or through wait_exit(), and reaped_ then keeps later calls from using the old pid.
 */
#include "e2e_harness.h"

#include "private_mounts.h"
#include "orvane_test/built_programs.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char ** environ;

namespace e2e {
namespace {

// A file that cannot be opened reads as an empty string, so the waits on output simply poll again.
std::string read_file(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

input_event event(unsigned short type, unsigned short code, int value)
{
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

// Position only, with no closing kSyn: the caller adds it, so that a touch change can share the
// same report.
std::vector<input_event> at(int x, int y)
{
    return {event(EV_ABS, ABS_X, x), event(EV_ABS, ABS_Y, y)};
}

std::vector<input_event> & operator<<(std::vector<input_event> & a, const std::vector<input_event> & b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const input_event kSyn = event(EV_SYN, SYN_REPORT, 0);

// A name that is in both o.env and o.unset_env is still passed on: unset_env filters the inherited
// variables only.
std::vector<std::string> environment_for(const LaunchOptions & o, const std::string & fb, const std::string & input)
{
    std::vector<std::pair<std::string, std::string>> set = o.env;
    if(o.headless) {
        // The defaults go in front because later entries win, so a test can replace FRAMEBUFFER
        // through o.env.
        set.insert(set.begin(), {{"FRAMEBUFFER", fb},
                                 {"FRAMEBUFFER_SIZE", std::to_string(o.width) + "x" + std::to_string(o.height)},
                                 {"EVDEV_NAME", input}});
    }
    auto overridden = [&](const std::string & entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for(const auto & [k, v] : set)
            if(k == name) return true;
        for(const auto & k : o.unset_env)
            if(k == name) return true;
        return false;
    };
    std::vector<std::string> env;
    for(char ** e = environ; *e; ++e)
        if(!overridden(*e)) env.emplace_back(*e);
    /* Later entries of `set` win over earlier ones. */
    for(auto it = set.rbegin(); it != set.rend(); ++it) {
        bool seen = false;
        // Walking from the back, an entry is dropped if its name was already met: A=1, B=2, A=3
        // gives A=3, B=2.
        for(auto j = set.rbegin(); j != it; ++j) seen |= j->first == it->first;
        if(!seen) env.push_back(it->first + "=" + it->second);
    }
    return env;
}

// The pointers lead into the strings of v, which must outlive the result and stay unchanged.
// execve needs the closing null.
std::vector<char *> c_strings(std::vector<std::string> & v)
{
    std::vector<char *> out;
    for(auto & s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// For the forked child only. The text travels through the status pipe into the parent's
// start_error_, and _exit avoids running the exit handlers and flushing the buffers copied from
// the parent.
[[noreturn]] void child_fail(int status_fd, const std::string & what)
{
    const std::string msg = what + ": " + std::strerror(errno);
    [[maybe_unused]] ssize_t n = ::write(status_fd, msg.data(), msg.size());
    ::_exit(127);
}

} // namespace

Program::Program(LaunchOptions options) : options_(std::move(options)) {}

Program::~Program()
{
    if(pid_ > 0 && !reaped_) {
        // SIGTERM gives the program 3 s to end by itself before SIGKILL. The wait after SIGKILL is
        // still needed to collect the child, which would otherwise stay a zombie.
        signal(SIGTERM);
        if(!wait_exit(3s)) {
            signal(SIGKILL);
            wait_exit(10s);
        }
    }
    if(input_fd_ >= 0) ::close(input_fd_);
}

bool Program::start()
{
    const std::string fb = framebuffer_path();
    const std::string input = input_path();
    if(options_.headless) {
        /* Made here at its final size, so the screen can be read from the first moment. */
        const int fd = ::open(fb.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Four bytes a pixel: 800x480 makes 1536000 bytes, multiplied in 64 bits so a large size
        // does not wrap. ftruncate fills the file with zeros, which wait_for_first_frame() relies
        // on.
        if(fd < 0 || ::ftruncate(fd, static_cast<off_t>(uint64_t{options_.width} * options_.height * 4)) != 0) {
            start_error_ = "cannot make " + fb + ": " + std::strerror(errno);
            if(fd >= 0) ::close(fd);
            return false;
        }
        ::close(fd);
        if(::mkfifo(input.c_str(), 0600) != 0) {
            start_error_ = "mkfifo " + input + ": " + std::strerror(errno);
            return false;
        }
        /* Read-write: writes never wait for the program to open its end. */
        input_fd_ = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
        if(input_fd_ < 0) {
            start_error_ = "open " + input + ": " + std::strerror(errno);
            return false;
        }
    }
    const int out = ::open(dir_.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(dir_.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Both ends close on exec. A successful exec therefore shows as end of file in the parent, and
    // bytes arrive only when the child failed before or at exec.
    int status_pipe[2];
    if(out < 0 || err < 0 || ::pipe2(status_pipe, O_CLOEXEC) != 0) {
        start_error_ = std::string("cannot prepare the program's output: ") + std::strerror(errno);
        return false;
    }

    std::vector<std::string> args;
    // Only a whole argument is replaced: "--input=@INPUT@" would be passed on as it stands.
    for(const std::string & a : options_.args) args.push_back(a == "@INPUT@" ? input : a);
    std::vector<std::string> argv_s = orvane_test::command_for(options_.program, args);
    std::vector<std::string> env_s = environment_for(options_, fb, input);
    std::vector<char *> argv = c_strings(argv_s);
    std::vector<char *> envp = c_strings(env_s);
    const std::string workdir = options_.working_dir.empty() ? dir_.path() : options_.working_dir;

    pid_ = ::fork();
    if(pid_ == 0) {
        ::setpgid(0, 0);
        const int null_in = ::open("/dev/null", O_RDONLY);
        // The copies dup2 makes do not close on exec, so 1 and 2 reach the program while the
        // descriptors out and err themselves do not.
        if(null_in < 0 || ::dup2(null_in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            child_fail(status_pipe[1], "redirect");
        // Done before the binds, so workdir is looked up in the machine's own folders.
        if(::chdir(workdir.c_str()) != 0) child_fail(status_pipe[1], "chdir " + workdir);
        if(!options_.binds.empty()) {
            std::string why;
            if(!enter_private_mounts(options_.binds, dir_.path(), why)) {
                [[maybe_unused]] ssize_t n = ::write(status_pipe[1], why.data(), why.size());
                ::_exit(127);
            }
        }
        // Clearing the flags removes close-on-exec, so the program finds these descriptors under
        // the same numbers.
        for(const int fd : options_.inherit_fds)
            if(::fcntl(fd, F_SETFD, 0) != 0) child_fail(status_pipe[1], "keep descriptor " + std::to_string(fd));
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(argv[0], argv.data(), envp.data());
        // Reached only when execve failed, since on success it does not return.
        child_fail(status_pipe[1], "exec " + options_.program);
    }
    ::close(out);
    ::close(err);
    ::close(status_pipe[1]);
    if(pid_ < 0) {
        ::close(status_pipe[0]);
        start_error_ = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    ::setpgid(pid_, pid_); /* also from here, so signal() works whoever runs first */
    char buf[512];
    ssize_t n;
    // Blocks until the child execs or fails. The parent's own write end had to be closed first, or
    // end of file would never come.
    while((n = ::read(status_pipe[0], buf, sizeof buf)) < 0 && errno == EINTR) {}
    ::close(status_pipe[0]);
    if(n > 0) {
        start_error_.assign(buf, static_cast<size_t>(n));
        // The child is already on its way out with 127; collecting it here leaves the destructor
        // nothing to stop.
        wait_exit(10s);
        return false;
    }
    return true;
}

// Without a FIFO (not headless) the events are silently dropped, as is the rest after a write
// error. A short write is continued from where it stopped; a full FIFO blocks until the program
// reads.
void Program::send(const std::vector<input_event> & events)
{
    if(input_fd_ < 0 || events.empty()) return;
    const auto * p = reinterpret_cast<const char *>(events.data());
    size_t left = events.size() * sizeof(input_event);
    while(left > 0) {
        const ssize_t n = ::write(input_fd_, p, left);
        if(n < 0 && errno == EINTR) continue;
        if(n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void Program::press(int x, int y)
{
    pointer_ = {x, y};
    std::vector<input_event> e = at(x, y);
    e << std::vector<input_event>{event(EV_KEY, BTN_TOUCH, 1), kSyn};
    send(e);
}

void Program::move(int x, int y)
{
    pointer_ = {x, y};
    std::vector<input_event> e = at(x, y);
    e.push_back(kSyn);
    send(e);
}

// Carries no position: the finger lifts where the last report left it.
void Program::release()
{
    send({event(EV_KEY, BTN_TOUCH, 0), kSyn});
}

void Program::tap(int x, int y)
{
    pointer_ = {x, y};
    std::vector<input_event> e = at(x, y);
    // The kSyn between the two touch events keeps down and up in separate reports; in a single one
    // the tap could be lost.
    e << std::vector<input_event>{event(EV_KEY, BTN_TOUCH, 1), kSyn, event(EV_KEY, BTN_TOUCH, 0), kSyn};
    send(e);
}

// Lasts at least steps + 1 intervals, as one more passes between the last move and the release: 4
// steps of 10 ms take 50 ms or more.
void Program::drag(int from_x, int from_y, int to_x, int to_y, int steps, std::chrono::milliseconds step_interval)
{
    press(from_x, from_y);
    for(int i = 1; i <= steps; ++i) {
        /* The pace of the finger is part of the gesture (scroll speed, throw), not a wait for the program. */
        ::usleep(static_cast<useconds_t>(step_interval.count() * 1000));
        // Multiplying before dividing keeps the integer steps even and ends exactly on the target:
        // 10 to 110 in 4 steps gives 35, 60, 85, 110.
        move(from_x + (to_x - from_x) * i / steps, from_y + (to_y - from_y) * i / steps);
    }
    ::usleep(static_cast<useconds_t>(step_interval.count() * 1000));
    release();
}

Frame Program::frame() const
{
    // Whatever cannot be read stays zero, so a missing or short file gives black pixels rather
    // than an error. The program may draw during the read, so one copy can mix two pictures.
    std::vector<uint8_t> bytes(size_t{options_.width} * options_.height * 4, 0);
    const int fd = ::open(framebuffer_path().c_str(), O_RDONLY | O_CLOEXEC);
    if(fd >= 0) {
        size_t got = 0;
        while(got < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if(n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    return Frame(options_.width, options_.height, std::move(bytes));
}

bool Program::wait_for_frame(const std::function<bool(const Frame &)> & condition,
                             std::chrono::milliseconds timeout) const
{
    return poll_until([&] { return condition(frame()); }, timeout);
}

bool Program::wait_for_pixel(uint32_t x, uint32_t y, Rgb color, int tolerance, std::chrono::milliseconds timeout) const
{
    return wait_for_frame([&](const Frame & f) { return near(f.at(x, y), color, tolerance); }, timeout);
}

bool Program::wait_for_first_frame(std::chrono::milliseconds timeout) const
{
    return wait_for_frame([](const Frame & f) { return !f.all_black(); }, timeout);
}

Frame Program::settled_frame(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const
{
    Frame f;
    // The result is ignored: after a timeout the caller gets the latest picture, which may still
    // be changing.
    wait_for_still_frame([](const Frame &) { return true; }, f, quiet, timeout);
    return f;
}

// Any change of pixels restarts the quiet period. With quiet at 200 ms and a last change seen at
// 150 ms, condition is asked at the first poll from 350 ms on. If it says no, it is not asked
// again until the pixels change. `out` is filled on timeout too.
bool Program::wait_for_still_frame(const std::function<bool(const Frame &)> & condition, Frame & out,
                                   std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const
{
    Frame last = frame();
    auto since = std::chrono::steady_clock::now();
    /* A screen is asked once: the same pixels give the same answer. */
    bool asked = false;
    const bool held = poll_until(
        [&] {
            Frame now = frame();
            const auto at = std::chrono::steady_clock::now();
            if(now.bgra() != last.bgra()) {
                last = std::move(now);
                since = at;
                asked = false;
                return false;
            }
            if(at - since < quiet || asked) return false;
            asked = true;
            return condition(last);
        },
        timeout);
    out = std::move(last);
    return held;
}

bool Program::screenshot(const std::string & png_path, std::string * error) const
{
    return frame().save_png(png_path, error);
}

std::string Program::stdout_text() const
{
    return read_file(dir_.file("stdout"));
}
std::string Program::stderr_text() const
{
    return read_file(dir_.file("stderr"));
}

// Searches everything written since the start, so text printed before the call counts as well.
bool Program::wait_for_stdout(const std::string & text, std::chrono::milliseconds timeout) const
{
    return poll_until([&] { return stdout_text().find(text) != std::string::npos; }, timeout);
}

bool Program::wait_for_stderr(const std::string & text, std::chrono::milliseconds timeout) const
{
    return poll_until([&] { return stderr_text().find(text) != std::string::npos; }, timeout);
}

// A normal exit sets only exit_code_, a fatal signal only term_signal_.
void Program::reap(int status)
{
    reaped_ = true;
    if(WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
    if(WIFSIGNALED(status)) term_signal_ = WTERMSIG(status);
}

// Also collects the child once it has ended, which is what fills in the exit code or signal. After
// that the kernel may reuse the pid, hence the check of reaped_ before waitpid.
bool Program::running()
{
    if(pid_ <= 0 || reaped_) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if(r == pid_) reap(status);
    return !reaped_;
}

// False at once for a program that was never started, true for one already collected.
bool Program::wait_exit(std::chrono::milliseconds timeout)
{
    if(pid_ <= 0) return false;
    return poll_until([&] { return !running(); }, timeout);
}

void Program::signal(int sig)
{
    // The negative pid addresses the whole process group, so helpers the program started and left
    // in its group get the signal too. Nothing is sent once the program has been collected.
    if(pid_ > 0 && !reaped_) ::kill(-pid_, sig);
}

} // namespace e2e
