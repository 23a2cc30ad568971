/* Reading and rewriting a catalogue at its limits (256 tools x 16 options x 16 values), each
 * printed as a ratio to reading the same file's bytes once. Usage: fileio_bench [rounds] */
#include "sorvik/fileio/lb_demo_fileio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The list of values is built once and repeated for all 4096 options. A comma goes before every
// entry but the first, and the current value, choice-0, is one of the list.
std::string catalogue_text()
{
    std::string values = "[";
    for(int v = 0; v < 16; ++v) {
        values += (v != 0 ? ", \"" : "\"") + std::string("choice-") + std::to_string(v) + "\"";
    }
    values += "]";
    std::string text = "# catalogue at the limits\nversion = \"V1.02.0000\"\nlog_path = \"/tmp\"\n";
    for(int t = 0; t < 256; ++t) {
        text += "\n[[benchmarks]]\nname = \"tool-" + std::to_string(t) +
                "\"\nsummary = \"a tool\"\npath = \"/usr/bin/tool\"\ntime = \"1 minute\"\n";
        for(int o = 0; o < 16; ++o) {
            text += "  # option " + std::to_string(o) + "\n  [[benchmarks.options]]\n  name = \"option-" +
                    std::to_string(o) +
                    "\"\n  option_str = \"--o=\"\n  use = true\n  type = \"dropdown\"\n"
                    "  values_list = " +
                    values + "\n  current_value = \"choice-0\"\n";
        }
    }
    return text;
}

// Needs at least one round, which main ensures; with none, the last line would read past the end.
// Nine rounds return the fifth smallest time.
double median_seconds(int rounds, const std::function<void()> & work)
{
    std::vector<double> times;
    for(int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Asks for a save of all tools, or just of the last in the list, whose next is null. The rest get
// their flags cleared, which undoes an earlier pass that marked them all. The values follow the
// round, so consecutive writes differ: round 17 sets use to 1 and the value to choice-1, round 18
// sets 0 and choice-2.
void mark(lb_demo_config * config, bool every_tool, int round)
{
    for(lb_demo_bench_info * bench = config->bench_list; bench != nullptr; bench = bench->next) {
        const bool marked = every_tool || bench->next == nullptr;
        bench->save_requested = marked ? 1 : 0;
        for(lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
            option->modified = marked ? (LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE) : 0;
            option->use = static_cast<uint8_t>(round & 1);
            std::snprintf(option->current_value, sizeof option->current_value, "choice-%d", round % 16);
        }
    }
}

} // namespace

int main(int argc, char ** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string dir = (std::filesystem::temp_directory_path() / "fileio_bench_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and dir
    // holds the real name afterwards.
    if(mkdtemp(dir.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = dir + "/config.toml";
    const std::string text = catalogue_text();
    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is read.
    std::ofstream(path, std::ios::binary) << text;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    const double plain = median_seconds(rounds, [&] {
        // The spare byte makes fread ask for more than the file should hold, so a count equal to
        // text.size() shows that the whole file, and no more, was read.
        std::vector<char> bytes(text.size() + 1);
        FILE * in = std::fopen(path.c_str(), "rb");
        if(in == nullptr || std::fread(bytes.data(), 1, bytes.size(), in) != text.size()) {
            std::abort();
        }
        std::fclose(in);
    });

    lb_demo_config config{};
    config.cfgfile_path = path.c_str();
    const double read = median_seconds(rounds, [&] {
        // Frees the previous round's catalogue. The first round passes the zeroed config, and the
        // last round's catalogue stays loaded for the writes below.
        lb_demo_fileio_free_cfgfile(&config);
        if(lb_demo_fileio_read_cfgfile(&config) != 0) {
            std::abort();
        }
    });

    // Shared by both write measurements, so the second goes on where the first stopped: with 9
    // rounds, 1 to 9 and then 10 to 18.
    int round = 0;
    const double write_all = median_seconds(rounds, [&] {
        mark(&config, true, ++round);
        lb_demo_fileio_write_cfgfile(&config);
    });
    const double write_last = median_seconds(rounds, [&] {
        mark(&config, false, ++round);
        lb_demo_fileio_write_cfgfile(&config);
    });
    // The last mark set the final tool's request; clearing it leaves the next measurement with
    // nothing to save.
    for(lb_demo_bench_info * bench = config.bench_list; bench != nullptr; bench = bench->next) {
        bench->save_requested = 0;
    }
    const double write_none = median_seconds(rounds, [&] { lb_demo_fileio_write_cfgfile(&config); });

    lb_demo_fileio_free_cfgfile(&config);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);

    std::printf("catalogue: 256 tools x 16 options x 16 values, %zu bytes, median of %d rounds\n", text.size(), rounds);
    std::printf("plain read of the bytes:               %10.6f s  (1.00)\n", plain);
    std::printf("read into the catalogue:               %10.6f s  (%.2f)\n", read, read / plain);
    std::printf("rewrite, every option of every tool:   %10.6f s  (%.2f)\n", write_all, write_all / plain);
    std::printf("rewrite, every option of the last tool:%10.6f s  (%.2f)\n", write_last, write_last / plain);
    std::printf("write with nothing marked:             %10.6f s  (%.2f)\n", write_none, write_none / plain);
    return 0;
}
