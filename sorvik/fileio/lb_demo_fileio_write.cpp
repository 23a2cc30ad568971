/* Writes saved option changes back by copying the configuration file line by line into a
 * temporary file beside it, changing only the "use" and "current_value" lines concerned, and
 * moving the copy over the original. The original is only read until the final, atomic
 * replacement, and keeps its owner, mode and place (a symbolic link stays a link). */
#include "sorvik/fileio/lb_demo_fileio.h"

#include "sorvik/fileio/lb_demo_fileio_lines.h"
#include "sorvik/fileio/lb_demo_fileio_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using lb_demo_fileio::buffer;
using lb_demo_fileio::failed;
using lb_demo_fileio::step_failure;
using lb_demo_fileio::temporary_file;

constexpr const char no_memory_message[] = "ERROR!! malloc() failed.\n";

/* Room for a value of 79 characters, each written as a six-character \uXXXX escape, plus quotes. */
constexpr size_t escaped_value_room = 6 * (LB_DEMO_TEXT_SIZE - 1) + 2;

/* Longest line including its line end; the last line without one counts its characters. */
bool longest_line_length(const char * path, size_t * longest)
{
    FILE * file = std::fopen(path, "r");
    if(file == nullptr) {
        return false;
    }
    size_t current = 0;
    size_t best = 0;
    char chunk[65536];
    size_t got;
    while((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        const char * p = chunk;
        const char * end = chunk + got;
        while(const char * newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) {
            current += static_cast<size_t>(newline - p) + 1;
            best = current > best ? current : best;
            current = 0;
            p = newline + 1;
        }
        current += static_cast<size_t>(end - p);
    }
    best = current > best ? current : best;
    const bool read_whole = !std::ferror(file);
    const int error = errno;
    std::fclose(file);
    *longest = best;
    errno = error;
    return read_whole;
}

bool flush_and_sync(FILE * file, const char * path, step_failure * failure)
{
    if(std::fflush(file) != 0 || std::ferror(file)) {
        *failure = failed("write()", path);
        return false;
    }
    if(fsync(fileno(file)) != 0) {
        *failure = failed("fsync()", path);
        return false;
    }
    return true;
}

/* The file the configuration path names and the folder its temporary goes to. */
bool locate_target(const char * path, buffer * target, buffer * directory, step_failure * failure)
{
    if(!lb_demo_fileio::resolve_target(path, target, failure)) {
        return false;
    }
    if(!lb_demo_fileio::directory_of(target->c_str(), directory)) {
        *failure = failed(lb_demo_fileio::allocation_step, target->c_str());
        return false;
    }
    return true;
}

/* A saved change that cannot be put into the file must not vanish in silence. */
void report_unsaved(const lb_demo_fileio_copy_pass & pass, lb_demo_fileio_pass_result result, const char * path)
{
    if(result == LB_DEMO_FILEIO_PASS_FILE_CHANGED) {
        std::fprintf(stderr, "ERROR!! %s changed while it was rewritten; nothing was saved.\n", path);
        return;
    }
    const char * tool = pass.failed_bench != nullptr ? pass.failed_bench->name : "?";
    const char * missing = pass.missing != nullptr ? pass.missing : "its table";
    if(pass.failed_option != nullptr) {
        std::fprintf(stderr, "ERROR!! option \"%s\" of tool \"%s\" not saved: %s is not in %s; nothing was saved.\n",
                     pass.failed_option->name, tool, missing, path);
    }
    else {
        std::fprintf(stderr, "ERROR!! tool \"%s\" not saved: %s is not in %s; nothing was saved.\n", tool, missing,
                     path);
    }
}

size_t collect_marked(const lb_demo_config * config, const lb_demo_bench_info ** marked)
{
    size_t count = 0;
    for(const lb_demo_bench_info * bench = config->bench_list; bench != nullptr && count < LB_DEMO_MAX_BENCHES;
        bench = bench->next) {
        if(bench->save_requested) {
            marked[count++] = bench;
        }
    }
    return count;
}

void report_failed_move(const step_failure & failure)
{
    std::fputs("ERROR!! system() failed.\n", stderr);
    lb_demo_fileio::report_step_failure(failure);
}

} // namespace

void lb_demo_fileio_trim_left(char * dst, const char * line)
{
    while(*line == ' ' || *line == '\t') {
        ++line;
    }
    std::memmove(dst, line, std::strlen(line) + 1);
}

int lb_demo_fileio_check_writable(const lb_demo_config * config)
{
    if(config == nullptr || config->cfgfile_path == nullptr) {
        return -1;
    }
    buffer target;
    buffer directory;
    step_failure failure;
    bool writable = false;
    if(locate_target(config->cfgfile_path, &target, &directory, &failure)) {
        /* The same steps, in the same order, as the writer takes before its copy. */
        temporary_file trial;
        writable = trial.create(directory.c_str(), &failure) && lb_demo_fileio::may_write(target.c_str(), &failure);
        trial.discard();
    }
    if(!writable) {
        lb_demo_fileio::report_step_failure(failure);
        return -1;
    }
    return 0;
}

void lb_demo_fileio_write_cfgfile(lb_demo_config * config)
{
    if(config == nullptr || config->cfgfile_path == nullptr) {
        return;
    }
    buffer target;
    buffer directory;
    step_failure failure;
    if(!locate_target(config->cfgfile_path, &target, &directory, &failure)) {
        std::fputs(failure.step == lb_demo_fileio::allocation_step ? no_memory_message : "ERROR!! fopen() failed.\n",
                   stderr);
        return;
    }
    size_t longest = 0;
    errno = 0;
    if(!longest_line_length(target.c_str(), &longest)) {
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        if(errno != 0) {
            lb_demo_fileio::report_step_failure(failed("read()", target.c_str())); // opened, but not a file to read
        }
        return;
    }

    lb_demo_fileio::remove_stale_temporaries(directory.c_str());
    temporary_file temp;
    if(!temp.create(directory.c_str(), &failure)) {
        std::fputs("ERROR!! mkstemp() failed.\n", stderr);
        lb_demo_fileio::report_step_failure(failure);
        return;
    }
    if(!lb_demo_fileio::may_write(target.c_str(), &failure)) {
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        lb_demo_fileio::report_step_failure(failure);
        temp.discard();
        return;
    }

    const lb_demo_bench_info * marked[LB_DEMO_MAX_BENCHES];
    const size_t marked_count = collect_marked(config, marked);
    if(marked_count == 0) {
        temp.discard();
        return;
    }

    /* The temporary is written through the descriptor mkstemp made: reopening it by name would
     * follow whatever another user of a shared directory put there meanwhile. */
    FILE * in = std::fopen(target.c_str(), "r");
    FILE * out = in != nullptr ? fdopen(temp.fd(), "w") : nullptr;
    if(in == nullptr || out == nullptr) {
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        if(in != nullptr) {
            std::fclose(in);
        }
        temp.discard();
        return;
    }
    const int temp_fd = temp.fd();
    temp.release_fd(); /* the stream closes it from here on */

    const size_t line_size = longest + 80;
    const size_t work_size = line_size + escaped_value_room;
    buffer line;
    buffer work;
    if(!line.reserve(line_size) || !work.reserve(work_size)) {
        std::fputs(no_memory_message, stderr);
        std::fclose(in);
        std::fclose(out);
        temp.discard();
        return;
    }

    lb_demo_fileio_copy_pass pass{in, out, line.data(), line_size, work.data(), work_size};
    const lb_demo_fileio_pass_result result = lb_demo_fileio_run_copy_pass(&pass, marked, marked_count);
    std::fclose(in);

    if(result == LB_DEMO_FILEIO_PASS_NOT_FOUND || result == LB_DEMO_FILEIO_PASS_FILE_CHANGED) {
        report_unsaved(pass, result, target.c_str());
        std::fclose(out);
        temp.discard();
        return;
    }
    /* A temporary file that did not fully reach the disk must never replace the configuration. */
    bool moved = false;
    if(result == LB_DEMO_FILEIO_PASS_WRITE_FAILED) {
        failure = failed("write()", temp.path().c_str(), pass.write_error);
    }
    else {
        moved = lb_demo_fileio::copy_attributes(temp_fd, target.c_str(), &failure) &&
                flush_and_sync(out, temp.path().c_str(), &failure) &&
                lb_demo_fileio::move_into_place(&temp, temp_fd, target.c_str(), &failure);
    }
    std::fclose(out);
    if(!moved) {
        report_failed_move(failure);
        temp.discard();
    }
}
