/*
 * Lets a test make a chosen C library call fail at a chosen moment. With --wrap the linker sends
 * calls of X to __wrap_X and binds __real_X to the library's own function. Each wrapper asks
 * should_fail() first and goes on to the real call only when the answer is no. fail_nth() arms the
 * static countdown for one call, should_fail() runs it down, and reset() clears them all.
 */
#include "fault_injection.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>

namespace fault {
namespace {

int countdown[static_cast<int>(call::count)];
int errors[static_cast<int>(call::count)];

// Counts only while armed: with nth = 3 the counter goes 3, 2, 1, 0 and the third call fails. It
// then rests at 0, which means disarmed, so later calls pass.
bool should_fail(call which)
{
    int & left = countdown[static_cast<int>(which)];
    if(left > 0 && --left == 0) {
        errno = errors[static_cast<int>(which)];
        return true;
    }
    return false;
}

} // namespace

void fail_nth(call which, int nth, int error)
{
    countdown[static_cast<int>(which)] = nth;
    errors[static_cast<int>(which)] = error;
}

void reset()
{
    // The error codes can stay, since they are read only when a countdown reaches 0.
    for(int & left : countdown) {
        left = 0;
    }
}

} // namespace fault

using fault::call;
using fault::should_fail;

extern "C" {

void * __real_malloc(size_t size);
void * __real_realloc(void * block, size_t size);
void * __real_calloc(size_t count, size_t size);
int __real_sigemptyset(sigset_t * set);
int __real_sigaction(int signo, const struct sigaction * action, struct sigaction * old);
pid_t __real_fork(void);
FILE * __real_popen(const char * command, const char * mode);
int __real_mkstemp(char * path_template);
int __real_open(const char * path, int flags, ...);

void * __wrap_malloc(size_t size)
{
    return should_fail(call::malloc) ? nullptr : __real_malloc(size);
}

void * __wrap_realloc(void * block, size_t size)
{
    // A forced failure never touches the block, so it stays valid and still belongs to the caller,
    // as after a genuine failed realloc.
    return should_fail(call::realloc) ? nullptr : __real_realloc(block, size);
}

void * __wrap_calloc(size_t count, size_t size)
{
    return should_fail(call::calloc) ? nullptr : __real_calloc(count, size);
}

int __wrap_sigemptyset(sigset_t * set)
{
    return should_fail(call::sigemptyset) ? -1 : __real_sigemptyset(set);
}

int __wrap_sigaction(int signo, const struct sigaction * action, struct sigaction * old)
{
    return should_fail(call::sigaction) ? -1 : __real_sigaction(signo, action, old);
}

pid_t __wrap_fork(void)
{
    return should_fail(call::fork) ? -1 : __real_fork();
}

FILE * __wrap_popen(const char * command, const char * mode)
{
    return should_fail(call::popen) ? nullptr : __real_popen(command, mode);
}

int __wrap_mkstemp(char * path_template)
{
    return should_fail(call::mkstemp) ? -1 : __real_mkstemp(path_template);
}

int __wrap_open(const char * path, int flags, ...)
{
    mode_t mode = 0;
    if((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return should_fail(call::open) ? -1 : __real_open(path, flags, mode);
}

} // extern "C"
