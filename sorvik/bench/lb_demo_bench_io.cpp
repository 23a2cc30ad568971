/*
 * Wraps read and write so that an interrupting signal restarts the call instead of ending the
 * transfer; other errors go to the caller.
 */
#include "sorvik/bench/lb_demo_bench_io.h"

#include <cerrno>

#include <unistd.h>

ssize_t lb_demo_bench_read_retry(int fd, void * buf, size_t size)
{
    for(;;) {
        const ssize_t n = read(fd, buf, size);
        if(n < 0 && errno == EINTR) {
            continue;
        }
        return n;
    }
}

int lb_demo_bench_write_all(int fd, const void * data, size_t len)
{
    const char * next = static_cast<const char *>(data);
    while(len > 0) {
        const ssize_t n = write(fd, next, len);
        if(n < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing counts as a failure, since repeating it could loop forever.
        if(n <= 0) {
            return -1;
        }
        next += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}
