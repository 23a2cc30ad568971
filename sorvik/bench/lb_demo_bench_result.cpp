/*
 * Turns a run's result file into text for the view and copies it into a time-stamped log. Loading
 * first checks the file with stat; a filter that names the file is then run through the shell and
 * its output collected in a growing buffer, otherwise the file is read as it is. Saving builds the
 * log's name, then copies the result in chunks behind the header. Failures go to standard error,
 * and the caller gets a text to free only with LB_DEMO_BENCH_RESULT_TEXT.
 */
#include "sorvik/bench/lb_demo_bench.h"

#include "sorvik/bench/lb_demo_bench_io.h"
#include "sorvik/lb_demo_common.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t copy_chunk_size = 64 * 1024;

/* A growing text whose length is tracked, so appending never rescans what is already there. */
struct growing_text {
    char * data = nullptr;
    size_t len = 0;
    size_t capacity = 0;
};

// Doubles the capacity until two bytes are free: with len 7 of 8 only one is, so it grows to 16.
// Capacity must not be 0, which doubling would never change. On false, text still holds its old
// block and the caller frees it.
bool reserve_free_space(growing_text & text)
{
    /* Keep at least one byte for the data and one for the terminator. */
    if(text.capacity - text.len >= 2) {
        return true;
    }
    size_t capacity = text.capacity;
    while(capacity - text.len < 2) {
        // Checked before doubling, as a wrapped size_t would ask realloc for too small a block.
        if(capacity > SIZE_MAX / 2) {
            return false;
        }
        capacity *= 2;
    }
    char * grown = static_cast<char *>(std::realloc(text.data, capacity));
    if(grown == nullptr) {
        return false;
    }
    text.data = grown;
    text.capacity = capacity;
    return true;
}

// A null return has two meanings, told apart by alloc_failed: out of memory, or a filter in which
// the replacement failed, for which the caller shows the raw file. The returned command is the
// caller's to free.
char * make_filter_command(const char * filter, const char * result_path, bool * alloc_failed)
{
    *alloc_failed = false;
    /* The placeholder is never shorter than what replaces it minus the path, so this always fits. */
    const size_t size = std::strlen(filter) + std::strlen(result_path) + 1;
    char * command = static_cast<char *>(std::malloc(size));
    if(command == nullptr) {
        *alloc_failed = true;
        return nullptr;
    }
    if(lb_demo_replace_first(command, filter, LB_DEMO_BENCH_FILTER_PLACEHOLDER, result_path) != 0) {
        std::free(command);
        return nullptr;
    }
    return command;
}

lb_demo_bench_result_outcome run_filter(const char * command, size_t initial_capacity, char ** text_out)
{
    // The e flag makes the pipe's descriptor close on exec, so a program started meanwhile does
    // not inherit it.
    FILE * pipe = popen(command, "re");
    if(pipe == nullptr) {
        std::fputs("ERROR!! popen() for filtering failed.\n", stderr);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    growing_text text;
    // An empty result file arrives here as capacity 1; raising it to 2 leaves room for one byte
    // and the terminator.
    text.capacity = initial_capacity < 2 ? 2 : initial_capacity;
    text.data = static_cast<char *>(std::malloc(text.capacity));
    if(text.data == nullptr) {
        std::fputs("ERROR!! malloc() for benchmark result filefailed.\n", stderr);
        pclose(pipe);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    const int fd = fileno(pipe);
    /* A wider pipe lets a fast filter hand over its output in fewer, larger pieces; best effort. */
    fcntl(fd, F_SETPIPE_SZ, 1024 * 1024);
    for(;;) {
        if(!reserve_free_space(text)) {
            std::fputs("ERROR!! realloc() forbenchmark result file failed.\n", stderr);
            std::free(text.data);
            /* Closing our end first lets a filter still writing die of SIGPIPE instead of blocking pclose. */
            pclose(pipe);
            return LB_DEMO_BENCH_RESULT_KEEP;
        }
        // Reads the descriptor directly, past the stream's own buffer, so no stdio read may be
        // mixed in. The byte held back is for the terminator.
        const ssize_t n = lb_demo_bench_read_retry(fd, text.data + text.len, text.capacity - text.len - 1);
        if(n <= 0) {
            break;
        }
        text.len += static_cast<size_t>(n);
    }
    text.data[text.len] = '\0';
    pclose(pipe);
    *text_out = text.data;
    return LB_DEMO_BENCH_RESULT_TEXT;
}

// size counts the terminator, so at most size - 1 bytes are read: a 10-byte file comes with size
// 11 and the loop stops at 10. Bytes added since the stat are left out, and a file that shrank
// ends at the zero read.
lb_demo_bench_result_outcome read_result_file(const char * path, size_t size, char ** text_out)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if(fd < 0) {
        std::fputs("ERROR!! fopen() for benchmark result file failed.\n", stderr);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    char * text = static_cast<char *>(std::malloc(size));
    if(text == nullptr) {
        std::fputs("ERROR!! malloc() for benchmark result file failed.\n", stderr);
        close(fd);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    size_t len = 0;
    while(len < size - 1) {
        const ssize_t n = lb_demo_bench_read_retry(fd, text + len, size - 1 - len);
        if(n < 0) {
            std::fputs("ERROR!! fopen() for benchmark result file failed.\n", stderr);
            std::free(text);
            close(fd);
            return LB_DEMO_BENCH_RESULT_KEEP;
        }
        if(n == 0) {
            break;
        }
        len += static_cast<size_t>(n);
    }
    text[len] = '\0';
    close(fd);
    *text_out = text;
    return LB_DEMO_BENCH_RESULT_TEXT;
}

void report_copy_failure()
{
    std::fputs("ERROR!! system() for copying benchmark result failed.\n", stderr);
}

/* log_path "/" name "_%d-%m-%Y_%H-%M.log" in local time; NULL when it cannot be made. */
char * make_log_file_name(const char * log_path, const char * name, bool * alloc_failed)
{
    *alloc_failed = false;
    const time_t now = time(nullptr);
    struct tm local {};
    // Holds 21 characters and the terminator: 10 for the date, 5 for the time, 2 underscores and 4
    // for the extension. strftime returns 0 when they do not fit.
    char suffix[22];
    if(localtime_r(&now, &local) == nullptr ||
       std::strftime(suffix, sizeof suffix, "_%d-%m-%Y_%H-%M.log", &local) == 0) {
        return nullptr;
    }
    const size_t size = std::strlen(log_path) + 1 + std::strlen(name) + std::strlen(suffix) + 1;
    char * file_name = static_cast<char *>(std::malloc(size));
    if(file_name == nullptr) {
        *alloc_failed = true;
        return nullptr;
    }
    std::snprintf(file_name, size, "%s/%s%s", log_path, name, suffix);
    return file_name;
}

/* Header, three line ends, then the result byte for byte; nothing at all for an empty result. */
bool copy_result_into_log(int result_fd, int log_fd, const char * header, char * buf)
{
    ssize_t n = lb_demo_bench_read_retry(result_fd, buf, copy_chunk_size);
    if(n <= 0) {
        return n == 0;
    }
    if(lb_demo_bench_write_all(log_fd, header, std::strlen(header)) != 0 ||
       lb_demo_bench_write_all(log_fd, "\n\n\n", 3) != 0) {
        return false;
    }
    while(n > 0) {
        if(lb_demo_bench_write_all(log_fd, buf, static_cast<size_t>(n)) != 0) {
            return false;
        }
        n = lb_demo_bench_read_retry(result_fd, buf, copy_chunk_size);
    }
    // The loop ends on 0 or -1; only the end of the file is success.
    return n == 0;
}

} // namespace

lb_demo_bench_result_outcome lb_demo_bench_load_result(const char * filter, char ** result_path, char ** text)
{
    *text = nullptr;
    if(*result_path == nullptr) {
        return LB_DEMO_BENCH_RESULT_NONE;
    }
    struct stat status {};
    if(stat(*result_path, &status) != 0) {
        std::fputs("ERROR!! benchmark result file is not found.\n", stderr);
        // With the path forgotten, the missing file is reported once; until a new path is set,
        // later loads return LB_DEMO_BENCH_RESULT_NONE.
        std::free(*result_path);
        *result_path = nullptr;
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    // One more than the file's length, for the terminator; for a filter's output it is only the
    // first guess.
    const size_t size = static_cast<size_t>(status.st_size) + 1;
    if(filter != nullptr) {
        bool alloc_failed = false;
        char * command = make_filter_command(filter, *result_path, &alloc_failed);
        if(alloc_failed) {
            std::fputs("ERROR!! malloc() for benchmark result filefailed.\n", stderr);
            return LB_DEMO_BENCH_RESULT_KEEP;
        }
        if(command != nullptr) {
            const lb_demo_bench_result_outcome outcome = run_filter(command, size, text);
            std::free(command);
            return outcome;
        }
        /* A filter that does not name the result file cannot filter it: show the raw result. */
    }
    return read_result_file(*result_path, size, text);
}

void lb_demo_bench_save_result(const lb_demo_config * config, const lb_demo_bench_info * bench, const char * header)
{
    if(config->log_path == nullptr || bench->result_path == nullptr) {
        report_copy_failure();
        return;
    }
    bool alloc_failed = false;
    char * log_name = make_log_file_name(config->log_path, bench->name, &alloc_failed);
    if(log_name == nullptr) {
        if(alloc_failed) {
            std::fputs("ERROR!! malloc() failed.\n", stderr);
        }
        else {
            report_copy_failure();
        }
        return;
    }
    // Allocated before either file is opened, so running out of memory leaves no empty log behind.
    char * buf = static_cast<char *>(std::malloc(copy_chunk_size));
    if(buf == nullptr) {
        std::fputs("ERROR!! malloc() failed.\n", stderr);
        std::free(log_name);
        return;
    }
    // Opened before the log, whose O_TRUNC would otherwise wipe a log saved in the same minute for
    // a result that cannot be read.
    const int result_fd = open(bench->result_path, O_RDONLY | O_CLOEXEC);
    if(result_fd < 0) {
        report_copy_failure();
    }
    else {
        const int log_fd = open(log_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if(log_fd < 0) {
            report_copy_failure();
        }
        else {
            const bool copied = copy_result_into_log(result_fd, log_fd, header != nullptr ? header : "", buf);
            // close comes first so that it runs even after a failed copy; its own error counts
            // too, since a write error may only show up there.
            if(close(log_fd) != 0 || !copied) {
                /* A cut-off log would pass for a complete one. */
                unlink(log_name);
                report_copy_failure();
            }
        }
        close(result_fd);
    }
    std::free(buf);
    std::free(log_name);
}
