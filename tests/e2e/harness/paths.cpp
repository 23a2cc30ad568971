#include "e2e_harness.h"

#include <filesystem>
#include <fstream>
#include <thread>
#include <stdexcept>
#include <stdlib.h>

namespace e2e {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "e2e_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string & name, const std::string & content) const
{
    const std::string p = file(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

std::string built_program(const std::string & relative) { return std::string(ORVANE_BINARY_DIR) + "/" + relative; }
std::string source_path(const std::string & relative) { return std::string(ORVANE_SOURCE_DIR) + "/" + relative; }

bool poll_until(const std::function<bool()> & condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace e2e
