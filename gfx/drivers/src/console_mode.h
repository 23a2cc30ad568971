/* The text console that shares the framebuffer: while a program draws, the kernel must not
 * blink its cursor or print over the picture. */
#pragma once

#include <memory>
#include <string>

namespace lvdrv {

class ConsoleGraphicsMode {
public:
    /* Puts the virtual terminal at TTY_PATH into graphics mode until the returned object goes,
     * or until a signal that ends the process by default arrives (the handlers for the signals
     * still at their default action give the console back its text mode and re-raise). Null when
     * the path is not a virtual terminal or refuses the switch; then nothing is changed. */
    static std::unique_ptr<ConsoleGraphicsMode> enter(const std::string & tty_path);
    ~ConsoleGraphicsMode();
    ConsoleGraphicsMode(const ConsoleGraphicsMode &) = delete;
    ConsoleGraphicsMode & operator=(const ConsoleGraphicsMode &) = delete;

private:
    explicit ConsoleGraphicsMode(int fd) : fd_(fd) {}
    int fd_;
};

/* The terminal whose console shows on the framebuffer: the one in the foreground. */
inline constexpr const char * kForegroundConsole = "/dev/tty0";

} // namespace lvdrv
