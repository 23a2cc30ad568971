/*
 * Checks how a tool's result file is loaded for display, raw or through a shell filter, and how it
 * is saved as a log. The load tests pass the result path to load() and compare the outcome, the
 * text and the captured stderr. The save tests share a fixture that owns the log folder and works
 * out the expected log name from the clock. Injected faults are in force only around the call
 * under test, so that the set-up before it and the checks after it run with working calls.
 */
#include "sorvik/bench/lb_demo_bench.h"

#include "fault_injection.h"
#include "test_bench.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using test_support::file_exists;
using test_support::read_file;
using test_support::stderr_capture;
using test_support::TempDir;
using test_support::test_bench;
using test_support::wait_for;
using test_support::write_file;

/* Huge allocations must come back as NULL for the code under test to report, not abort the test. */
extern "C" const char * __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

// An owned copy of what one load gave back. The text is empty for a null pointer as well as for an
// empty result, so only the outcome tells the two apart.
struct loaded {
    lb_demo_bench_result_outcome outcome;
    std::string text;
};

// The path goes in by address because the loader may clear it, as it does for a file that has
// vanished.
loaded load(const char * filter, char ** result_path)
{
    char * text = nullptr;
    const lb_demo_bench_result_outcome outcome = lb_demo_bench_load_result(filter, result_path, &text);
    loaded result{outcome, text != nullptr ? text : ""};
    // Text comes only with the TEXT outcome; with the others the pointer must still be the null
    // set above, so a caller has nothing to free.
    if(outcome != LB_DEMO_BENCH_RESULT_TEXT) {
        EXPECT_EQ(text, nullptr);
    }
    // The buffer belongs to the caller. It was copied into result above, and free() accepts null
    // for the outcomes without text.
    std::free(text);
    return result;
}

/* A tool entry whose last run left `content` in a fresh result file. */
struct bench_with_result {
    // Nothing is executed: the path only fills the entry, and the content is written straight into
    // the file that a run would have filled.
    explicit bench_with_result(const std::string & content) : bench("/opt/tool")
    {
        EXPECT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
        write_file(bench.info.result_path, content);
    }
    test_bench bench;
};

/* A Unix socket exists for stat() but cannot be opened as a file, even by root. */
void make_socket(const std::string & path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // bind() is what creates the name in the file system, and closing the descriptor does not
    // remove it, so the path is still there after this function returns.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(fd);
}

// The name has minute precision in local time, in the form dir/tool_DD-MM-YYYY_HH-MM.log, so two
// saves of one tool within the same minute share a name.
std::string log_name_at(const std::string & dir, const std::string & tool, std::time_t when)
{
    char suffix[64];
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(suffix, sizeof suffix, "_%d-%m-%Y_%H-%M.log", &local);
    return dir + "/" + tool + suffix;
}

// The paths start with dir as given and so compare equal to those of log_name_at(). Directory
// order is unspecified, which does not matter here because the callers expect one file or none.
std::vector<std::string> files_in(const std::string & dir)
{
    std::vector<std::string> names;
    for(const auto & entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().string());
    }
    return names;
}

} // namespace

TEST(BenchLoadResult, WithoutResultFileThereIsNothingToShow)
{
    char * no_path = nullptr;
    // The missing path decides the outcome, even though a filter is given.
    EXPECT_EQ(load("cat tolv_bench_XXXXXX", &no_path).outcome, LB_DEMO_BENCH_RESULT_NONE);
}

TEST(BenchLoadResult, VanishedResultFileIsReportedAndForgotten)
{
    bench_with_result run("output\n");
    // Only the file goes; the recorded path stays set, so the loader has to find out about the
    // loss itself.
    std::remove(run.bench.info.result_path);
    stderr_capture err;
    EXPECT_EQ(load(nullptr, &run.bench.info.result_path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
    EXPECT_EQ(err.text(), "ERROR!! benchmark result file is not found.\n");
    // The path must be cleared too: a run first removes the recorded file and is refused when that
    // fails, so a stale path would block later runs.
    EXPECT_EQ(run.bench.info.result_path, nullptr);
}

TEST(BenchLoadResult, RawFileIsShownWholeWithoutFilter)
{
    std::string big;
    for(int i = 0; i < 20000; ++i) {
        big += "line " + std::to_string(i) + " score=" + std::to_string(i * 7) + "\n";
    }
    // The edges of the raw path: an empty file still counts as TEXT, a missing final newline is
    // not added, and a large file arrives whole.
    for(const std::string & content : {std::string(), std::string("one line without end"), big}) {
        bench_with_result run(content);
        const loaded shown = load(nullptr, &run.bench.info.result_path);
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
        EXPECT_EQ(shown.text, content);
    }
}

TEST(BenchLoadResult, FilterRunsOnTheResultFile)
{
    const std::string content = "warm-up\nScore: 10\nnoise\nscore: 12\n";
    struct filter_case {
        const char * what;
        const char * filter;
        std::string shown; /* "@" stands for the result file's path */
    };
    const std::string many(100000, 'y');
    // The filter is a shell command in which the first placeholder becomes the file's path. In the
    // large case printf pads an empty string to 100000 blanks and tr turns them into y, so a
    // 34-byte file yields 100034 bytes and the buffer has to grow.
    const std::vector<filter_case> cases = {
        {"placeholder replaced", "grep -i score tolv_bench_XXXXXX", "Score: 10\nscore: 12\n"},
        {"no placeholder: raw file", "grep -i score", content},
        {"only the first placeholder is replaced", "echo tolv_bench_XXXXXX tolv_bench_XXXXXX", "@ tolv_bench_XXXXXX\n"},
        {"no output", "grep nothing-matches tolv_bench_XXXXXX", ""},
        {"output larger than the file", "cat tolv_bench_XXXXXX; printf '%100000s' '' | tr ' ' y", content + many},
        {"only standard output is shown", "echo filtered-err >&2; tail -n 1 tolv_bench_XXXXXX", "score: 12\n"},
        {"status is not looked at", "head -n 1 tolv_bench_XXXXXX; exit 3", "warm-up\n"},
    };
    for(const filter_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run(content);
        stderr_capture err;
        const loaded shown = load(c.filter, &run.bench.info.result_path);
        std::string expected = c.shown;
        // The path differs on each run, so the table marks it with "@". For example "@
        // tolv_bench_XXXXXX" becomes the real path followed by the second placeholder, which stays
        // as written. This relies on the load leaving result_path set.
        if(const size_t at = expected.find('@'); at != std::string::npos) {
            expected.replace(at, 1, run.bench.info.result_path);
        }
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
        EXPECT_EQ(shown.text, expected);
        // What a filter writes to stderr passes through to the program's own stderr instead of the
        // shown text. The one case that does so is recognised by the redirection in its command.
        EXPECT_EQ(err.text(), std::string(c.filter).find(">&2") != std::string::npos ? "filtered-err\n" : "");
    }
}

TEST(BenchLoadResult, ChildEndsDuringTheReadLoseNoOutput)
{
    /* Install the runner's SIGCHLD handler, which interrupts reads, as a first run does. */
    test_bench first("/bin/true");
    std::array<char *, LB_DEMO_BENCH_ARGV_SLOTS> argv{};
    lb_demo_bench_make_argv(&first.info, argv.data());
    ASSERT_EQ(lb_demo_bench_run(&first.info, argv.data()), 0);
    // With this child reaped, the SIGCHLD that arrives during the load comes from the filter's
    // shell.
    ASSERT_TRUE(wait_for([] { return lb_demo_bench_reap() == 1; }));

    /* The shell behind the filter ends while its background job still holds the pipe, so its
     * SIGCHLD arrives while the output is being read. The job writes only once the shell has gone:
     * it waits for the end of a FIFO that the shell holds open until it exits. */
    TempDir dir;
    const std::string gate = dir / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    // The job is forked before exec opens descriptor 3, so it does not inherit the writing end and
    // cannot keep its own FIFO open. Its read blocks until the shell exits and closes that end,
    // then sees end of file, and only then does echo run.
    const std::string filter = "cat tolv_bench_XXXXXX; (read x < '" + gate + "'; echo late) & exec 3> '" + gate + "'";
    bench_with_result run("early\n");
    const loaded shown = load(filter.c_str(), &run.bench.info.result_path);
    EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
    // A reader that took the interrupted read for the end of the output would return only "early".
    EXPECT_EQ(shown.text, "early\nlate\n");
}

TEST(BenchLoadResult, FailuresKeepWhatIsShown)
{
    struct failure_case {
        const char * what;
        const char * filter;
        fault::call call;
        // Counted from 1 among the calls made while the fault is in force.
        int nth;
        const char * message;
    };
    /* Filtered output starts with the file's size and doubles; 300 bytes of output from a 4-byte file
     * need several reallocations, the second of which fails. */
    const char * growing = "cat tolv_bench_XXXXXX; printf '%300s' ''";
    // With a filter the first malloc() is for the command and the second for the output; without
    // one the first is for the file's content. The messages are compared to the letter, so a
    // change of wording in the loader must be made here too.
    const std::vector<failure_case> cases = {
        {"command buffer", growing, fault::call::malloc, 1, "ERROR!! malloc() for benchmark result filefailed.\n"},
        {"output buffer", growing, fault::call::malloc, 2, "ERROR!! malloc() for benchmark result filefailed.\n"},
        {"filter cannot start", growing, fault::call::popen, 1, "ERROR!! popen() for filtering failed.\n"},
        {"output cannot grow", growing, fault::call::realloc, 2,
         "ERROR!! realloc() forbenchmark result file failed.\n"},
        {"raw file buffer", nullptr, fault::call::malloc, 1, "ERROR!! malloc() for benchmark result file failed.\n"},
    };
    for(const failure_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run("data");
        stderr_capture err;
        loaded shown{};
        {
            // The fault ends with this block, which is why shown is declared outside it.
            fault::scoped failing(c.call, c.nth);
            shown = load(c.filter, &run.bench.info.result_path);
        }
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_KEEP);
        EXPECT_EQ(err.text(), c.message);
        EXPECT_NE(run.bench.info.result_path, nullptr); /* the file is still there to save */
    }
}

TEST(BenchLoadResult, ResultTooLargeForMemoryIsReported)
{
    /* A sparse file far larger than any memory: the buffer sized from it cannot be had. */
    for(const char * filter : {static_cast<const char *>(nullptr), "cat tolv_bench_XXXXXX"}) {
        bench_with_result run("");
        // This is 8 TiB. truncate() only sets the length and writes no data, and off_t{1} makes
        // the shift happen in a type wide enough for 43 bits.
        ASSERT_EQ(truncate(run.bench.info.result_path, off_t{1} << 43), 0);
        stderr_capture err;
        EXPECT_EQ(load(filter, &run.bench.info.result_path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
        /* The sanitizer, when present, adds a warning line of its own first. */
        EXPECT_THAT(err.text(),
                    ::testing::EndsWith(filter == nullptr ? "ERROR!! malloc() for benchmark result file failed.\n"
                                                          : "ERROR!! malloc() for benchmark result filefailed.\n"));
    }
}

TEST(BenchLoadResult, ResultFileThatCannotBeOpenedIsReported)
{
    TempDir dir;
    make_socket(dir / "result.sock");
    char * path = strdup((dir / "result.sock").c_str());
    stderr_capture err;
    EXPECT_EQ(load(nullptr, &path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
    EXPECT_EQ(err.text(), "ERROR!! fopen() for benchmark result file failed.\n");
    // Unlike a vanished file, one that exists but cannot be opened keeps its path, so the test
    // still has to free it.
    EXPECT_NE(path, nullptr);
    std::free(path);
}

// TearDown() frees log_path, so a test that points it elsewhere must leave a heap string or null
// behind.
class BenchSaveResult : public ::testing::Test {
protected:
    void SetUp() override { config.log_path = strdup(logs.path().c_str()); }
    void TearDown() override { std::free(config.log_path); }

    /* Saves and returns the log's path; repeats when the minute turned during the save. */
    std::string save(const lb_demo_bench_info & bench, const char * header)
    {
        for(;;) {
            const std::time_t before = std::time(nullptr);
            lb_demo_bench_save_result(&config, &bench, header);
            const std::string name = log_name_at(logs.path(), bench.name, before);
            // Equal names before and after the save mean that the minute did not turn, so the log
            // can have no other name. A save begun at 10:59 and finished at 11:00 could carry
            // either one and is repeated.
            if(name == log_name_at(logs.path(), bench.name, std::time(nullptr))) {
                return name;
            }
            // Clears a log left under the other minute's name, which would upset the tests that
            // list the folder. Logs of earlier saves go with it.
            std::filesystem::remove_all(logs.path());
            std::filesystem::create_directory(logs.path());
        }
    }

    TempDir logs;
    lb_demo_config config{};
};

TEST_F(BenchSaveResult, LogHoldsHeaderBlankLinesAndTheRawOutput)
{
    bench_with_result run("raw line 1\nScore: 10\n");
    // A filter applies to the view only; the log below must still hold the line that does not
    // match.
    run.bench.info.filter = strdup("grep Score tolv_bench_XXXXXX");
    const std::string log = save(run.bench.info, "/opt/tool -t 4 ");
    EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
    // The header keeps its trailing blank. The first newline ends its line and the next two make
    // the blank lines.
    EXPECT_EQ(read_file(log), "/opt/tool -t 4 \n\n\nraw line 1\nScore: 10\n");
    EXPECT_TRUE(file_exists(run.bench.info.result_path)); /* the result stays for the view */
}

TEST_F(BenchSaveResult, EmptyResultGivesAnEmptyLog)
{
    bench_with_result run("");
    const std::string log = save(run.bench.info, "/opt/tool ");
    ASSERT_TRUE(file_exists(log));
    // The header is left out as well when there is no output to save.
    EXPECT_EQ(read_file(log), "");
}

TEST_F(BenchSaveResult, SavingAgainWithinTheMinuteReplacesTheLog)
{
    for(;;) {
        const std::time_t start = std::time(nullptr);
        bench_with_result first("first run, a longer output\n");
        const std::string log = save(first.bench.info, "/opt/tool ");
        bench_with_result second("second\n");
        EXPECT_EQ(save(second.bench.info, "/opt/tool -x "), log);
        if(log_name_at(logs.path(), "cpu-bench", start) != log) {
            continue; /* the minute turned between the two saves */
        }
        EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
        // The first output was longer than the second, so any remainder of the old log would show
        // here.
        EXPECT_EQ(read_file(log), "/opt/tool -x \n\n\nsecond\n");
        break;
    }
}

TEST_F(BenchSaveResult, NameIsUsedAsAFileNameNeverAsShellText)
{
    // In a shell command this name would run touch and end the command at the semicolon; it must
    // end up as plain characters of the file name.
    test_bench bench("/opt/tool", {}, "odd $(touch pwned) name;");
    ASSERT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
    write_file(bench.info.result_path, "out\n");
    const std::string log = save(bench.info, "h");
    EXPECT_EQ(read_file(log), "h\n\n\nout\n");
    EXPECT_EQ(files_in(logs.path()).size(), 1u);
    // A relative path, because touch would have created the file in the test's working directory.
    EXPECT_FALSE(file_exists("pwned"));
}

TEST_F(BenchSaveResult, FailuresWriteNoLog)
{
    bench_with_result run("out\n");
    {
        SCOPED_TRACE("log folder missing");
        std::free(config.log_path);
        config.log_path = strdup((logs / "missing").c_str());
        stderr_capture err;
        lb_demo_bench_save_result(&config, &run.bench.info, "h");
        EXPECT_EQ(err.text(), "ERROR!! system() for copying benchmark result failed.\n");
        EXPECT_FALSE(file_exists(logs / "missing"));
        // Puts the real folder back for the cases below and for TearDown().
        std::free(config.log_path);
        config.log_path = strdup(logs.path().c_str());
    }
    {
        SCOPED_TRACE("result file gone");
        test_bench gone("/opt/tool");
        gone.info.result_path = strdup((logs / "no-such-result").c_str());
        stderr_capture err;
        lb_demo_bench_save_result(&config, &gone.info, "h");
        // A missing source gives the same message as a missing folder, and must not leave a log
        // with only a header in it.
        EXPECT_EQ(err.text(), "ERROR!! system() for copying benchmark result failed.\n");
    }
    // Saving allocates two buffers, and the failure of either one is reported with the same text.
    for(int nth : {1, 2}) {
        SCOPED_TRACE("working buffer " + std::to_string(nth));
        stderr_capture err;
        {
            fault::scoped failing(fault::call::malloc, nth);
            lb_demo_bench_save_result(&config, &run.bench.info, "h");
        }
        EXPECT_EQ(err.text(), "ERROR!! malloc() failed.\n");
    }
    // One check covers the cases above: neither a partial nor an empty log may remain in the
    // folder.
    EXPECT_TRUE(files_in(logs.path()).empty());
}
