/* For a test that cannot run on this machine because a tool or a kernel facility is missing. */
#ifndef ORVANE_TEST_SKIP_H
#define ORVANE_TEST_SKIP_H

#include <gtest/gtest.h>

namespace orvane_test {

/* CI=true (or 1): scripts/setup installed everything there, so a gap is an install step missing. */
bool in_ci();

} // namespace orvane_test

/* Skips the test with the reason; in CI the same reason fails it instead. Returns from the test. */
#define ORVANE_SKIP_UNLESS_CI(reason)                                                                                  \
    do {                                                                                                               \
        if(::orvane_test::in_ci()) GTEST_FAIL() << (reason) << " (CI=true: a test may not skip there)";                \
        GTEST_SKIP() << (reason);                                                                                      \
    } while(false)

#endif
