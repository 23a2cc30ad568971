/*
 * Joins paths onto the build and source roots, and polls a condition until it holds or the time
 * runs out.
 */
#include "e2e_harness.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <stdexcept>
#include <stdlib.h>

namespace e2e {

std::string built_program(const std::string & relative)
{
    return std::string(ORVANE_BINARY_DIR) + "/" + relative;
}
std::string source_path(const std::string & relative)
{
    return std::string(ORVANE_SOURCE_DIR) + "/" + relative;
}

bool poll_until(const std::function<bool()> & condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for(;;) {
        if(condition()) return true;
        // Checked after the condition, so even a zero timeout gets one look.
        if(std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

} // namespace e2e
