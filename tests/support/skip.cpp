/*
 * Reads CI from the environment; unset or another spelling, such as TRUE, means false.
 */
#include "orvane_test/skip.h"

#include <cstdlib>
#include <string>

namespace orvane_test {

bool in_ci()
{
    const char * ci = std::getenv("CI");
    return ci != nullptr && (std::string(ci) == "true" || std::string(ci) == "1");
}

} // namespace orvane_test
