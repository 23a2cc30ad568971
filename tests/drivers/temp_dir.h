/* A private temporary folder per test, removed afterwards. */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <filesystem>
#include <string>

#include "orvane_test/temp_dir.h"

using orvane_test::TempDir;

/* Close-on-exec flags of this process's descriptors that refer to `path` (empty: none open). */
inline std::vector<bool> cloexec_flags_of(const std::string & path)
{
    std::vector<bool> flags;
    for(int fd = 0; fd < 1024; ++fd) {
        char link[64];
        char target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if(n <= 0) continue;
        target[n] = '\0';
        if(path == target) flags.push_back((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return flags;
}

/* Sets or clears an environment variable for one scope. */
class ScopedEnv {
public:
    ScopedEnv(const char * name, const char * value) : name_(name)
    {
        if(const char * old = std::getenv(name)) old_ = old, had_ = true;
        if(value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if(had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};
