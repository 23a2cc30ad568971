/*
 * Checks how a benchmark's result file is loaded for viewing, passed through a shell filter, read
 * from its end and saved as a log. Tests put known content into a fresh result file, call the
 * library, and compare the outcome, the text, what reached standard error and which files are
 * left. Failures are produced with real obstacles, such as a missing folder or a socket in place
 * of a file, and with injected faults in malloc, realloc and fork. Log names carry the local time
 * to the minute, so the tests that compare them check that the clock did not turn meanwhile and
 * otherwise start again.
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
    // AddressSanitizer looks this function up by its exact name at start-up, hence the C linkage;
    // in a build without the sanitizer nothing calls it.
    return "allocator_may_return_null=1";
}

namespace {

// Holds the text as a string so that the tests have nothing to free. A null text becomes an empty
// one; load() checks the difference where it matters.
struct loaded {
    lb_demo_bench_result_outcome outcome;
    std::string text;
};

// The path is passed by address because loading may clear it, as it does when the file has
// vanished. Outcomes that carry no text must leave the pointer null, and that is checked here for
// every caller.
loaded load(const char * filter, char ** result_path)
{
    char * text = nullptr;
    const lb_demo_bench_result_outcome outcome = lb_demo_bench_load_result(filter, result_path, &text);
    loaded result{outcome, text != nullptr ? text : ""};
    if(outcome != LB_DEMO_BENCH_RESULT_TEXT && outcome != LB_DEMO_BENCH_RESULT_FILTER_FAILED) {
        EXPECT_EQ(text, nullptr);
    }
    // The text was handed over by the library and has been copied above; free() accepts the null
    // of the other outcomes.
    std::free(text);
    return result;
}

/* A tool entry whose last run left `content` in a fresh result file. */
struct bench_with_result {
    // The path exists only after the library has created the result file, so the content is
    // written second. EXPECT is used because the ASSERT macros return from the function, which a
    // constructor does not allow.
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
    // sun_path is a small fixed array; snprintf keeps the copy inside it and terminated.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Closing the descriptor does not remove the name that bind() made, so the socket file stays
    // for the test.
    close(fd);
}

// Rebuilds the name a save is expected to choose: tool name, day, month, year, hour and minute in
// local time. Two saves of one tool within a minute therefore share a name.
std::string log_name_at(const std::string & dir, const std::string & tool, std::time_t when)
{
    char suffix[64];
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(suffix, sizeof suffix, "_%d-%m-%Y_%H-%M.log", &local);
    return dir + "/" + tool + suffix;
}

// Entries come in no fixed order; the callers expect at most one file, so they can compare without
// sorting.
std::vector<std::string> files_in(const std::string & dir)
{
    std::vector<std::string> names;
    for(const auto & entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().string());
    }
    return names;
}

} // namespace

// The missing path decides the outcome even though a filter is given.
TEST(BenchLoadResult, WithoutResultFileThereIsNothingToShow)
{
    char * no_path = nullptr;
    EXPECT_EQ(load("cat tolv_bench_XXXXXX", &no_path).outcome, LB_DEMO_BENCH_RESULT_NONE);
}

TEST(BenchLoadResult, VanishedResultFileIsReportedAndForgotten)
{
    bench_with_result run("output\n");
    // Removed behind the library's back, while the entry still holds the path.
    std::remove(run.bench.info.result_path);
    stderr_capture err;
    EXPECT_EQ(load(nullptr, &run.bench.info.result_path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
    EXPECT_EQ(err.text(), "ERROR!! benchmark result file is not found.\n");
    // With the path cleared, the entry is back in the state of one that has no result.
    EXPECT_EQ(run.bench.info.result_path, nullptr);
}

TEST(BenchLoadResult, RawFileIsShownWholeWithoutFilter)
{
    // The sizes at the edges: nothing at all, a last line without its end, and about 450 kB, which
    // cannot come through correctly if only a first buffer full is read.
    std::string big;
    for(int i = 0; i < 20000; ++i) {
        big += "line " + std::to_string(i) + " score=" + std::to_string(i * 7) + "\n";
    }
    for(const std::string & content : {std::string(), std::string("one line without end"), big}) {
        bench_with_result run(content);
        const loaded shown = load(nullptr, &run.bench.info.result_path);
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
        EXPECT_EQ(shown.text, content);
    }
}

// Each case gets its own result file, and standard error is captured as well, because what a
// filter says there must pass through without mixing into the text shown.
TEST(BenchLoadResult, FilterRunsOnTheResultFile)
{
    const std::string content = "warm-up\nScore: 10\nnoise\nscore: 12\n";
    struct filter_case {
        const char * what;
        const char * filter;
        std::string shown; /* "@" stands for the result file's path */
    };
    // The filter makes the same text by padding an empty string to 100000 blanks and turning them
    // into y, so its output is far larger than the file it started from.
    const std::string many(100000, 'y');
    // A filter without the placeholder is not applied: "grep -i score" gives the whole content.
    // The placeholder is replaced once, so the second one in the echo is printed as written. An
    // empty output from a filter that ends with status 0 is still a text and not a failure.
    const std::vector<filter_case> cases = {
        {"placeholder replaced", "grep -i score tolv_bench_XXXXXX", "Score: 10\nscore: 12\n"},
        {"no placeholder: raw file", "grep -i score", content},
        {"only the first placeholder is replaced", "echo tolv_bench_XXXXXX tolv_bench_XXXXXX", "@ tolv_bench_XXXXXX\n"},
        {"no output", "sed -n /nothing-matches/p tolv_bench_XXXXXX", ""},
        {"output larger than the file", "cat tolv_bench_XXXXXX; printf '%100000s' '' | tr ' ' y", content + many},
        {"only standard output is shown", "echo filtered-err >&2; tail -n 1 tolv_bench_XXXXXX", "score: 12\n"},
    };
    for(const filter_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run(content);
        stderr_capture err;
        const loaded shown = load(c.filter, &run.bench.info.result_path);
        std::string expected = c.shown;
        // The path differs from run to run, so it can be filled in only here, after the result
        // file has been made.
        if(const size_t at = expected.find('@'); at != std::string::npos) {
            expected.replace(at, 1, run.bench.info.result_path);
        }
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
        EXPECT_EQ(shown.text, expected);
        // Only the case that redirects to standard error may leave anything there; for the others
        // the capture must be empty.
        EXPECT_EQ(err.text(), std::string(c.filter).find(">&2") != std::string::npos ? "filtered-err\n" : "");
    }
}

// The text of a failed filter has a fixed order: a line saying how it ended, then its standard
// error, then its standard output. In the first case "why" therefore stands before "warm-up",
// although head printed first.
TEST(BenchLoadResult, FailingFilterShowsHowItEndedWhatItSaidAndWhatItPrinted)
{
    struct failing_case {
        const char * what;
        const char * filter;
        std::string first_line;
        std::string rest; /* "" for none; "~" ends with what the shell says */
        std::string err;
    };
    // 127 is the shell's status for a command it cannot find, and grep ends with 1 when nothing
    // matches, so an empty match counts as a failure. In the signal case $$ is the shell itself,
    // which dies before cat can start and so leaves no output.
    const std::vector<failing_case> cases = {
        {"non-zero status", "head -n 1 tolv_bench_XXXXXX; echo why >&2; exit 3",
         "ERROR!! The filter exited with status 3.", "why\nwarm-up\n", "why\n"},
        {"command not found", "no_such_command_xyz tolv_bench_XXXXXX", "ERROR!! The filter exited with status 127.",
         "~", "~"},
        {"no match is a failure of grep", "grep nothing-matches tolv_bench_XXXXXX",
         "ERROR!! The filter exited with status 1.", "", ""},
        {"signal", "kill -9 $$; cat tolv_bench_XXXXXX", "ERROR!! The filter was ended by signal 9 (Killed).", "", ""},
    };
    for(const failing_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run("warm-up\nscore\n");
        stderr_capture err;
        const loaded shown = load(c.filter, &run.bench.info.result_path);
        EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_FILTER_FAILED);
        const size_t line_end = shown.text.find('\n');
        ASSERT_NE(line_end, std::string::npos) << shown.text;
        EXPECT_EQ(shown.text.substr(0, line_end), c.first_line);
        const std::string rest = shown.text.substr(line_end + 1);
        // Shells put different words in front of this message, so only the common part is looked
        // for.
        if(c.rest == "~") {
            EXPECT_THAT(rest, ::testing::HasSubstr("no_such_command_xyz: not found"));
            /* What the filter said still reaches our standard error too. */
            EXPECT_THAT(err.text(), ::testing::HasSubstr("no_such_command_xyz: not found"));
        }
        else {
            EXPECT_EQ(rest, c.rest);
            EXPECT_EQ(err.text(), c.err);
        }
        // The raw result stays available after a failed filter, so it can still be viewed or
        // saved.
        EXPECT_NE(run.bench.info.result_path, nullptr);
    }
}

TEST(BenchLoadResult, ChildEndsDuringTheReadLoseNoOutput)
{
    /* Install the runner's SIGCHLD handler, which interrupts reads, as a first run does. */
    test_bench first("/bin/true");
    std::array<char *, LB_DEMO_BENCH_ARGV_SLOTS> argv{};
    lb_demo_bench_make_argv(&first.info, argv.data());
    ASSERT_EQ(lb_demo_bench_run(&first.info, argv.data()), 0);
    // The first run has to be over and collected before the filter starts, so that the only child
    // ending during the read is the filter's own.
    ASSERT_TRUE(wait_for([] { return lb_demo_bench_reap() == 1; }));

    /* The shell behind the filter ends while its background job still holds the pipe, so its
     * SIGCHLD arrives while the output is being read. The job writes only once the shell has gone:
     * it waits for the end of a FIFO that the shell holds open until it exits. */
    TempDir dir;
    const std::string gate = dir / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    // The job starts before exec opens descriptor 3 and so has no copy of the writing end; with
    // one, its read would never see the end of the FIFO. Each side's open waits for the other, so
    // the shell cannot be gone before the job is reading. Once the shell exits, the read ends and
    // "late" is written.
    const std::string filter = "cat tolv_bench_XXXXXX; (read x < '" + gate + "'; echo late) & exec 3> '" + gate + "'";
    bench_with_result run("early\n");
    // Both lines arrive only if the load reads on to the end of the pipe, past the interruption
    // and past the exit of the shell.
    const loaded shown = load(filter.c_str(), &run.bench.info.result_path);
    EXPECT_EQ(shown.outcome, LB_DEMO_BENCH_RESULT_TEXT);
    EXPECT_EQ(shown.text, "early\nlate\n");
}

TEST(BenchLoadResult, FailuresKeepWhatIsShown)
{
    struct failure_case {
        const char * what;
        const char * filter;
        fault::call call;
        int nth;
        const char * message;
    };
    /* Filtered output starts with the file's size and doubles; 300 bytes of output from a 4-byte file
     * need several reallocations, the second of which fails. */
    const char * growing = "cat tolv_bench_XXXXXX; printf '%300s' ''";
    // The number says which call of that kind fails. With a filter the first malloc is for the
    // command and the second for the output; without one the first is for the file's content.
    // Doubling from the size of the 4-byte file takes more than two steps to hold 304 bytes, so
    // the second realloc is certain to be reached.
    const std::vector<failure_case> cases = {
        {"command buffer", growing, fault::call::malloc, 1, "ERROR!! malloc() for benchmark result filefailed.\n"},
        {"output buffer", growing, fault::call::malloc, 2, "ERROR!! malloc() for benchmark result filefailed.\n"},
        {"filter cannot start", growing, fault::call::fork, 1, "ERROR!! popen() for filtering failed.\n"},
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
            // The fault is confined to this block, so that the allocations made by the checks and
            // their messages do not meet it.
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
        // 1 << 43 bytes are 8 TiB. truncate() only sets the size and writes no data, so the file
        // takes almost no room on disk.
        ASSERT_EQ(truncate(run.bench.info.result_path, off_t{1} << 43), 0);
        stderr_capture err;
        EXPECT_EQ(load(filter, &run.bench.info.result_path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
        /* The sanitizer, when present, adds a warning line of its own first. */
        EXPECT_THAT(err.text(),
                    ::testing::EndsWith(filter == nullptr ? "ERROR!! malloc() for benchmark result file failed.\n"
                                                          : "ERROR!! malloc() for benchmark result filefailed.\n"));
    }
}

// The call answers 1 with a text when the size differs from the one passed in, 0 when it is the
// same, and -1 when the file cannot be read. The size is both input and output, so a caller polls
// by passing the same variable again.
TEST(BenchReadTail, GivesTheEndOfTheOutputFromALineStartOnlyWhenItGrew)
{
    struct tail_case {
        const char * what;
        std::string content;
        size_t max;
        std::string tail;
    };
    // In the second case the last 12 of 24 bytes are "econd\nthird\n"; the cut line goes and
    // "third\n" remains. In the third the last 8 bytes begin with the line end after "aaaa", so
    // both following lines are whole. A window without any line end is given as it is, since
    // otherwise nothing could be shown.
    const std::vector<tail_case> cases = {
        {"all of a short output", "one\ntwo\n", 64, "one\ntwo\n"},
        {"a cut line is left out", "first line\nsecond\nthird\n", 12, "third\n"},
        {"a last line still being written", "aaaa\nbbbb\ncc", 8, "bbbb\ncc"},
        {"one long line is cut where it must be", std::string(100, 'x'), 10, std::string(10, 'x')},
        {"empty", "", 64, ""},
    };
    for(const tail_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run(c.content);
        // No file has this size, so the first call counts as a change even for the empty file,
        // which then yields an empty text and not a null one.
        uint64_t size = UINT64_MAX;
        char * text = nullptr;
        ASSERT_EQ(lb_demo_bench_read_tail(run.bench.info.result_path, c.max, &size, &text), 1);
        EXPECT_EQ(size, c.content.size());
        EXPECT_EQ(std::string(text), c.tail);
        std::free(text);
        /* Nothing new: nothing is read. */
        EXPECT_EQ(lb_demo_bench_read_tail(run.bench.info.result_path, c.max, &size, &text), 0);
        EXPECT_EQ(text, nullptr);
    }
    uint64_t size = 0;
    char * text = nullptr;
    EXPECT_EQ(lb_demo_bench_read_tail("/nonexistent/tolv_bench_x", 64, &size, &text), -1);
    EXPECT_EQ(lb_demo_bench_read_tail(nullptr, 64, &size, &text), -1);
    EXPECT_EQ(text, nullptr);
}

TEST(BenchLoadResult, ResultFileThatCannotBeOpenedIsReported)
{
    TempDir dir;
    // Unlike a vanished file, this one exists but cannot be opened, so the path must be kept.
    make_socket(dir / "result.sock");
    char * path = strdup((dir / "result.sock").c_str());
    stderr_capture err;
    EXPECT_EQ(load(nullptr, &path).outcome, LB_DEMO_BENCH_RESULT_KEEP);
    EXPECT_EQ(err.text(), "ERROR!! fopen() for benchmark result file failed.\n");
    EXPECT_NE(path, nullptr);
    std::free(path);
}

// Gives each test an empty log folder and a configuration that points to it. The path is a heap
// copy because the configuration holds a plain C string; a test that points it elsewhere frees the
// old copy and leaves a new one for TearDown to free.
class BenchSaveResult : public ::testing::Test {
protected:
    void SetUp() override { config.log_path = strdup(logs.path().c_str()); }
    void TearDown() override { std::free(config.log_path); }

    /* Saves and returns the log's path; repeats when the minute turned during the save. */
    std::string save(const lb_demo_bench_info & bench, const char * header)
    {
        for(;;) {
            // The time is taken before the save and again after it. If both give the same name,
            // the save in between must have used that name too; otherwise it is unclear which
            // minute it saw.
            const std::time_t before = std::time(nullptr);
            // Filled beforehand, so a save that succeeds without writing a report fails the
            // comparison below.
            char report[512] = "unchanged";
            EXPECT_EQ(lb_demo_bench_save_result(&config, &bench, header, report, sizeof report), 0) << report;
            const std::string name = log_name_at(logs.path(), bench.name, before);
            if(name == log_name_at(logs.path(), bench.name, std::time(nullptr))) {
                EXPECT_EQ(report, name) << "the report names the log";
                return name;
            }
            // Empties the whole folder, so the repeated save is not joined by a log under the
            // other minute's name. Logs saved earlier in the same test go as well.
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
    run.bench.info.filter = strdup("grep Score tolv_bench_XXXXXX");
    const std::string log = save(run.bench.info, "/opt/tool -t 4 ");
    // Exactly one file also means that no temporary file of the save is left behind.
    EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
    EXPECT_EQ(read_file(log), "/opt/tool -t 4 \n\n\nraw line 1\nScore: 10\n");
    EXPECT_TRUE(file_exists(run.bench.info.result_path)); /* the result stays for the view */
}

TEST_F(BenchSaveResult, EmptyResultGivesAnEmptyLog)
{
    bench_with_result run("");
    const std::string log = save(run.bench.info, "/opt/tool ");
    ASSERT_TRUE(file_exists(log));
    // Even the header is left out when the run printed nothing and ended well.
    EXPECT_EQ(read_file(log), "");
}

TEST_F(BenchSaveResult, RunThatEndedBadlyIsToldAfterTheOutput)
{
    struct end_case {
        const char * what;
        int32_t status;
        uint8_t cancelled;
        std::string output;
        std::string log; /* after the header and its three line ends */
    };
    // The status is in the form wait() gives: the exit code sits in the high byte, so 1 << 8 is
    // exit status 1, while a bare SIGKILL means ended by that signal. Being cancelled takes
    // precedence over the signal that did it. Output without a final line end, as in "half", gets
    // one before the message, and a bad end is recorded even when nothing was printed.
    const std::vector<end_case> cases = {
        {"status", 1 << 8, 0, "uname: extra operand\n",
         "uname: extra operand\nThe tool is stopped. It exited with status 1.\n"},
        {"signal", SIGKILL, 0, "half", "half\nThe tool is stopped. It was ended by signal 9 (Killed).\n"},
        {"cancel", SIGKILL, 1, "part\n", "part\nThe tool is stopped. It was cancelled.\n"},
        {"nothing printed", 2 << 8, 0, "", "The tool is stopped. It exited with status 2.\n"},
        {"ended well", 0, 0, "fine\n", "fine\n"},
    };
    for(const end_case & c : cases) {
        SCOPED_TRACE(c.what);
        bench_with_result run(c.output);
        run.bench.info.end_status = c.status;
        run.bench.info.end_cancelled = c.cancelled;
        // The header is followed by its own line end and two blank lines, whatever comes after.
        EXPECT_EQ(read_file(save(run.bench.info, "h")), "h\n\n\n" + c.log);
    }
}

TEST_F(BenchSaveResult, SavingAgainWithinTheMinuteReplacesTheLog)
{
    for(;;) {
        const std::time_t start = std::time(nullptr);
        // Longer than the second output, so that remains of it would show if the log were
        // overwritten in place and not replaced.
        bench_with_result first("first run, a longer output\n");
        const std::string log = save(first.bench.info, "/opt/tool ");
        bench_with_result second("second\n");
        EXPECT_EQ(save(second.bench.info, "/opt/tool -x "), log);
        // Compared with the time at the start, because save() guards only its own minute and not
        // the span over both saves.
        if(log_name_at(logs.path(), "cpu-bench", start) != log) {
            continue; /* the minute turned between the two saves */
        }
        EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
        EXPECT_EQ(read_file(log), "/opt/tool -x \n\n\nsecond\n");
        break;
    }
}

TEST_F(BenchSaveResult, ALogIsReplacedOnlyWholeAndLeftoversOfACutSaveGo)
{
    for(;;) {
        const std::time_t start = std::time(nullptr);
        /* What a save cut short by a power cut leaves: its temporary file under the log's folder. */
        write_file(logs / "log_tmp_Ab3dE9", "half a log");
        bench_with_result first("first\n");
        const std::string log = save(first.bench.info, "/opt/tool ");
        // The leftover written above has to be gone: a successful save also clears old temporary
        // files from the folder.
        EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
        // The mask can be read only by setting it, so it is put back at once.
        const mode_t mask = umask(022);
        umask(mask);
        struct stat status {};
        ASSERT_EQ(stat(log.c_str(), &status), 0);
        // The log gets the rights of an ordinarily created file and not those of a private
        // temporary one; with a mask of 022 that is 0644.
        EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask);

        /* A result that cannot be read to its end: the earlier log of the minute stays as it was. */
        test_bench unreadable("/opt/tool");
        // A directory can be opened for reading but not read, so this save fails after the open,
        // at the point where a careless one would already have damaged the earlier log.
        unreadable.info.result_path = strdup(logs.path().c_str());
        stderr_capture err;
        char report[512] = "";
        EXPECT_EQ(lb_demo_bench_save_result(&config, &unreadable.info, "h", report, sizeof report), -1);
        // Both times have to match the log's name, so that the failed save is known to have aimed
        // at that same log; only then do the checks below say anything.
        if(log_name_at(logs.path(), "cpu-bench", start) != log ||
           log_name_at(logs.path(), "cpu-bench", std::time(nullptr)) != log) {
            continue; /* the minute turned meanwhile */
        }
        EXPECT_EQ(err.text(), "ERROR!! system() for copying benchmark result failed.\n");
        EXPECT_EQ(std::string(report), log + ": Is a directory");
        EXPECT_EQ(files_in(logs.path()), std::vector<std::string>{log});
        EXPECT_EQ(read_file(log), "/opt/tool \n\n\nfirst\n");
        break;
    }
}

TEST_F(BenchSaveResult, NameIsUsedAsAFileNameNeverAsShellText)
{
    // Holds a command substitution, blanks and a semicolon. If the name ever went through a shell,
    // touch would create "pwned" in the working directory, which the last check looks for.
    test_bench bench("/opt/tool", {}, "odd $(touch pwned) name;");
    ASSERT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
    write_file(bench.info.result_path, "out\n");
    const std::string log = save(bench.info, "h");
    EXPECT_EQ(read_file(log), "h\n\n\nout\n");
    EXPECT_EQ(files_in(logs.path()).size(), 1u);
    EXPECT_FALSE(file_exists("pwned"));
}

// The failures share one good result and one report buffer. Each block puts the log path back, so
// that the next one fails for its own reason only.
TEST_F(BenchSaveResult, FailuresWriteNoLogAndSayWhy)
{
    bench_with_result run("out\n");
    char report[512] = "";
    {
        SCOPED_TRACE("log folder missing");
        std::free(config.log_path);
        config.log_path = strdup((logs / "missing").c_str());
        stderr_capture err;
        EXPECT_EQ(lb_demo_bench_save_result(&config, &run.bench.info, "h", report, sizeof report), -1);
        EXPECT_EQ(err.text(), "ERROR!! system() for copying benchmark result failed.\n");
        EXPECT_EQ(std::string(report), logs / "missing" + ": No such file or directory");
        // A missing folder is reported and not created.
        EXPECT_FALSE(file_exists(logs / "missing"));
        std::free(config.log_path);
        config.log_path = strdup(logs.path().c_str());
    }
    {
        SCOPED_TRACE("log folder is a file");
        write_file(logs / "plain", "");
        std::free(config.log_path);
        config.log_path = strdup((logs / "plain").c_str());
        stderr_capture err;
        EXPECT_EQ(lb_demo_bench_save_result(&config, &run.bench.info, "h", report, sizeof report), -1);
        EXPECT_EQ(std::string(report), logs / "plain" + ": Not a directory");
        std::free(config.log_path);
        config.log_path = strdup(logs.path().c_str());
        // The plain file has to go too, because the check at the end expects an empty folder.
        std::remove((logs / "plain").c_str());
    }
    {
        SCOPED_TRACE("result file gone");
        test_bench gone("/opt/tool");
        // Here the log folder is fine and the source is missing, so the report names the result
        // file and not the log.
        gone.info.result_path = strdup((logs / "no-such-result").c_str());
        stderr_capture err;
        EXPECT_EQ(lb_demo_bench_save_result(&config, &gone.info, "h", report, sizeof report), -1);
        EXPECT_EQ(err.text(), "ERROR!! system() for copying benchmark result failed.\n");
        EXPECT_EQ(std::string(report), logs / "no-such-result" + ": No such file or directory");
    }
    // A save needs two buffers; failing each in turn shows that both ways out report the same
    // error, this time without a path since no file is to blame.
    for(int nth : {1, 2}) {
        SCOPED_TRACE("working buffer " + std::to_string(nth));
        stderr_capture err;
        {
            fault::scoped failing(fault::call::malloc, nth);
            EXPECT_EQ(lb_demo_bench_save_result(&config, &run.bench.info, "h", report, sizeof report), -1);
        }
        EXPECT_EQ(err.text(), "ERROR!! malloc() failed.\n");
        EXPECT_STREQ(report, "Cannot allocate memory");
    }
    // Covers all the failures above at once: none may leave a log or a temporary file.
    EXPECT_TRUE(files_in(logs.path()).empty());
}
