#include "sorvik/bench/lb_demo_bench.h"

#include "sorvik/bench/lb_demo_bench_io.h"
#include "sorvik/fileio/lb_demo_fileio_replace.h"
#include "sorvik/lb_demo_common.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t copy_chunk_size = 64 * 1024;
/* A failing filter's standard error is shown up to this much; the rest only goes to ours. */
constexpr size_t filter_error_shown_max = 64 * 1024;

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

/* A filter command running under the shell, its output on a pipe and its standard error in an
 * unnamed temporary file, so that a failure can be shown with its reason. */
struct filter_process {
    pid_t pid = -1;
    int out_fd = -1;
    FILE * errors = nullptr;
};

bool start_filter(const char * command, filter_process & filter)
{
    int out[2];
    if(pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    filter.errors = std::tmpfile();
    if(filter.errors == nullptr) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    fcntl(fileno(filter.errors), F_SETFD, FD_CLOEXEC);
    filter.pid = fork();
    if(filter.pid < 0) {
        close(out[0]);
        close(out[1]);
        std::fclose(filter.errors);
        filter.errors = nullptr;
        return false;
    }
    if(filter.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(fileno(filter.errors), STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", command, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    filter.out_fd = out[0];
    return true;
}

/* Closes the output (a filter still writing then dies of SIGPIPE rather than blocking) and waits. */
int finish_filter(filter_process & filter)
{
    close(filter.out_fd);
    int status = 0;
    while(waitpid(filter.pid, &status, 0) < 0) {
        if(errno != EINTR) {
            status = 0;
            break;
        }
    }
    return status;
}

/* Passes the filter's standard error on to ours, as a filter run by the shell would have written
 * it there, and keeps the first part of it for the screen. */
void pass_on_errors(FILE * errors, growing_text & shown)
{
    std::rewind(errors);
    char chunk[4096];
    size_t n;
    while((n = std::fread(chunk, 1, sizeof chunk, errors)) > 0) {
        std::fwrite(chunk, 1, n, stderr);
        const size_t room = shown.len < filter_error_shown_max ? filter_error_shown_max - shown.len : 0;
        const size_t keep = n < room ? n : room;
        if(keep > 0 && shown.capacity - shown.len > keep) {
            std::memcpy(shown.data + shown.len, chunk, keep);
            shown.len += keep;
        }
    }
    std::fflush(stderr);
}

/* "ERROR!! The filter exited with status 1." and what it said, followed by what it printed. */
char * describe_failed_filter(int status, FILE * errors, const growing_text & output)
{
    char ending[160];
    lb_demo_bench_describe_wait_status(status, "The filter", ending, sizeof ending);
    growing_text text;
    text.capacity = sizeof ending + 16 + filter_error_shown_max + output.len + 2;
    text.data = static_cast<char *>(std::malloc(text.capacity));
    if(text.data == nullptr) {
        return nullptr;
    }
    text.len = static_cast<size_t>(std::snprintf(text.data, text.capacity, "ERROR!! %s\n", ending));
    pass_on_errors(errors, text);
    if(text.len > 0 && text.data[text.len - 1] != '\n') {
        text.data[text.len++] = '\n';
    }
    std::memcpy(text.data + text.len, output.data, output.len);
    text.len += output.len;
    text.data[text.len] = '\0';
    return text.data;
}

lb_demo_bench_result_outcome run_filter(const char * command, size_t initial_capacity, char ** text_out)
{
    growing_text text;
    text.capacity = initial_capacity < 2 ? 2 : initial_capacity;
    /* Had before the filter starts: a filter whose output could not be kept is not worth running. */
    text.data = static_cast<char *>(std::malloc(text.capacity));
    if(text.data == nullptr) {
        std::fputs("ERROR!! malloc() for benchmark result filefailed.\n", stderr);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    filter_process filter;
    if(!start_filter(command, filter)) {
        std::fputs("ERROR!! popen() for filtering failed.\n", stderr);
        std::free(text.data);
        return LB_DEMO_BENCH_RESULT_KEEP;
    }
    lb_demo_bench_result_outcome outcome = LB_DEMO_BENCH_RESULT_TEXT;
    /* A wider pipe lets a fast filter hand over its output in fewer, larger pieces; best effort. */
    fcntl(filter.out_fd, F_SETPIPE_SZ, 1024 * 1024);
    for(;;) {
        if(!reserve_free_space(text)) {
            std::fputs("ERROR!! realloc() forbenchmark result file failed.\n", stderr);
            outcome = LB_DEMO_BENCH_RESULT_KEEP;
            break;
        }
        const ssize_t n = lb_demo_bench_read_retry(filter.out_fd, text.data + text.len, text.capacity - text.len - 1);
        if(n <= 0) {
            break;
        }
        text.len += static_cast<size_t>(n);
    }
    const int status = finish_filter(filter);
    if(outcome == LB_DEMO_BENCH_RESULT_TEXT && status != 0) {
        char * failure = describe_failed_filter(status, filter.errors, text);
        if(failure == nullptr) {
            std::fputs("ERROR!! malloc() for benchmark result filefailed.\n", stderr);
            outcome = LB_DEMO_BENCH_RESULT_KEEP;
        }
        else {
            std::free(text.data);
            text.data = failure;
            outcome = LB_DEMO_BENCH_RESULT_FILTER_FAILED;
        }
    }
    else {
        growing_text none;
        pass_on_errors(filter.errors, none);
        text.data[text.len] = '\0';
    }
    std::fclose(filter.errors);
    if(outcome == LB_DEMO_BENCH_RESULT_KEEP) {
        std::free(text.data);
        return outcome;
    }
    *text_out = text.data;
    return outcome;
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

/* Header, three line ends, then the result byte for byte, and the line that tells an unusual end;
 * nothing at all for an empty result of a run that ended well. errno tells why it failed. */
bool copy_result_into_log(int result_fd, int log_fd, const char * header, const char * end_line, char * buf)
{
    ssize_t n = lb_demo_bench_read_retry(result_fd, buf, copy_chunk_size);
    if(n < 0 || (n == 0 && end_line[0] == '\0')) {
        return n == 0;
    }
    if(lb_demo_bench_write_all(log_fd, header, std::strlen(header)) != 0 ||
       lb_demo_bench_write_all(log_fd, "\n\n\n", 3) != 0) {
        return false;
    }
    char last = '\n';
    while(n > 0) {
        if(lb_demo_bench_write_all(log_fd, buf, static_cast<size_t>(n)) != 0) {
            return false;
        }
        last = buf[n - 1];
        n = lb_demo_bench_read_retry(result_fd, buf, copy_chunk_size);
    }
    if(n < 0) {
        return false;
    }
    if(end_line[0] == '\0') {
        return true;
    }
    /* The tool's last line may lack its end; the verdict still stands on a line of its own. */
    return (last == '\n' || lb_demo_bench_write_all(log_fd, "\n", 1) == 0) &&
           lb_demo_bench_write_all(log_fd, end_line, std::strlen(end_line)) == 0 &&
           lb_demo_bench_write_all(log_fd, "\n", 1) == 0;
}

/* Writes why saving failed into the caller's report. */
__attribute__((format(printf, 3, 4))) int save_failed(char * report, size_t report_size, const char * format, ...)
{
    if(report != nullptr && report_size > 0) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(report, report_size, format, args);
        va_end(args);
    }
    return -1;
}

/* The log is written under a temporary name beside it and renamed into place only once it is
 * whole on the disk, so that a power cut leaves the log absent (or the earlier one of the same
 * minute) or whole, never cut short. Returns 0, or the error of the failed step with the path
 * it concerns in *failed_on: the folder when it takes no file, else the log. */
int write_log(const char * log_name, const char * log_path, int result_fd, const char * header, const char * end_line,
              char * buf, const char ** failed_on)
{
    lb_demo_fileio::remove_stale_temporaries(log_path, lb_demo_fileio::log_temp_prefix);
    lb_demo_fileio::temporary_file temp;
    lb_demo_fileio::step_failure failure;
    *failed_on = log_path;
    if(!temp.create(log_path, &failure, lb_demo_fileio::log_temp_prefix)) {
        return failure.error;
    }
    /* The mode a plain creation would give, not mkstemp's owner-only one. */
    const mode_t mask = umask(0);
    umask(mask);
    *failed_on = log_name;
    errno = 0;
    if(fchmod(temp.fd(), 0666 & ~mask) != 0 || !copy_result_into_log(result_fd, temp.fd(), header, end_line, buf) ||
       fsync(temp.fd()) != 0 || std::rename(temp.path().c_str(), log_name) != 0) {
        const int error = errno != 0 ? errno : EIO;
        temp.discard();
        return error;
    }
    temp.moved();
    *failed_on = log_path;
    return lb_demo_fileio::sync_directory(log_path) ? 0 : errno;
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

int lb_demo_bench_read_tail(const char * result_path, size_t max_bytes, uint64_t * size, char ** text)
{
    *text = nullptr;
    const int fd = result_path != nullptr ? open(result_path, O_RDONLY | O_CLOEXEC) : -1;
    struct stat status {};
    if(fd < 0 || fstat(fd, &status) != 0) {
        if(fd >= 0) close(fd);
        return -1;
    }
    const uint64_t file_size = static_cast<uint64_t>(status.st_size);
    if(file_size == *size) {
        close(fd);
        return 0;
    }
    const size_t want = file_size < max_bytes ? static_cast<size_t>(file_size) : max_bytes;
    char * tail = static_cast<char *>(std::malloc(want + 1));
    if(tail == nullptr) {
        close(fd);
        return -1;
    }
    const off_t from = static_cast<off_t>(file_size - want);
    size_t got = 0;
    while(got < want) {
        ssize_t n;
        do {
            n = pread(fd, tail + got, want - got, from + static_cast<off_t>(got));
        } while(n < 0 && errno == EINTR);
        if(n <= 0) {
            break; /* the tool may be rewriting its file; what was read is shown */
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    tail[got] = '\0';
    /* A cut line would start mid-word: begin after the first line end when the cut fell in a line. */
    if(from > 0) {
        const char * line_end = static_cast<const char *>(std::memchr(tail, '\n', got));
        if(line_end != nullptr && line_end + 1 < tail + got) {
            const size_t skip = static_cast<size_t>(line_end + 1 - tail);
            std::memmove(tail, tail + skip, got - skip + 1);
        }
    }
    *size = file_size;
    *text = tail;
    return 1;
}

int lb_demo_bench_save_result(const lb_demo_config * config, const lb_demo_bench_info * bench, const char * header,
                              char * report, size_t report_size)
{
    if(config->log_path == nullptr || bench->result_path == nullptr) {
        report_copy_failure();
        return save_failed(report, report_size, "%s",
                           config->log_path == nullptr ? "no log folder is set" : "no result");
    }
    bool alloc_failed = false;
    char * log_name = make_log_file_name(config->log_path, bench->name, &alloc_failed);
    if(log_name == nullptr) {
        if(alloc_failed) {
            std::fputs("ERROR!! malloc() failed.\n", stderr);
            return save_failed(report, report_size, "%s", std::strerror(ENOMEM));
        }
        report_copy_failure();
        return save_failed(report, report_size, "the time of saving cannot be written");
    }
    char * buf = static_cast<char *>(std::malloc(copy_chunk_size));
    if(buf == nullptr) {
        std::fputs("ERROR!! malloc() failed.\n", stderr);
        std::free(log_name);
        return save_failed(report, report_size, "%s", std::strerror(ENOMEM));
    }
    char end_line[256] = "";
    char ending[200];
    lb_demo_bench_describe_end(bench, ending, sizeof ending);
    if(ending[0] != '\0') {
        std::snprintf(end_line, sizeof end_line, "%s %s", LB_DEMO_BENCH_STOPPED_TEXT, ending);
    }
    int result = 0;
    const int result_fd = open(bench->result_path, O_RDONLY | O_CLOEXEC);
    if(result_fd < 0) {
        result = save_failed(report, report_size, "%s: %s", bench->result_path, std::strerror(errno));
        report_copy_failure();
    }
    else {
        const char * failed_on = nullptr;
        const int error = write_log(log_name, config->log_path, result_fd, header != nullptr ? header : "", end_line,
                                    buf, &failed_on);
        if(error != 0) {
            result = save_failed(report, report_size, "%s: %s", failed_on, std::strerror(error));
            report_copy_failure();
        }
        else if(report != nullptr && report_size > 0) {
            std::snprintf(report, report_size, "%s", log_name);
        }
        close(result_fd);
    }
    std::free(buf);
    std::free(log_name);
    return result;
}
