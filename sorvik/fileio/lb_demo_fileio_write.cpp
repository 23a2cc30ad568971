// Writes saved option changes back by copying the configuration file line by line into a
// temporary file, changing only the "use" and "current_value" lines concerned, and moving the
// copy over the original. The original is only read until the final, atomic replacement.
#include "sorvik/fileio/lb_demo_fileio.h"

#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char temp_template[] = "config_tmp_XXXXXX";
// Room for a value of 79 characters, each written as a six-character \uXXXX escape, plus quotes.
constexpr size_t escaped_value_room = 6 * (LB_DEMO_TEXT_SIZE - 1) + 2;

// Longest line including its line end; the last line without one counts its characters.
bool longest_line_length(const char *path, size_t *longest)
{
    FILE *file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    size_t current = 0;
    size_t best = 0;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        const char *p = chunk;
        const char *end = chunk + got;
        while (const char *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) {
            current += static_cast<size_t>(newline - p) + 1;
            best = current > best ? current : best;
            current = 0;
            p = newline + 1;
        }
        current += static_cast<size_t>(end - p);
    }
    best = current > best ? current : best;
    std::fclose(file);
    *longest = best;
    return true;
}

void remove_temporary(const char *path)
{
    if (std::remove(path) != 0) {
        std::fputs("ERROR!! remove() failed.\n", stderr);
    }
}

std::string directory_of(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        return ".";
    }
    if (slash == path) {
        return "/";
    }
    return std::string(path, static_cast<size_t>(slash - path));
}

// A rename is durable only once the directory entry itself has reached the disk.
void sync_directory(const std::string &directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool write_all(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool copy_and_sync(int from, int to)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(from, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return fsync(to) == 0;
        }
        if (!write_all(to, chunk, static_cast<size_t>(got))) {
            return false;
        }
    }
}

// Across file systems: a complete, synced copy is made beside the configuration file and renamed
// over it, so the configuration file is either wholly old or wholly new at every moment.
// The copy is read through the descriptor that wrote it, never by name again.
bool move_across_file_systems(const char *temp_path, int temp_fd, const char *cfg_path)
{
    const std::string directory = directory_of(cfg_path);
    std::string sibling = directory + "/" + temp_template;
    const int to = mkstemp(sibling.data());
    if (to < 0) {
        return false;
    }
    bool copied = lseek(temp_fd, 0, SEEK_SET) == 0 && copy_and_sync(temp_fd, to);
    copied = (close(to) == 0) && copied;
    if (!copied || std::rename(sibling.c_str(), cfg_path) != 0) {
        std::remove(sibling.c_str());
        return false;
    }
    sync_directory(directory);
    remove_temporary(temp_path);
    return true;
}

bool move_into_place(const char *temp_path, int temp_fd, const char *cfg_path)
{
    if (std::rename(temp_path, cfg_path) == 0) {
        sync_directory(directory_of(cfg_path));
        return true;
    }
    if (errno != EXDEV) {
        return false;
    }
    return move_across_file_systems(temp_path, temp_fd, cfg_path);
}

bool flush_and_sync(FILE *file)
{
    return std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
}

}  // namespace

extern "C" void lb_demo_fileio_trim_left(char *dst, const char *line)
{
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    std::memmove(dst, line, std::strlen(line) + 1);
}

extern "C" void lb_demo_fileio_write_cfgfile(lb_demo_config *config)
{
    if (config == nullptr || config->cfgfile_path == nullptr) {
        return;
    }
    const char *cfg_path = config->cfgfile_path;
    size_t longest = 0;
    if (!longest_line_length(cfg_path, &longest)) {
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        return;
    }

    char temp_path[sizeof temp_template];
    std::memcpy(temp_path, temp_template, sizeof temp_template);
    const int temp_fd = mkstemp(temp_path);
    if (temp_fd < 0) {
        std::fputs("ERROR!! mkstemp() failed.\n", stderr);
        return;
    }

    const lb_demo_bench_info *marked[LB_DEMO_MAX_BENCHES];
    size_t marked_count = 0;
    for (const lb_demo_bench_info *bench = config->bench_list; bench != nullptr && marked_count < LB_DEMO_MAX_BENCHES;
         bench = bench->next) {
        if (bench->save_requested) {
            marked[marked_count++] = bench;
        }
    }
    if (marked_count == 0) {
        close(temp_fd);
        remove_temporary(temp_path);
        return;
    }

    // The temporary is written through the descriptor mkstemp made: reopening it by name would
    // follow whatever another user of a shared working directory put there meanwhile.
    FILE *in = std::fopen(cfg_path, "r");
    FILE *out = in != nullptr ? fdopen(temp_fd, "w") : nullptr;
    if (in == nullptr || out == nullptr) {
        std::fputs("ERROR!! fopen() failed.\n", stderr);
        if (in != nullptr) {
            std::fclose(in);
        }
        close(temp_fd);
        remove_temporary(temp_path);
        return;
    }

    const size_t line_size = longest + 80;
    const size_t work_size = line_size + escaped_value_room;
    char *line = static_cast<char *>(std::malloc(line_size));
    char *work = static_cast<char *>(std::malloc(work_size));
    if (line == nullptr || work == nullptr) {
        std::fputs("ERROR!! malloc() failed.\n", stderr);
        std::free(line);
        std::free(work);
        std::fclose(in);
        std::fclose(out);
        remove_temporary(temp_path);
        return;
    }

    lb_demo_fileio_copy_pass pass{in, out, line, line_size, work, work_size};
    const lb_demo_fileio_pass_result result = lb_demo_fileio_run_copy_pass(&pass, marked, marked_count);
    std::free(line);
    std::free(work);
    std::fclose(in);

    if (result == LB_DEMO_FILEIO_PASS_NOT_FOUND) {
        std::fclose(out);
        remove_temporary(temp_path);
        return;
    }
    // A temporary file that did not fully reach the disk must never replace the configuration.
    const bool written = result == LB_DEMO_FILEIO_PASS_DONE && flush_and_sync(out);
    const bool moved = written && move_into_place(temp_path, fileno(out), cfg_path);
    std::fclose(out);
    if (!moved) {
        std::fputs("ERROR!! system() failed.\n", stderr);
        remove_temporary(temp_path);
    }
}
