#ifndef SORVIK_TEST_SUPPORT_H
#define SORVIK_TEST_SUPPORT_H

/* Temporary folders, files and standard error capture shared by the engine's tests. */

#include "orvane_test/temp_dir.h"

#include <chrono>
#include <functional>
#include <string>

namespace test_support {

using orvane_test::TempDir;

void write_file(const std::string & path, const std::string & content);
/* Writes an executable shell script (a "#!/bin/sh" line is put in front of body). */
void write_script(const std::string & path, const std::string & body);
std::string read_file(const std::string & path);
bool file_exists(const std::string & path);

/* Everything written to file descriptor 2, by this process or its children, while it lives. */
class stderr_capture {
public:
    stderr_capture();
    ~stderr_capture();
    stderr_capture(const stderr_capture &) = delete;
    stderr_capture & operator=(const stderr_capture &) = delete;
    /* Stops capturing (once) and returns what was written. */
    std::string text();

private:
    int saved_fd_ = -1;
    std::string path_;
    std::string text_;
};

/* Polls condition until it holds or the timeout passes; true when it held. */
bool wait_for(const std::function<bool()> & condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace test_support

#endif
