/*
 * File helpers, a capture of standard error and a polling wait for tests. The capture swaps file
 * descriptor 2 for a temporary file, which is why output of child processes is caught too, and
 * puts the old descriptor back when the text is asked for or the object dies.
 */
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

void write_file(const std::string & path, const std::string & content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A failed open also ends up here, since writing to an unopened stream leaves it in the failed
    // state.
    if(!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write_script(const std::string & path, const std::string & body)
{
    write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

std::string read_file(const std::string & path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool file_exists(const std::string & path)
{
    struct stat status {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &status) == 0;
}

stderr_capture::stderr_capture()
{
    char pattern[] = "/tmp/sorvik_stderr_XXXXXX";
    const int fd = mkstemp(pattern);
    if(fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    path_ = pattern;
    // Text buffered before the capture must go to the old target, not into the file.
    std::fflush(stderr);
    saved_fd_ = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

stderr_capture::~stderr_capture()
{
    text();
}

std::string stderr_capture::text()
{
    // saved_fd_ doubles as the "still capturing" flag: the first call restores and reads, later
    // ones and the destructor just reuse text_.
    if(saved_fd_ >= 0) {
        std::fflush(stderr);
        dup2(saved_fd_, STDERR_FILENO);
        close(saved_fd_);
        saved_fd_ = -1;
        text_ = read_file(path_);
        unlink(path_.c_str());
    }
    return text_;
}

bool wait_for(const std::function<bool()> & condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it gets at least one try even with a zero
    // timeout.
    while(!condition()) {
        if(std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace test_support
