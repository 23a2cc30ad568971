#ifndef ORVANE_FUZZ_SUPPORT_H
#define ORVANE_FUZZ_SUPPORT_H

/* Helpers shared by the fuzz targets: a scratch file for inputs that the code under test reads
 * by path, and a way to keep the code's expected error lines off the fuzzer's output. */

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace orvane_fuzz {

/* A file in a private temporary folder, rewritten with each input. */
class scratch_file {
public:
    explicit scratch_file(const char * name)
    {
        char dir[] = "/tmp/orvane_fuzz_XXXXXX";
        if(mkdtemp(dir) == nullptr) {
            std::abort();
        }
        dir_ = dir;
        path_ = dir_ + "/" + name;
    }

    const std::string & path() const { return path_; }
    const std::string & dir() const { return dir_; }

    void write(const uint8_t * data, size_t size) const
    {
        FILE * file = std::fopen(path_.c_str(), "wb");
        if(file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
            std::abort();
        }
    }

private:
    std::string dir_;
    std::string path_;
};

/* Sends what the code writes through stdio's stderr to /dev/null while it lives; sanitizer
 * reports do not go through stdio and still reach the terminal. */
class quiet_stderr {
public:
    quiet_stderr() : saved_(stderr), sink_(std::fopen("/dev/null", "w")) { stderr = sink_; }
    ~quiet_stderr()
    {
        stderr = saved_;
        std::fclose(sink_);
    }
    quiet_stderr(const quiet_stderr &) = delete;
    quiet_stderr & operator=(const quiet_stderr &) = delete;

private:
    FILE * saved_;
    FILE * sink_;
};

/* Collects what the code writes through stdio's stderr while it lives. */
class captured_stderr {
public:
    captured_stderr() : saved_(stderr), sink_(open_memstream(&text_, &size_)) { stderr = sink_; }
    ~captured_stderr()
    {
        finish();
        std::free(text_);
    }
    captured_stderr(const captured_stderr &) = delete;
    captured_stderr & operator=(const captured_stderr &) = delete;

    std::string text()
    {
        finish();
        return std::string(text_ != nullptr ? text_ : "", size_);
    }

private:
    void finish()
    {
        if(sink_ != nullptr) {
            stderr = saved_;
            std::fclose(sink_);
            sink_ = nullptr;
        }
    }

    FILE * saved_;
    char * text_ = nullptr;
    size_t size_ = 0;
    FILE * sink_;
};

} // namespace orvane_fuzz

#endif
