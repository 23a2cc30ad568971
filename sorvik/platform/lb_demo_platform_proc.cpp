/*
 * Splits a command's output into lines and runs commands without a shell in between.
 */
#include "sorvik/platform/lb_demo_platform_proc.h"

#include "sorvik/bench/lb_demo_bench_io.h"

#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char ** environ;

namespace lb_demo_platform {

bool output_lines::next(std::string & line)
{
    for(;;) {
        // Buffered lines go out before more is read: with "a\nb" pending, this call returns "a"
        // and keeps "b".
        const size_t end = pending_.find('\n');
        if(end != std::string::npos) {
            line.assign(pending_, 0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        if(at_end_) {
            if(pending_.empty()) {
                return false;
            }
            // The last line may lack a newline; it is still handed out once, and the next call
            // returns false.
            line.swap(pending_);
            pending_.clear();
            return true;
        }
        char chunk[4096];
        const ssize_t n = lb_demo_bench_read_retry(fileno(pipe_), chunk, sizeof chunk);
        if(n <= 0) {
            // A read error ends the output just as end of file does.
            at_end_ = true;
        }
        else {
            pending_.append(chunk, static_cast<size_t>(n));
        }
    }
}

int run_command(const char * const argv[])
{
    pid_t pid = 0;
    /* posix_spawnp takes char *const[] for historical reasons; it does not write to the strings. */
    if(posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char * const *>(argv), environ) != 0) {
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries; giving up there would leave the child
    // unreaped.
    while(waitpid(pid, &status, 0) < 0) {
        if(errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace lb_demo_platform
