#ifndef SORVIK_TEST_FAULT_INJECTION_H
#define SORVIK_TEST_FAULT_INJECTION_H

/* Makes chosen C library calls of the code under test fail. The test binaries link with
 * -Wl,--wrap=<call> for each of these, so the engine itself carries no test hooks. */

#include <cerrno>

namespace fault {

enum class call { malloc, realloc, calloc, sigemptyset, sigaction, fork, popen, mkstemp, open, count };

/* The nth next call of `which` (1 = the very next) fails with errno `error`; later calls succeed. */
void fail_nth(call which, int nth, int error = ENOMEM);

/* Forgets every armed failure. */
void reset();

/* Disarms on scope exit so that a failed assertion cannot leave a fault armed. */
struct scoped {
    scoped(call which, int nth, int error = ENOMEM) { fail_nth(which, nth, error); }
    ~scoped() { reset(); }
    scoped(const scoped &) = delete;
    scoped & operator=(const scoped &) = delete;
};

} // namespace fault

#endif
