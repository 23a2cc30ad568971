#include "console_mode.h"

#include <csignal>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lvdrv {
namespace {

/* Signals that end a process by default and can be caught. */
constexpr int kEndingSignals[] = {SIGHUP, SIGINT,  SIGQUIT, SIGILL,  SIGABRT, SIGFPE, SIGSEGV,
                                  SIGBUS, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2};

/* Read by the signal handler, so a plain integer it may use without locks. */
volatile sig_atomic_t console_fd = -1;
bool handled[sizeof kEndingSignals / sizeof kEndingSignals[0]] = {};

void back_to_text(int sig)
{
    if(console_fd >= 0) ::ioctl(console_fd, KDSETMODE, KD_TEXT);
    /* The default action of the signal, now that the console is readable again. */
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

void catch_ending_signals()
{
    for(size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
        struct sigaction old {};
        /* A handler the program installed, or an ignored signal, stays as the program wants it. */
        if(::sigaction(kEndingSignals[i], nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = back_to_text;
        sigemptyset(&action.sa_mask);
        handled[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

void release_ending_signals()
{
    for(size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
        if(handled[i]) std::signal(kEndingSignals[i], SIG_DFL);
        handled[i] = false;
    }
}

} // namespace

std::unique_ptr<ConsoleGraphicsMode> ConsoleGraphicsMode::enter(const std::string & tty_path)
{
    if(console_fd >= 0) return nullptr;
    const int fd = ::open(tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if(fd < 0) return nullptr;
    int mode = 0;
    if(::ioctl(fd, KDGETMODE, &mode) != 0 || ::ioctl(fd, KDSETMODE, KD_GRAPHICS) != 0) {
        ::close(fd);
        return nullptr;
    }
    console_fd = fd;
    catch_ending_signals();
    return std::unique_ptr<ConsoleGraphicsMode>(new ConsoleGraphicsMode(fd));
}

ConsoleGraphicsMode::~ConsoleGraphicsMode()
{
    release_ending_signals();
    /* A program started in graphics mode (a demo handed over by the launcher) still gives back
     * text: a console left in graphics mode after the last program shows nothing at all. */
    ::ioctl(fd_, KDSETMODE, KD_TEXT);
    console_fd = -1;
    ::close(fd_);
}

} // namespace lvdrv
