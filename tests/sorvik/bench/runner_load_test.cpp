/* The runner against tools that misbehave, and many runs in a row: nothing of the front end
 * leaks into a tool, and nothing of a tool (descriptors, memory, children) stays behind. */
#include "sorvik/bench/lb_demo_bench.h"

#include "test_bench.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using test_support::read_file;
using test_support::TempDir;
using test_support::test_bench;
using test_support::wait_for;
using test_support::write_script;

namespace {

using argv_slots = std::array<char *, LB_DEMO_BENCH_ARGV_SLOTS>;

bool start(test_bench & bench, argv_slots & argv)
{
    lb_demo_bench_make_argv(&bench.info, argv.data());
    return lb_demo_bench_run(&bench.info, argv.data()) == 0;
}

bool reaped_soon()
{
    return wait_for([] { return lb_demo_bench_reap() == 1; });
}

/* The same with a tight poll, for thousands of runs in a row. */
bool reaped_quickly()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while(lb_demo_bench_reap() != 1) {
        if(std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        usleep(100);
    }
    return true;
}

int open_descriptors()
{
    int count = 0;
    DIR * dir = opendir("/proc/self/fd");
    while(dir != nullptr && readdir(dir) != nullptr) {
        ++count;
    }
    if(dir != nullptr) {
        closedir(dir);
    }
    return count;
}

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

/* Bytes the program holds on the heap now (under AddressSanitizer its own count: freed memory
 * waits in its quarantine, so the resident size says nothing there). */
size_t heap_in_use()
{
    if(__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    return mallinfo2().uordblks;
}

#if defined(__SANITIZE_ADDRESS__)
/* A fork copies the sanitizer's shadow mappings, which makes each run about ten times dearer;
 * the optimised build's suite runs the full count. */
constexpr int soak_cycles = 1000;
#else
constexpr int soak_cycles = 5000;
#endif

/* True when a child of this process is left unreaped (a zombie or still running). */
bool any_child_left()
{
    int status = 0;
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    return !(pid < 0 && errno == ECHILD);
}

} // namespace

TEST(BenchMisbehavingTool, ExitingBeforeItsChildrenEndsTheRunAndTheirOutputStillArrives)
{
    TempDir dir;
    const std::string gate = dir / "gate";
    write_script(dir / "tool",
                 "echo early\n( while [ ! -e '" + gate + "' ]; do sleep 0.05; done; echo late ) &\nexit 0\n");
    test_bench bench(dir / "tool");
    argv_slots argv;
    ASSERT_TRUE(start(bench, argv));
    /* The run ends with the tool itself, while its child still waits. */
    ASSERT_TRUE(reaped_soon());
    EXPECT_EQ(read_file(bench.info.result_path), "early\n");
    test_support::write_file(gate, "");
    EXPECT_TRUE(wait_for([&] { return read_file(bench.info.result_path) == "early\nlate\n"; }));
}

TEST(BenchMisbehavingTool, ClosingItsOutputOrWritingAGigabyteStillEndsCleanly)
{
    TempDir dir;
    write_script(dir / "closer", "exec >&- 2>&-\nexit 3\n");
    write_script(dir / "writer", "head -c 1073741824 /dev/zero\n");
    test_bench closer(dir / "closer");
    argv_slots argv;
    ASSERT_TRUE(start(closer, argv));
    ASSERT_TRUE(reaped_soon());
    EXPECT_EQ(read_file(closer.info.result_path), "");

    test_bench writer(dir / "writer");
    ASSERT_TRUE(start(writer, argv));
    ASSERT_TRUE(wait_for([] { return lb_demo_bench_reap() == 1; }, std::chrono::minutes(3)));
    struct stat result {};
    ASSERT_EQ(stat(writer.info.result_path, &result), 0);
    EXPECT_EQ(result.st_size, 1073741824);
    EXPECT_EQ(lb_demo_bench_discard_result(&writer.info), 0);
}

TEST(BenchMisbehavingTool, NoDescriptorOfTheFrontEndReachesTheTool)
{
    /* A descriptor some library opened without close-on-exec, as a display or input driver might. */
    int leaky[2];
    ASSERT_EQ(pipe(leaky), 0);
    TempDir dir;
    write_script(dir / "tool", "for fd in \"$@\"; do [ -e /proc/$$/fd/$fd ] && echo \"open $fd\"; done\necho done\n");
    test_bench bench(dir / "tool", {{std::to_string(leaky[0]), ""}, {std::to_string(leaky[1]), ""}});
    argv_slots argv;
    ASSERT_TRUE(start(bench, argv));
    ASSERT_TRUE(reaped_soon());
    EXPECT_EQ(read_file(bench.info.result_path), "done\n");
    close(leaky[0]);
    close(leaky[1]);
}

TEST(BenchSoak, ThousandsOfRunsLeaveNoDescriptorMemoryOrChildBehind)
{
    TempDir dir;
    write_script(dir / "waiter", "exec sleep 60\n");
    test_bench finisher("/bin/true");
    test_bench waiter(dir / "waiter");
    argv_slots argv;
    /* The first runs settle what is allocated once (the result buffers, stdio, the loader). */
    for(int i = 0; i < 20; ++i) {
        ASSERT_TRUE(start(finisher, argv));
        ASSERT_TRUE(reaped_soon());
    }
    const int descriptors_before = open_descriptors();
    const size_t memory_before = heap_in_use();
    for(int cycle = 0; cycle < soak_cycles; ++cycle) {
        ASSERT_TRUE(start(finisher, argv)) << cycle;
        ASSERT_TRUE(reaped_quickly()) << cycle;
        char * text = nullptr;
        lb_demo_bench_load_result(nullptr, &finisher.info.result_path, &text);
        std::free(text);

        ASSERT_TRUE(start(waiter, argv)) << cycle;
        ASSERT_EQ(lb_demo_bench_kill(), 0) << cycle;
        ASSERT_TRUE(reaped_quickly()) << cycle;
    }
    EXPECT_EQ(open_descriptors(), descriptors_before);
    EXPECT_FALSE(any_child_left());
    /* The heap may move by a few allocations of stdio or the loader, never by run. */
    const size_t memory_after = heap_in_use();
    EXPECT_LT(memory_after, memory_before + 16384) << memory_before << " bytes before, " << memory_after << " after";
    std::printf("soak: %d runs (half finished, half cancelled), %d descriptors before and after, heap %zu bytes "
                "before and %zu after\n",
                2 * soak_cycles, descriptors_before, memory_before, memory_after);
}
