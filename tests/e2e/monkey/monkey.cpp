#include "monkey.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace monkey {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/* The heap probe's last figure, in KiB; -1 without one. */
long heap_kib(const std::string & path)
{
    std::ifstream file(path);
    long long bytes = -1;
    return file >> bytes ? static_cast<long>(bytes / 1024) : -1;
}

long resident_kib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while(std::getline(status, line)) {
        if(line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

/* The screen answers when the pointer, moved well away, shows up somewhere else on it. */
bool answers(e2e::Program & program, std::mt19937 & rng, const Settings & s, int & px, int & py)
{
    const e2e::Frame before = program.frame();
    std::uniform_int_distribution<int> x(0, s.width - 1), y(0, s.height - 1);
    int nx, ny;
    do {
        nx = x(rng);
        ny = y(rng);
    } while(std::abs(nx - px) + std::abs(ny - py) < s.width / 4);
    px = nx;
    py = ny;
    program.move(px, py);
    /* A program that ends meanwhile (a launched demo) is no hang; the caller restarts it. */
    return program.wait_for_frame([&](const e2e::Frame & f) { return f.bgra() != before.bgra() || !program.running(); },
                                  30s);
}

} // namespace

std::string Figures::summary() const
{
    std::ostringstream out;
    out << events() << " events (" << taps << " taps, " << drags << " drags, " << long_presses << " long presses) in "
        << minutes << " min, " << restarts << " restarts";
    if(!rss_kib.empty()) {
        out << ", RSS KiB every sample period:";
        for(const long kib : rss_kib) out << " " << kib;
    }
    if(!heap_kib.empty()) {
        out << ", heap KiB:";
        for(const long kib : heap_kib) out << " " << kib;
    }
    return out.str();
}

Starter starter_for(e2e::LaunchOptions options, const Settings & settings)
{
    options.width = static_cast<uint32_t>(settings.width);
    options.height = static_cast<uint32_t>(settings.height);
    options.env.emplace_back("ASAN_OPTIONS", sanitizer_options());
    if(!settings.heap_file.empty()) {
        options.env.emplace_back("LD_PRELOAD", ORVANE_MONKEY_HEAP_PROBE);
        options.env.emplace_back("ORVANE_HEAP_FILE", settings.heap_file);
    }
    return [options](std::string & why) {
        auto program = std::make_unique<e2e::Program>(options);
        if(!program->start()) {
            why = program->start_error();
            return std::unique_ptr<e2e::Program>();
        }
        return program;
    };
}

std::string sanitizer_report(const std::string & text)
{
    for(const char * mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        const size_t at = text.find(mark);
        if(at != std::string::npos) return text.substr(at > 200 ? at - 200 : 0, 3000);
    }
    return {};
}

bool grows_after_settling(const std::vector<long> & kib, const Settings & s, double slack, long floor_kib)
{
    /* One step up (a page's pictures decoded once, a longer output shown) is no growth; a figure
     * that keeps climbing is. So the settled samples are cut in thirds, and each third must
     * stand above the one before it for the figure to count as growing. */
    const size_t settled = static_cast<size_t>(s.settle / s.sample_period);
    if(kib.size() < settled + 6) return false;
    const size_t third = (kib.size() - settled) / 3;
    const auto at = [&](size_t i) { return kib.begin() + static_cast<long>(settled + i * third); };
    const auto above = [&](size_t before, size_t after) {
        const long earlier = *std::max_element(at(before), at(before + 1));
        const long later = *std::min_element(at(after), after == 2 ? kib.end() : at(after + 1));
        return later > earlier + std::max(floor_kib, static_cast<long>(static_cast<double>(earlier) * slack));
    };
    return above(0, 1) && above(1, 2);
}

std::string sanitizer_options()
{
    const char * given = std::getenv("ASAN_OPTIONS");
    std::string options = given != nullptr ? given : "";
    /* The heap probe is preloaded ahead of the sanitizer's own runtime. */
    return options + (options.empty() ? "" : ":") + "quarantine_size_mb=8:verify_asan_link_order=0";
}

Settings from_environment(Settings s, const std::string & folder)
{
    /* The probe lives in the sanitizer's runtime: only the sanitized build's own programs take it. */
    if(std::string(ORVANE_MONKEY_HEAP_PROBE).size() > 0 && std::getenv("ORVANE_MONKEY_BUILD") == nullptr) {
        s.heap_file = folder + "/heap";
    }
    if(const char * seconds = std::getenv("ORVANE_MONKEY_SECONDS"))
        s.duration = std::chrono::seconds(std::atol(seconds));
    if(const char * seed = std::getenv("ORVANE_MONKEY_SEED")) s.seed = static_cast<uint32_t>(std::atol(seed));
    return s;
}

::testing::AssertionResult run(const Starter & start, const Settings & s, Figures & figures)
{
    std::mt19937 rng(s.seed);
    std::uniform_int_distribution<int> x(0, s.width - 1), y(0, s.height - 1), kind(0, 99), pause(10, 60);
    std::string why;
    std::unique_ptr<e2e::Program> program = start(why);
    if(program == nullptr) return ::testing::AssertionFailure() << "not started: " << why;

    const auto began = clock::now();
    /* The first sample once the program has come up, not while it is still being loaded. */
    auto next_sample = began + 2s, next_check = began + 3s;
    std::vector<long> samples, heap_samples;
    int px = 0, py = 0;
    const auto fault = [&](const std::string & what) {
        figures.minutes = std::chrono::duration<double>(clock::now() - began).count() / 60;
        return ::testing::AssertionFailure()
               << what << " after " << figures.summary() << " (seed " << s.seed << ")\nstdout:\n"
               << program->stdout_text().substr(0, 2000) << "\nstderr:\n"
               << program->stderr_text().substr(0, 6000);
    };
    while(clock::now() - began < s.duration) {
        const std::string report = sanitizer_report(program->stderr_text());
        if(!report.empty()) return fault("sanitizer report:\n" + report);
        if(!program->running()) {
            if(!program->exited() || program->exit_code() != 0) {
                return fault("the program ended with status " + std::to_string(program->exit_code()) + ", signal " +
                             std::to_string(program->term_signal()));
            }
            if(samples.size() > figures.rss_kib.size()) {
                figures.rss_kib = samples;
                figures.heap_kib = heap_samples;
            }
            samples.clear();
            heap_samples.clear();
            program = start(why);
            if(program == nullptr) return fault("not started again: " + why);
            ++figures.restarts;
            next_sample = clock::now() + 2s;
            continue;
        }
        const auto now = clock::now();
        if(now >= next_sample) {
            samples.push_back(resident_kib(program->pid()));
            if(!s.heap_file.empty()) heap_samples.push_back(heap_kib(s.heap_file));
            next_sample += s.sample_period;
            /* Under the sanitizers the resident size climbs with their own bookkeeping (an
             * optimised build of the same run stays flat), so there the program's heap is judged,
             * elsewhere its resident size. */
            const bool heap_judged = !s.heap_file.empty();
            if(heap_judged ? grows_after_settling(heap_samples, s, 0.05, 512)
                           : grows_after_settling(samples, s, 0.1, 2048)) {
                figures.rss_kib = samples;
                figures.heap_kib = heap_samples;
                return fault(heap_judged ? "the heap keeps growing" : "resident size keeps growing");
            }
        }
        if(now >= next_check) {
            if(!answers(*program, rng, s, px, py) && program->running()) return fault("the screen stopped answering");
            next_check = clock::now() + 5s;
        }
        const int k = kind(rng);
        px = x(rng);
        py = y(rng);
        if(k < 75) {
            program->tap(px, py);
            ++figures.taps;
        }
        else if(k < 95) {
            const int tx = x(rng), ty = y(rng);
            program->drag(px, py, tx, ty, 4 + k % 8, std::chrono::milliseconds(10 + k % 20));
            px = tx;
            py = ty;
            ++figures.drags;
        }
        else {
            program->press(px, py);
            /* Held long enough for the library's long press and its repeats. */
            std::this_thread::sleep_for(std::chrono::milliseconds(450 + 50 * (k % 5)));
            program->release();
            ++figures.long_presses;
        }
        /* The monkey's own pace between gestures. */
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
    }
    if(samples.size() > figures.rss_kib.size()) {
        figures.rss_kib = samples;
        figures.heap_kib = heap_samples;
    }
    figures.minutes = std::chrono::duration<double>(clock::now() - began).count() / 60;
    /* With ORVANE_MONKEY_SHOTS=FILE.png the last screen is kept, to see where the monkey got to. */
    if(const char * shot = std::getenv("ORVANE_MONKEY_SHOTS")) program->screenshot(shot);
    const std::string report = sanitizer_report(program->stderr_text());
    if(!report.empty()) return fault("sanitizer report:\n" + report);
    return ::testing::AssertionSuccess();
}

} // namespace monkey
