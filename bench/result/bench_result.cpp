/* Prints how long loading a tool's result takes, raw and through filter commands, as a ratio to
 * reading the same file once. Usage: bench_result [size in MB, default 100]. */

#include "sorvik/bench/lb_demo_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int repetitions = 5;

// Writes whole lines until the size is reached, so the file can end up slightly larger. A line is
// 65 bytes while the numbers fit their widths: for 100 MB that makes 1538462 lines and 100000030
// bytes.
std::string make_result_file(const std::string & dir, size_t size)
{
    const std::string path = dir + "/tolv_bench_result";
    FILE * file = std::fopen(path.c_str(), "w");
    if(file == nullptr) {
        std::perror("fopen");
        std::exit(1);
    }
    size_t written = 0;
    char line[128];
    for(unsigned i = 0; written < size; ++i) {
        // The unsigned product wraps at 2^32, which scatters the scores yet gives the same file on
        // each run: i = 1 yields 2654435761 and i = 2 yields 1013904226.
        const int len = std::snprintf(line, sizeof line, "iteration %8u: score=%10u events/s, latency %6u us\n", i,
                                      i * 2654435761u, i % 9973);
        std::fwrite(line, 1, static_cast<size_t>(len), file);
        written += static_cast<size_t>(len);
    }
    std::fclose(file);
    return path;
}

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. With five repetitions it picks index
// 2; an empty vector is not allowed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/* The baseline: one read of the whole file into a buffer of its size. */
double read_once(const std::string & path, size_t size)
{
    std::vector<double> times;
    // Allocated and zeroed before the clock starts, so the first round does not pay for fresh
    // memory pages. Opening and closing the file are timed.
    std::vector<char> buf(size + 1);
    for(int i = 0; i < repetitions; ++i) {
        const auto start = clock_type::now();
        const int fd = open(path.c_str(), O_RDONLY);
        size_t got = 0;
        // read may return fewer bytes than asked for, so the loop appends until end of file or an
        // error. A full buffer ends it too, since a request for 0 bytes returns 0.
        for(ssize_t n; (n = read(fd, buf.data() + got, buf.size() - got)) > 0;) {
            got += static_cast<size_t>(n);
        }
        close(fd);
        times.push_back(seconds_since(start));
    }
    return median(times);
}

double load(const char * filter, const std::string & path, size_t * shown_size)
{
    std::vector<double> times;
    for(int i = 0; i < repetitions; ++i) {
        // The loader gets the address of this pointer and may change it, so each round passes a
        // new heap copy and frees whatever the pointer holds afterwards. The copying, strlen and
        // the frees stay outside the timed part.
        char * result_path = strdup(path.c_str());
        char * text = nullptr;
        const auto start = clock_type::now();
        const lb_demo_bench_result_outcome outcome = lb_demo_bench_load_result(filter, &result_path, &text);
        times.push_back(seconds_since(start));
        if(outcome != LB_DEMO_BENCH_RESULT_TEXT) {
            std::fprintf(stderr, "loading failed\n");
            std::exit(1);
        }
        *shown_size = std::strlen(text);
        std::free(text);
        std::free(result_path);
    }
    return median(times);
}

} // namespace

int main(int argc, char ** argv)
{
    // Text that is not a number gives 0. Megabytes are decimal here, 1000 * 1000 bytes.
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    char dir_template[] = "/tmp/bench_result_XXXXXX";
    if(mkdtemp(dir_template) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = dir_template;
    const size_t size = megabytes * 1000 * 1000;
    const std::string path = make_result_file(dir, size);

    const double baseline = read_once(path, size);
    std::printf("result file: %zu MB; baseline (one read of the file): %.1f ms\n", megabytes, baseline * 1e3);
    struct scenario {
        const char * what;
        const char * filter;
    };
    // A null filter loads the file directly. Scores are padded to ten places, so 'score=1000'
    // matches just the ten-digit ones from 1000000000 to 1000999999, about one line in 4300.
    const scenario scenarios[] = {
        {"raw file, no filter", nullptr},
        {"filter: cat", "cat tolv_bench_XXXXXX"},
        {"filter: grep -v (every line passes)", "grep -v no-such-text tolv_bench_XXXXXX"},
        {"filter: sed p (output twice the file)", "sed p tolv_bench_XXXXXX"},
        {"filter: grep score=1 (a few lines pass)", "grep 'score=1000' tolv_bench_XXXXXX"},
    };
    for(const scenario & s : scenarios) {
        size_t shown = 0;
        const double t = load(s.filter, path, &shown);
        std::printf("%-42s %8.1f ms  %6.2fx baseline  (%zu bytes shown)\n", s.what, t * 1e3, t / baseline, shown);
    }
    /* What the cheapest filter costs by itself, output thrown away: the rest of "filter: cat" is ours. */
    std::vector<double> times;
    // system() runs the command through a shell, so starting that shell is part of this figure.
    const std::string cat_alone = "cat " + path + " > /dev/null";
    for(int i = 0; i < repetitions; ++i) {
        const auto start = clock_type::now();
        if(std::system(cat_alone.c_str()) != 0) {
            return 1;
        }
        times.push_back(seconds_since(start));
    }
    const double t = median(times);
    std::printf("%-42s %8.1f ms  %6.2fx baseline\n", "for comparison: cat alone into /dev/null", t * 1e3, t / baseline);
    // The file goes first because rmdir removes only an empty directory.
    unlink(path.c_str());
    rmdir(dir.c_str());
    return 0;
}
