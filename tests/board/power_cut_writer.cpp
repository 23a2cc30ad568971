/* Runs on the emulated board and writes for as long as it lives, so that a power cut can fall at
 * any moment of a write. Each write is acknowledged on standard output only after sorvik's own
 * code returned from it: what was acknowledged must survive the cut.
 *   power_cut_writer catalogue FILE FIRST: saves the first option of the first tool as FIRST,
 *     FIRST + 1, ...
 *   power_cut_writer logs FOLDER FIRST: saves the logs of runs FIRST, FIRST + 1, ... as the
 *     tools cut0 .. cut7 in turn, each replacing that tool's log of the same minute
 * Built for the board by the power-cut case; never installed. */
#include "sorvik/bench/lb_demo_bench.h"
#include "sorvik/fileio/lb_demo_fileio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int save_catalogue(const char * path, unsigned long first)
{
    for(unsigned long run = first;; ++run) {
        lb_demo_config config{};
        config.cfgfile_path = path;
        if(lb_demo_fileio_read_cfgfile(&config) != 0 || config.bench_list == nullptr ||
           config.bench_list->options == nullptr) {
            std::printf("power-cut: catalogue unreadable\n");
            return 1;
        }
        lb_demo_option_info * count = config.bench_list->options;
        std::snprintf(count->current_value, sizeof count->current_value, "%lu", run);
        count->modified = LB_DEMO_MODIFIED_VALUE;
        config.bench_list->save_requested = 1;
        lb_demo_fileio_write_cfgfile(&config);
        lb_demo_fileio_free_cfgfile(&config);
        std::printf("power-cut: saved %lu\n", run);
        std::fflush(stdout);
    }
}

/* The result of run n: its length varies so that saves take different times. */
std::string result_of(unsigned long run)
{
    std::string text;
    const unsigned long lines = 20 + (run * 7919) % 3000;
    for(unsigned long line = 0; line < lines; ++line) {
        text += "run " + std::to_string(run) + " line " + std::to_string(line) + "\n";
    }
    return text;
}

int save_logs(const char * folder, unsigned long first)
{
    const std::string result_path = "/tmp/power_cut_result";
    for(unsigned long run = first;; ++run) {
        FILE * result = std::fopen(result_path.c_str(), "w");
        const std::string text = result_of(run);
        if(result == nullptr || std::fwrite(text.data(), 1, text.size(), result) != text.size() ||
           std::fclose(result) != 0) {
            std::printf("power-cut: result file unwritable\n");
            return 1;
        }
        lb_demo_config config{};
        config.log_path = strdup(folder);
        lb_demo_bench_info bench{};
        std::snprintf(bench.name, sizeof bench.name, "cut%lu", run % 8);
        bench.result_path = strdup(result_path.c_str());
        const std::string header = "tool -n " + std::to_string(run) + " ";
        char report[512];
        const int saved = lb_demo_bench_save_result(&config, &bench, header.c_str(), report, sizeof report);
        std::free(bench.result_path);
        std::free(config.log_path);
        if(saved != 0) {
            std::printf("power-cut: log not saved: %s\n", report);
            return 1;
        }
        std::printf("power-cut: logged %s %lu\n", bench.name, run);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char ** argv)
{
    const unsigned long first = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 0;
    if(argc == 4 && std::strcmp(argv[1], "catalogue") == 0) {
        return save_catalogue(argv[2], first);
    }
    if(argc == 4 && std::strcmp(argv[1], "logs") == 0) {
        return save_logs(argv[2], first);
    }
    std::fprintf(stderr, "usage: power_cut_writer catalogue FILE FIRST | logs FOLDER FIRST\n");
    return 2;
}
