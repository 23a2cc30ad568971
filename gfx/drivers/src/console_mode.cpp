#include "console_mode.h"

#include "ending_signals.h"

#include <csignal>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lvdrv {
namespace {

/* Read by the signal handler, so a plain integer it may use without locks. */
volatile sig_atomic_t console_fd = -1;

void back_to_text(void *)
{
    if(console_fd >= 0) ::ioctl(console_fd, KDSETMODE, KD_TEXT);
}

} // namespace

std::unique_ptr<ConsoleGraphicsMode> ConsoleGraphicsMode::enter(const std::string & tty_path)
{
    if(console_fd >= 0) return nullptr;
    const int fd = ::open(tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if(fd < 0) return nullptr;
    int mode = 0;
    if(::ioctl(fd, KDGETMODE, &mode) != 0) {
        ::close(fd);
        return nullptr;
    }
    /* The way back is in place before the switch: an ending signal between the two would leave a
     * console that shows nothing. Going back while still in text mode does no harm. */
    console_fd = fd;
    register_undo_on_ending_signal(back_to_text, nullptr);
    if(::ioctl(fd, KDSETMODE, KD_GRAPHICS) != 0) {
        unregister_undo_on_ending_signal(back_to_text, nullptr);
        console_fd = -1;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ConsoleGraphicsMode>(new ConsoleGraphicsMode(fd));
}

ConsoleGraphicsMode::~ConsoleGraphicsMode()
{
    unregister_undo_on_ending_signal(back_to_text, nullptr);
    /* A program started in graphics mode (a demo handed over by the launcher) still gives back
     * text: a console left in graphics mode after the last program shows nothing at all. */
    ::ioctl(fd_, KDSETMODE, KD_TEXT);
    console_fd = -1;
    ::close(fd_);
}

} // namespace lvdrv
