/* Preloaded into a monkey's program in the sanitized build only: every second it writes the bytes
 * the program holds on the heap (the sanitizer allocator's live figure, which every allocation of
 * the graphics library goes through) into the file ORVANE_HEAP_FILE names, so that the test can
 * follow the program's own memory apart from the allocator's caches. The program is not changed. */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

[[gnu::constructor]] void start_probe()
{
    const char * path = std::getenv("ORVANE_HEAP_FILE");
    if(path == nullptr || __sanitizer_get_current_allocated_bytes == nullptr) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    /* The program's children (the tools sorvik runs, a demo trevant turns into) are not probed. */
    unsetenv("LD_PRELOAD");
    unsetenv("ORVANE_HEAP_FILE");
    if(fd < 0) return;
    std::thread([fd] {
        for(;;) {
            const std::string figure = std::to_string(__sanitizer_get_current_allocated_bytes()) + "\n";
            if(pwrite(fd, figure.data(), figure.size(), 0) > 0) ftruncate(fd, static_cast<off_t>(figure.size()));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }).detach();
}

} // namespace
